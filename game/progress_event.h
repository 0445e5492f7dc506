// One entry of a player's progress log, replayed into every freshly loaded chapter.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ProgressEventKind : uint32_t {
    None = 0,  // a fresh record; the replay skips it
    ItemFound = 1,
    ItemUsed = 2,
    SceneCompleted = 3,
    Milestone = 4,
};

struct ProgressEvent {
    static constexpr size_t kTextSize = 256;

    char textA[kTextSize] = {};
    char textB[kTextSize] = {};
    char textC[kTextSize] = {};  // always ""
    char textD[kTextSize] = {};  // always ""
    ProgressEventKind kind = ProgressEventKind::None;
};
