// The records of scene files: objects of a scene, clickable areas and items lying in an
// adventure view. Kept in memory as the scene types use them; scene_file.h reads and writes them.
#pragma once

#include <cstddef>
#include <cstdint>

enum class HotspotKind : int32_t {
    SceneEntrance = 1,
    InfoSpot = 2,
    ItemSpot = 3,
    Link = 4,
};

// A link's direction code: the arrow the view shows on it and how it turns (forward arrows
// 1, 11 and 12, turning arrows 2 to 8), a close-up (sparkles and the "INVESTIGATE" cursor), or
// a plain way with nothing shown.
enum class LinkDirection : int32_t {
    Plain = 0,
    Forward = 1,
    TurnRight = 2,
    Right = 3,
    BackRight = 4,
    Around = 5,
    BackLeft = 6,
    TurnBack = 7,
    UpLeft = 8,
    CloseUp = 10,
    ForwardLeft = 11,
    ForwardRight = 12,
};

// One object of a scene, cut from the objects picture. 568 bytes in a file.
struct LevelObject {
    static constexpr size_t kFileBytes = 568;
    static constexpr size_t kNameSize = 256;

    // Non-zero: the object takes part. Kept as stored so that a file written back is unchanged.
    uint8_t active = 0;
    int32_t unused = 0;
    // The next three are filled in at run time; whatever a file holds there means nothing.
    int32_t clueTextId = 0;
    int32_t clueSlot = 0;
    int32_t spriteId = 0;
    char internalName[kNameSize] = {};
    char displayName[kNameSize] = {};
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

// One clickable area of an adventure view. 1,056 bytes in a file.
struct Hotspot {
    static constexpr size_t kFileBytes = 1056;
    static constexpr size_t kTextSize = 256;
    static constexpr size_t kThirdTextSize = 516;

    uint8_t active = 0;
    int32_t kind = 0;       // HotspotKind
    int32_t direction = 0;  // LinkDirection
    // Target level (entrances, links) or tooltip label (info and item spots).
    char firstText[kTextSize] = {};
    // Alternate target (entrances) or the item id an item spot accepts.
    char secondText[kTextSize] = {};
    // The level an item spot leads to once its item is used.
    char thirdText[kThirdTextSize] = {};
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

inline bool HasDirection(const Hotspot& hotspot, LinkDirection direction)
{
    return hotspot.direction == static_cast<int32_t>(direction);
}

// Clicks and the pointer's arrows: a point on the area's edge is outside it.
inline bool StrictlyInside(const Hotspot& hotspot, float px, float py)
{
    return hotspot.x < px && px < hotspot.x + hotspot.width && hotspot.y < py &&
           py < hotspot.y + hotspot.height;
}

// An inventory item lying in an adventure view. 532 bytes in a file.
struct ItemPlacement {
    static constexpr size_t kFileBytes = 532;
    static constexpr size_t kItemIdSize = 512;

    char itemId[kItemIdSize] = {};
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int32_t unused = 0;
};
