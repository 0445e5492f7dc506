// Writes the files of the sample data tree under one output folder and keeps count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_data/cairo_picture.h"

namespace sample_data {

class SampleWriter {
public:
    explicit SampleWriter(std::string outFolder) : outFolder(std::move(outFolder)) {}

    // Encodes as JPEG (".jpg") or PNG (".png") by the name and stores it scrambled.
    // relPath is relative to the output folder, e.g. "data/gfx/Common/Dark.jpg".
    bool WritePicture(const std::string& relPath, const CairoPicture& picture);
    // Stores the bytes with the first tenth scrambled, as the game reads pictures and Ogg sounds.
    bool WriteAsset(const std::string& relPath, std::vector<uint8_t> bytes);
    // Stores the bytes as they are (scene, chapter and item files, movies, WAV).
    bool WritePlain(const std::string& relPath, const std::vector<uint8_t>& bytes);

    const std::vector<std::string>& Written() const { return written; }

private:
    bool Finish(const std::string& relPath, bool ok);

    std::string outFolder;
    std::vector<std::string> written;
};

}  // namespace sample_data
