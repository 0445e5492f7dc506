// Where each puzzle stands in the story: the view it leads back to, the names its solve
// changes, the entrance it closes and the level it then goes to. The solved puzzle and the replay of a saved solve
// both read this table, so they change the world alike.
#pragma once

#include <array>
#include <cstddef>

class ChapterHost;
class Inventory;

struct PuzzleNameChange {
    const char* oldName = nullptr;
    const char* newName = nullptr;
    // Links of the adventure views only; the items stay where they were.
    bool linksOnly = false;
};

// The entrance of an adventure view into a scene; null names close none.
struct PuzzleEntrance {
    const char* view = nullptr;
    const char* scene = nullptr;
};

struct PuzzleScene {
    static constexpr size_t kMaxChanges = 2;

    const char* levelName = "";
    const char* backScene = "";
    std::array<PuzzleNameChange, kMaxChanges> changes{};
    const char* nextLevel = "";
    PuzzleEntrance closedEntrance{};
};

inline constexpr std::array<PuzzleScene, 9> kPuzzleScenes{{
    {"AnnaBox", "C2L5V1", {{{"C2L5V1", "C2L5V2", false}}}, "C2AnnaBoxOpen"},
    {"CaptainSafe", "C6L6V1", {{{"C6L6V1", "C6L6V2", false}}}, "C6L6V2"},
    {"ChurchPuzzle", "C3L6V3",
     {{{"ChurchPuzzle", "ChurchPuzzleCabinet", true}, {"C3L6V3", "C3L6V4", false}}},
     "ChurchPuzzleCabinet"},
    {"FlashingLights", "C4L1V1", {{{"C4L1V1", "C4L1V2", false}}}, "C4L1V2",
     {"C4L1V2", "StorageAreaTwo"}},
    {"Knobs", "C4L4V1", {{{"C4L4V1", "C4L4V2", false}}}, "C4L4V2"},
    {"LowerLoungeDoor", "C2BL1V1", {{{"LowerLoungeDoor", "DoorLockSolved", false}}},
     "DoorLockSolved"},
    {"Phone_Puzzle", "C1L6V2", {{{"C1L6V2", "C1L6V3", false}}}, "C1L6V3"},
    {"RingPuzzle", "C2L1V1", {}, "C2L1V2"},
    {"Telescope", "C6L4V1", {{{"Telescope", "C6Telescope", false}}}, "C6Telescope"},
}};

// The row of that exact level name, or null.
const PuzzleScene* FindPuzzleScene(const char* levelName);

// The solve's changes to the world: the names in the links of every adventure view, and in
// the items unless the change is links only, then the closed entrance; a null manager or
// inventory skips its part.
void ApplyPuzzleWorldChanges(const PuzzleScene& scene, ChapterHost* chapter,
                            Inventory* inventory);
