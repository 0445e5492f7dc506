/*
 * Pictures are encoded by their suffix and passed on as assets; asset and plain writes both end in
 * Finish, which alone lists a path as written, and only after success.
 */
#include "tools/sample_data/sample_writer.h"

#include <cstdio>

#include "tools/common/picture_writer.h"

namespace sample_data {

namespace {

bool EndsWith(const std::string& s, const char* suffix)
{
    const std::string tail(suffix);
    // The size test must come first: for "a" and ".png" the subtraction would wrap round and
    // compare would throw. Case counts, so ".PNG" does not match.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool SampleWriter::WritePicture(const std::string& relPath, const CairoPicture& picture)
{
    std::vector<uint32_t> pixels = picture.Pixels();
    std::vector<uint8_t> bytes;
    if (!pixels.empty()) {
        if (EndsWith(relPath, ".jpg")) {
            bytes = tools::EncodeJpeg(picture.Width(), picture.Height(), pixels);
        } else if (EndsWith(relPath, ".png")) {
            bytes = tools::EncodePng(picture.Width(), picture.Height(), pixels);
        }
    }
    // Empty bytes stand for every failure so far: no pixels, another suffix, or an encoder that
    // gave nothing.
    if (bytes.empty()) {
        std::fprintf(stderr, "velmora_sample_data: cannot draw or encode %s\n", relPath.c_str());
        return false;
    }
    return WriteAsset(relPath, std::move(bytes));
}

bool SampleWriter::WriteAsset(const std::string& relPath, std::vector<uint8_t> bytes)
{
    return Finish(relPath, tools::WriteAsset(outFolder + "/" + relPath, std::move(bytes)));
}

bool SampleWriter::WritePlain(const std::string& relPath, const std::vector<uint8_t>& bytes)
{
    return Finish(relPath, tools::WriteFile(outFolder + "/" + relPath, bytes));
}

bool SampleWriter::Finish(const std::string& relPath, bool ok)
{
    if (!ok) {
        std::fprintf(stderr, "velmora_sample_data: cannot write %s/%s\n", outFolder.c_str(),
                     relPath.c_str());
        return false;
    }
    // Kept relative to the output folder; a path written twice is listed twice.
    written.push_back(relPath);
    return true;
}

}  // namespace sample_data
