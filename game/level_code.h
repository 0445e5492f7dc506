// A hidden-object scene's progress: one '0' or '1' per object, stored by level name.
#pragma once

#include <cstddef>

struct LevelCode {
    static constexpr size_t kNameSize = 256;
    static constexpr size_t kCodeLength = 12;
    static constexpr size_t kCodeSize = kCodeLength + 1;

    char levelName[kNameSize] = {};
    char code[kCodeSize] = "000000000000";
};
