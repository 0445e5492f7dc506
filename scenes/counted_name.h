// The clue a hidden-object scene shows for a name standing for several objects.
#pragma once

#include <cstddef>

// Holds any 255-character name with the "remaining" suffix.
constexpr size_t kCountedNameSize = 280;

// Number word, blank, item word (the plural for counts other than 1 when the name is a known
// singular), blank, suffix, cut to fit outSize.
void FormatCountedName(const char* name, char* out, size_t outSize, int count,
                       const char* suffix);
