// Whitespace-separated tokens of the game's text files (chapter and item files).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The blanks that separate tokens, as the C library's isspace sees them in the "C" locale.
inline bool IsTokenBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class TextTokens {
public:
    explicit TextTokens(std::string_view text) : text(text) {}

    // The next token, or false at the end of the text.
    bool Next(std::string_view* token)
    {
        while (pos < text.size() && IsTokenBlank(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            return false;
        }
        const size_t start = pos;
        while (pos < text.size() && !IsTokenBlank(text[pos])) {
            ++pos;
        }
        *token = text.substr(start, pos - start);
        return true;
    }

private:
    std::string_view text;
    size_t pos = 0;
};

// A token cut to its field; the rest of an over-long token is dropped.
template <size_t N>
void CopyToken(std::string_view token, char (&field)[N])
{
    const size_t n = std::min(token.size(), N - 1);
    token.copy(field, n);
    field[n] = '\0';
}
