// Damaged or missing game data is told on standard error, one line naming the file and what
// is wrong with it, so a player or a maintainer can find which file to mend.
#pragma once

#include <string_view>

void ReportBadData(std::string_view file, std::string_view problem);

// What keeps a picture file from showing ("missing or cannot be read", "empty", "damaged:
// cannot be decoded"), null when it reads and decodes.
const char* PictureProblem(const char* path);

// What keeps a movie from playing, for one the movie system refused: "missing or cannot be
// read" (a folder or a FIFO among them), "empty", else "damaged: cannot be played".
const char* MovieProblem(const char* path);
