#include "engine/data_report.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/utf8_text.h"

namespace {

// A name read from a damaged file may hold bytes that would move the terminal's cursor, clear
// its screen or end the line early, or that a terminal would take for the start of a control;
// they are shown as \xNN instead. Whole printable characters, UTF-8 among them, stand.
void AppendPrintable(std::string* line, std::string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    while (!text.empty()) {
        const size_t length = PrintableCharLength(text);
        if (length > 0) {
            line->append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[0]);
        *line += "\\x";
        *line += kHex[byte >> 4];
        *line += kHex[byte & 0xF];
        text.remove_prefix(1);
    }
}

}  // namespace

void ReportBadData(std::string_view file, std::string_view problem)
{
    std::string line = "Velmora: ";
    AppendPrintable(&line, file);
    line += ": ";
    AppendPrintable(&line, problem);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string LongWordProblem(std::string_view what, size_t limit, std::string_view outcome)
{
    return "damaged: " + std::string(what) + " longer than " + std::to_string(limit) +
           " characters " + std::string(outcome);
}

const char* PictureProblem(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!ReadAssetFile(path, &bytes)) {
        return "missing or cannot be read";
    }
    if (bytes.empty()) {
        return "empty";
    }
    platform::Image image;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), &image)) {
        return "damaged: cannot be decoded";
    }
    return nullptr;
}

const char* MovieProblem(const char* path)
{
    platform::FileSystem* files = platform::Get().files;
    uint64_t size = 0;
    const int fd = files && path ? files->OpenRegularFile(path, &size) : -1;
    if (fd < 0) {
        return "missing or cannot be read";
    }
    files->Close(fd);
    return size == 0 ? "empty" : "damaged: cannot be played";
}
