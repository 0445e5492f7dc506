#include "scenes/manager/chapter_file.h"

#include <algorithm>
#include <cstdint>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "scenes/scene_paths.h"
#include "scenes/text_tokens.h"

namespace {

// Names are plain printable characters; anything else is not text written for the game.
bool IsPrintable(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x21 || byte > 0x7E) {
            return false;
        }
    }
    return true;
}

bool HoldsOnlyBlanks(const std::vector<uint8_t>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) {
        return b == ' ' || b == '\t' || b == '\r' || b == '\n';
    });
}

}  // namespace

std::string_view ChapterFileBaseName(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

void ParseChapterFile(std::string_view text, ChapterFile* out)
{
    *out = ChapterFile{};
    // A NUL ends the text, as it would end a C string read from the file.
    text = text.substr(0, text.find('\0'));
    TextTokens tokens(text);
    std::string_view token;
    if (tokens.Next(&token)) {
        CopyToken(token, out->chapterName);
    }
    if (tokens.Next(&token)) {
        CopyToken(token, out->introMovie);
    }
    if (tokens.Next(&token)) {
        CopyToken(token, out->firstLevel);
    }
    while (out->paths.size() < ChapterFile::kMaxPaths && tokens.Next(&token)) {
        out->paths.emplace_back(token.substr(0, ChapterFile::kPathSize - 1));
    }
}

bool ReadChapterFile(std::string_view path, ChapterFile* out)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        return false;
    }
    ParseChapterFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     out);
    return true;
}

ChapterRefusal ReadCheckedChapterFile(std::string_view path, ChapterFile* out)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        ReportBadData(path, "cannot be read");
        return ChapterRefusal::Missing;
    }
    ChapterFile chapter;
    ParseChapterFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     &chapter);
    const std::string_view expected = ChapterFileBaseName(path);
    if (HoldsOnlyBlanks(bytes)) {
        ReportBadData(path, "is empty");
        return ChapterRefusal::Damaged;
    }
    if (!IsPrintable(chapter.chapterName) || !IsPrintable(chapter.introMovie) ||
        !IsPrintable(chapter.firstLevel) || chapter.chapterName[0] == '\0') {
        ReportBadData(path, "is not a chapter file");
        return ChapterRefusal::Damaged;
    }
    if (expected != chapter.chapterName) {
        ReportBadData(path, "names the chapter " + std::string(chapter.chapterName) + ", not " +
                                std::string(expected));
        return ChapterRefusal::Damaged;
    }
    if (chapter.firstLevel[0] == '\0') {
        ReportBadData(path, "names no first level");
        return ChapterRefusal::Damaged;
    }
    std::vector<std::string> kept;
    for (std::string& level : chapter.paths) {
        if (IsDataFilePath(level)) {
            kept.push_back(std::move(level));
        } else {
            ReportBadData(path, "lists " + level + ", which is not below ./data/; it is left out");
        }
    }
    if (kept.empty()) {
        ReportBadData(path, "lists no level file");
        return ChapterRefusal::Damaged;
    }
    chapter.paths = std::move(kept);
    *out = std::move(chapter);
    return ChapterRefusal::None;
}

std::string EncodeChapterFile(const ChapterFile& chapter)
{
    std::string text = std::string(chapter.chapterName) + " " + chapter.introMovie + " " +
                       chapter.firstLevel + "\n";
    for (const std::string& path : chapter.paths) {
        text += path + "\n";
    }
    return text;
}
