#include "scenes/chapter_file.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/platform.h"

namespace {

// The blanks that separate tokens, as the C library's isspace sees them in the "C" locale.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class Tokens {
public:
    explicit Tokens(std::string_view text) : text(text) {}

    // The next token, or false at the end of the text.
    bool Next(std::string_view* token)
    {
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            return false;
        }
        const size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos])) {
            ++pos;
        }
        *token = text.substr(start, pos - start);
        return true;
    }

private:
    std::string_view text;
    size_t pos = 0;
};

template <size_t N>
void CopyToken(std::string_view token, char (&field)[N])
{
    const size_t n = std::min(token.size(), N - 1);
    token.copy(field, n);
    field[n] = '\0';
}

}  // namespace

void ParseChapterFile(std::string_view text, ChapterFile* out)
{
    *out = ChapterFile{};
    // A NUL ends the text, as it would end a C string read from the file.
    text = text.substr(0, text.find('\0'));
    Tokens tokens(text);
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
