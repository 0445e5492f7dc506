// The data files already told on standard error as missing or damaged, so that a file asked
// for again and again (a menu made each time it opens, a sound of every scene) is told once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ToldFiles {
public:
    // Reports the file through ReportBadData unless it was told before; true when told now.
    bool Tell(std::string_view file, std::string_view problem);

private:
    std::vector<std::string> told;
};
