// The folder the game reads every asset from: data/ under the working directory (or the
// file system's base folder), found without regard to case as the assets are.
#pragma once

#include <string>

#include "engine/platform/files.h"

namespace platform {

// True when the data folder is a folder; *lookedFor gets its absolute path either way.
bool HasDataFolder(const FileSystem& files, std::string* lookedFor);

}  // namespace platform
