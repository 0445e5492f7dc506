#include "game/save_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void SaveNotice::Note(const std::string& folder, int error)
{
    const std::pair<std::string, int> cause(folder, error);
    if (std::find(told.begin(), told.end(), cause) != told.end()) {
        return;
    }
    told.push_back(cause);
    const char* reason = std::strerror(error);
    std::fprintf(stderr, "Velmora: cannot save the progress in %s: %s\n", folder.c_str(), reason);
    pending = std::string("Your progress could not be saved (") + reason + ")";
}

std::string SaveNotice::TakePending()
{
    std::string message;
    message.swap(pending);
    return message;
}
