// A found object's copy on its way off the picture, and the layers it flies on. The
// hidden-object scene and the letter-lock box game launch them alike; how a copy then moves
// is each scene's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Layer;
class Renderer;
struct LevelObject;

struct FlyingObject {
    static constexpr size_t kNameSize = 256;

    int32_t spriteId = -1;  // on "LevelObjectLayerUpper"; -1 when that layer was missing
    int32_t clueTextId = 0;
    int32_t clueSlot = 0;
    float scale = 0.0f;
    float alpha = 0.0f;
    // Top-left corner and size of the unscaled copy.
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float rotation = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    bool growing = false;
    char internalName[kNameSize] = {};
    char displayName[kNameSize] = {};
};

// Copies in flight, in launch order; a finished copy is erased from it.
using FlyingObjectList = std::vector<FlyingObject>;

constexpr const char* kObjectLayerName = "LevelObjectLayer";
constexpr const char* kObjectLayerUpperName = "LevelObjectLayerUpper";
constexpr const char* kHintLayerName = "HintLayer";
constexpr int32_t kObjectLayerDepth = 200;
constexpr int32_t kObjectLayerUpperDepth = 600;
constexpr int32_t kHintLayerDepth = 2200;
// Copies a scene keeps in flight at most; a launch beyond it is refused.
constexpr size_t kMaxFlyingObjects = 1000;

// Re-creates "LevelObjectLayer" (200) and "LevelObjectLayerUpper" (600) in the group, both
// from the one picture. False when either could not be made.
bool CreateObjectLayers(Renderer* renderer, const char* group, const char* picturePath);
// Re-creates "HintLayer" (2200) in the group. False when it could not be made.
bool CreateHintLayer(Renderer* renderer, const char* group, const char* picturePath);

// Appends a copy of the object: its names, clue text id and slot, rectangle, rotation and UV
// rectangle; scale 1, alpha 1.5, growing; with a sprite at the object's rectangle on
// "LevelObjectLayerUpper" of the group when that layer exists. False, and nothing added, when
// the list already holds kMaxFlyingObjects copies.
bool LaunchFlyingObject(Renderer* renderer, const char* group, FlyingObjectList& list,
                        const LevelObject& object);

// Sets the copy's sprite on the upper layer (null: nothing) as both scenes draw it: scaled
// about its rectangle, (x - dw, y - dh)-(x + w + dw, y + h + dh) with dw = (scale - 1) x w and
// dh = (scale - 1) x h, its UV rectangle and rotation, alpha min(alpha, 1). How the copy
// moves, grows and fades is each scene's own.
void DrawFlyingObject(Layer* upperLayer, const FlyingObject& copy);
