// Text read from data files as UTF-8: names may be written in any language, but a byte that
// begins no character, or a control character, is no text to show or to print.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the UTF-8 sequence that text begins with, 0 when it begins none: a lone
// continuation byte, the overlong leads 0xC0 and 0xC1, a lead past 0xF4, an overlong or
// surrogate form, or a sequence cut short.
inline size_t Utf8SequenceLength(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The length of the character that text begins with when it may be shown as it is, 0 when
// not: no character, or a control character (C0, DEL, or C1, U+0080 to U+009F), which would
// work a terminal rather than show.
inline size_t PrintableCharLength(std::string_view text)
{
    const size_t length = Utf8SequenceLength(text);
    if (length == 0) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x20 || lead == 0x7F) {
        return 0;
    }
    if (lead == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F) {
        return 0;
    }
    return length;
}
