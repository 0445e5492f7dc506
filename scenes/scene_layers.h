// Making the picture layers of a scene in the level's own group: any layer of the same key
// goes first, so a scene built again (or another scene of the same name) starts clean.
#pragma once

#include <cstdint>

#include "engine/platform/types.h"

class Layer;
class Renderer;
struct LevelObject;

// The sprite a re-created layer gets, if any: the whole screen of the scene's picture size.
enum class LayerFill {
    None,
    Screen1024x768,  // (0, 0)-(1024, 768)
    Screen800x600,   // (0, 0)-(800, 600), the box and match games
};

// Removes group/name, adds it from the picture and gives it the depth; with a fill, one
// sprite with UV (0, 0)-(1, 1) whose id goes to *spriteId when it is not null. The new
// layer, or null when the picture could not be loaded (nothing is left of the old one then,
// and *spriteId is -1).
Layer* RecreateLayer(Renderer* renderer, const char* group, const char* name,
                     const char* picturePath, int32_t depth, LayerFill fill = LayerFill::None,
                     int32_t* spriteId = nullptr);

// The object's sprite at (x, y)-(x + width, y + height) with its UV rectangle and rotation;
// the id goes into the object (-1 without a layer).
int32_t AddObjectSprite(Layer* layer, LevelObject& object);

// The box, match, scepter and letter-grid games draw over this part of the logical screen.
constexpr platform::Rect kSmallGameArea{0, 0, 800, 600};

// While kept, nothing of the group shows outside the small games' area, however far a piece
// is dragged or a strip's bounds let it stand; layers added later are kept there too.
void KeepGroupInSmallGameArea(const char* group, bool keep);
