// The word wrap shared by texts and messages: lines no wider than the wrap width as the
// font layer measures them, a word too wide for any line standing alone on one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FontLayer;

// Words start at a space, so each line but the first is measured with the space that led
// into it; the returned lines are without that leading space. A first word too wide for the
// line leaves line 0 empty.
std::vector<std::string> WrapWords(const FontLayer& font, std::string_view text, int wrapWidth);
// The same wrap, a line's width measured by measure instead.
std::vector<std::string> WrapWords(std::string_view text, int wrapWidth,
                                   const std::function<float(const char*)>& measure);
