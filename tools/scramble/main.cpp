// velmora_scramble scramble|unscramble <input> <output>: prepares a picture or an Ogg sound
// for the game's data tree, or turns a stored one back into a plain file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scramble.h"
#include "tools/common/picture_writer.h"

namespace {

bool ReadWhole(const std::string& path, std::vector<uint8_t>* out)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize(static_cast<size_t>(size));
        ok = out->empty() || std::fread(out->data(), 1, out->size(), f) == out->size();
    }
    std::fclose(f);
    return ok;
}

// Scrambling twice or unscrambling a plain file gives an asset the game cannot decode,
// so both directions insist on a plain PNG, JPEG or Ogg file on the plain side.
bool LooksPlain(const std::vector<uint8_t>& bytes)
{
    auto startsWith = [&bytes](const char* magic, size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
    };
    return startsWith("\x89PNG\r\n\x1a\n", 8) || startsWith("\xFF\xD8\xFF", 3) ||
           startsWith("OggS", 4);
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "velmora_scramble: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "scramble") != 0 && std::strcmp(argv[1], "unscramble") != 0)) {
        return Fail("usage: velmora_scramble scramble|unscramble <input> <output>");
    }
    const bool scramble = std::strcmp(argv[1], "scramble") == 0;
    const std::string input = argv[2];
    const std::string output = argv[3];

    std::vector<uint8_t> bytes;
    if (!ReadWhole(input, &bytes)) {
        return Fail("cannot read " + input);
    }
    if (scramble) {
        if (!LooksPlain(bytes)) {
            return Fail(input + " is not a plain PNG, JPEG or Ogg file (already scrambled?)");
        }
        ScrambleAsset(bytes.data(), bytes.size());
    } else {
        UnscrambleAsset(bytes.data(), bytes.size());
        if (!LooksPlain(bytes)) {
            return Fail(input + " does not unscramble to a PNG, JPEG or Ogg file (not scrambled?)");
        }
    }

    // Written beside the output and moved over it, so a failed write never leaves
    // a half file in place of the input when both are the same.
    const std::string partial = output + ".part";
    if (!tools::WriteFile(partial, bytes)) {
        std::remove(partial.c_str());
        return Fail("cannot write " + output);
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        return Fail("cannot write " + output);
    }
    return 0;
}
