// Damaged or missing game data is told on standard error, one line naming the file and what
// is wrong with it, so a player or a maintainer can find which file to mend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void ReportBadData(std::string_view file, std::string_view problem);

// The problem told for a word too long for its field, without the word itself (it may run to
// thousands of characters): "damaged: <what> longer than <limit> characters <outcome>", e.g.
// "damaged: a word longer than 255 characters is cut".
std::string LongWordProblem(std::string_view what, size_t limit, std::string_view outcome);

// What keeps a picture file from showing ("missing or cannot be read", "empty", "damaged:
// cannot be decoded"), null when it reads and decodes.
const char* PictureProblem(const char* path);

// What keeps a movie from playing, for one the movie system refused: "missing or cannot be
// read" (a folder or a FIFO among them), "empty", else "damaged: cannot be played".
const char* MovieProblem(const char* path);
