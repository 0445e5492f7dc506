// Reading an asset file whole, with the scramble of its first tenth undone.
#pragma once

#include <cstdint>
#include <vector>

// False when the file is missing, not a regular file or cannot be read whole.
bool ReadAssetFile(const char* path, std::vector<uint8_t>* out);
