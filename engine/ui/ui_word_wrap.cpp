/*
 * Fills each line greedily, adding words while the measured width still fits. With one unit per
 * character and a width of 5, "ab cd ef" gives "ab cd" and "ef".
 */
#include "engine/ui/ui_word_wrap.h"

#include "engine/font_layer.h"

std::vector<std::string> WrapWords(const FontLayer& font, std::string_view text, int wrapWidth)
{
    return WrapWords(text, wrapWidth, [&font](const char* line) {
        return static_cast<float>(font.GetTextWidth(line));
    });
}

std::vector<std::string> WrapWords(std::string_view text, int wrapWidth,
                                   const std::function<float(const char*)>& measure)
{
    std::vector<std::string> lines;
    auto emit = [&lines](const std::string& line) {
        // One space goes at most, so further spaces in a row stay.
        lines.push_back(!line.empty() && line[0] == ' ' ? line.substr(1) : line);
    };
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        // A word is one character, a space too, and what follows up to the next space.
        size_t end = start + 1;
        while (end < text.size() && text[end] != ' ') {
            ++end;
        }
        const std::string_view word = text.substr(start, end - start);
        std::string candidate = line;
        candidate.append(word);
        if (measure(candidate.c_str()) <= static_cast<float>(wrapWidth)) {
            line = std::move(candidate);
        } else {
            emit(line);
            // Taken unmeasured and never split, so a word that is too wide overflows its line.
            line.assign(word);
        }
        start = end;
    }
    // Runs for an empty text too, which yields one empty line.
    emit(line);
    return lines;
}
