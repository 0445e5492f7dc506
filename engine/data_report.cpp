#include "engine/data_report.h"

#include <cstdio>

void ReportBadData(std::string_view file, std::string_view problem)
{
    std::fprintf(stderr, "Velmora: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
                 static_cast<int>(problem.size()), problem.data());
}
