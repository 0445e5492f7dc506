// Writes the sample data tree (outFolder/data/...) that the game can be started on.
#pragma once

#include <string>
#include <vector>

// False when any file could not be drawn or written; each failure is reported on stderr.
bool BuildSampleData(const std::string& outFolder);

// The names of the tree's groups of files, in the order BuildSampleData writes them.
std::vector<std::string> SampleGroupNames();

// Writes one group alone into outFolder and lists the paths it wrote (relative to the folder)
// in *written. False for an unknown name or when any of its files failed.
bool BuildSampleGroup(const std::string& name, const std::string& outFolder,
                      std::vector<std::string>* written);
