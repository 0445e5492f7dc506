// Sound files written into a test's data folder.
#pragma once

#include <cstdint>
#include <string>

namespace fixtures {

// A scrambled Ogg Vorbis asset of a mono 22,050 Hz tone of that many frames; tests tell
// their sounds apart by length. False when it could not be written.
bool WriteToneOgg(const std::string& path, uint32_t frames);

}  // namespace fixtures
