// Writes the sample data tree (outFolder/data/...) that the game can be started on.
#pragma once

#include <string>

// False when any file could not be drawn or written; each failure is reported on stderr.
bool BuildSampleData(const std::string& outFolder);
