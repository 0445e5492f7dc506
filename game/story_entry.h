// One step of the story: a chapter file, a level file or a slideshow script.
#pragma once

#include <cstdint>

enum StoryEntryKind : int32_t {
    kStoryLevelFile = 1,
    kStorySlideshow = 2,
    kStoryChapterFile = 3,
};

struct StoryEntry {
    int32_t kind = 0;
    int32_t category = 1;  // always 1; nothing reads it
    char path[256] = {};
};
