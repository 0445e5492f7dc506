/*
 * Remembers each reported file name, so a second, different problem with the same file stays
 * silent.
 */
#include "engine/told_files.h"

#include <algorithm>

#include "engine/data_report.h"

bool ToldFiles::Tell(std::string_view file, std::string_view problem)
{
    if (std::find(told.begin(), told.end(), file) != told.end()) {
        return false;
    }
    told.emplace_back(file);
    ReportBadData(file, problem);
    return true;
}
