// Chapter files (".chp"): plain text, blank-separated tokens: the chapter name, the intro movie
// (or "DUMMY"), the first level, then the scene-file paths of the chapter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ChapterFile {
    static constexpr size_t kNameSize = 256;
    static constexpr size_t kPathSize = 1024;
    static constexpr size_t kMaxPaths = 100;
    static constexpr const char* kNoIntroMovie = "DUMMY";

    // Also the file's base name and the first folder of the chapter's pictures.
    char chapterName[kNameSize] = {};
    // A file under "./data/gfx/Videos/", or "DUMMY".
    char introMovie[kNameSize] = {};
    char firstLevel[kNameSize] = {};
    // At most kMaxPaths, each at most kPathSize - 1 characters.
    std::vector<std::string> paths;
    // The paths past the hundredth are not kept: how many there were, and the first of them.
    size_t pathsLeftOut = 0;
    std::string firstLeftOut;
    // Words longer than their field, cut to it: the header fields, and the indexes in paths of
    // the paths cut.
    bool chapterNameCut = false;
    bool introMovieCut = false;
    bool firstLevelCut = false;
    std::vector<size_t> cutPaths;
};

// Fills out from the text. A token longer than its field is cut to the field and the rest of it
// dropped (the ...Cut fields say which); paths beyond the hundredth are only counted. Missing
// tokens leave their fields empty.
void ParseChapterFile(std::string_view text, ChapterFile* out);

// False, and out untouched, when the file cannot be read.
bool ReadChapterFile(std::string_view path, ChapterFile* out);

// "Cellar" for "./data/Chapters/Cellar.chp": the chapter the file is read for.
std::string_view ChapterFileBaseName(std::string_view path);

// Why a chapter cannot be played from its file.
enum class ChapterRefusal { None, Missing, Damaged };

// Reads the chapter file and checks it whole before anything of the game changes: the chapter
// name must be the file's base name ("Cellar" for "./data/Chapters/Cellar.chp"), a first level
// must be named and at least one level path below "./data/". Paths that leave "./data/" are
// left out, and so is an intro movie with a ".." step out of its folder; a path listed again
// is kept once, and told once however often it comes. A word longer than its
// field is told as such: an over-long chapter name refuses the chapter, an over-long intro movie
// or level path is left out, an over-long first level is cut. The names are UTF-8 text without
// control characters. Each problem goes on standard error naming the file; out is
// untouched on refusal.
ChapterRefusal ReadCheckedChapterFile(std::string_view path, ChapterFile* out);

// The header tokens on the first line, then one path per line.
std::string EncodeChapterFile(const ChapterFile& chapter);
