// Scene files (".lvl"): a header shared by every scene type, the objects, and a tail that
// depends on the type. Little-endian, fixed-size text fields. The game reads them with
// ReadSceneFile; the sample data and the tests write them with EncodeSceneFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scenes/scene_records.h"

struct SceneFile {
    static constexpr size_t kShortText = 256;
    static constexpr size_t kLongText = 1024;
    // Every scene type keeps at most this many objects, targets, hotspots and placements.
    static constexpr size_t kMaxRecords = 1000;

    // Byte offsets in the file.
    static constexpr size_t kTypeOffset = 4;
    static constexpr size_t kRewardItemOffset = 8;
    static constexpr size_t kLevelNameOffset = 264;
    static constexpr size_t kIntroTextOffset = 520;
    static constexpr size_t kOutroTextOffset = 1544;
    static constexpr size_t kBackgroundOffset = 2568;
    static constexpr size_t kObjectsPictureOffset = 2824;
    static constexpr size_t kHidingPictureOffset = 3080;
    static constexpr size_t kHeaderBytes = 3336;
    // Match and place scenes store one more picture here, so the rest lies 256 bytes further on.
    static constexpr size_t kExtraPictureOffset = 3336;
    static constexpr size_t kBackAnimOffset = 3336;
    static constexpr size_t kBackAnimOffsetWithExtra = 3592;
    // Back-animation picture, speed, vertical position and the object count.
    static constexpr size_t kBackAnimBytes = 268;

    uint32_t unusedWord = 0;
    int32_t type = 0;  // LevelType code
    char rewardItem[kShortText] = {};
    char levelName[kShortText] = {};
    char introText[kLongText] = {};
    char outroText[kLongText] = {};
    char backgroundPicture[kShortText] = {};
    char objectsPicture[kShortText] = {};
    char hidingPicture[kShortText] = {};
    // Match: the placed-objects picture; place: the slot icons. Other types have none.
    char extraPicture[kShortText] = {};
    char backAnimPicture[kShortText] = {};
    float backAnimSpeed = 0.0f;
    int32_t backAnimY = 0;
    std::vector<LevelObject> objects;
    // Match scenes only: a target's display name is the name of the object that fits it.
    std::vector<LevelObject> targets;
    // Adventure views only.
    char initialMovie[kShortText] = {};
    std::vector<Hotspot> hotspots;
    std::vector<ItemPlacement> placements;
};

// Which fields follow the header. The letter-lock box files have the plain layout whatever
// their type word says.
enum class SceneFileLayout {
    ByTypeWord,
    BoxAndKeys,
};

// Fills out from the bytes. Fields are read in file order; a field or record cut short by the
// end of the data is left empty and reading stops there. Counts above kMaxRecords are cut to
// it. Every text ends up terminated. True when the data held everything it announced.
bool ParseSceneFile(const uint8_t* data, size_t size, SceneFileLayout layout, SceneFile* out);

// Where the first object record lies: the header, the back animation and the object count
// that every file of the type holds before its records.
size_t SceneFileObjectsOffset(int32_t type, SceneFileLayout layout);

// Reads the file through the platform. False, and out untouched, when it cannot be read; a
// short or damaged file still gives what it holds.
bool ReadSceneFile(std::string_view path, SceneFileLayout layout, SceneFile* out);

// The file's bytes for the scene, in the layout of its type word or in the box layout.
std::vector<uint8_t> EncodeSceneFile(const SceneFile& scene,
                                     SceneFileLayout layout = SceneFileLayout::ByTypeWord);

// The first twelve objects take part whatever the file says; the rest keep their stored flag.
constexpr size_t kActivatedObjectCount = 12;
void ActivateLeadingObjects(std::vector<LevelObject>& objects);
