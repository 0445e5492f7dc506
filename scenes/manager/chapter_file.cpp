#include "scenes/manager/chapter_file.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/platform.h"
#include "scenes/text_tokens.h"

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

std::string EncodeChapterFile(const ChapterFile& chapter)
{
    std::string text = std::string(chapter.chapterName) + " " + chapter.introMovie + " " +
                       chapter.firstLevel + "\n";
    for (const std::string& path : chapter.paths) {
        text += path + "\n";
    }
    return text;
}
