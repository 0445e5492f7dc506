// The world changes that item use and story events make to a view. They come with item use;
// until then the view keeps what its scene file gave it and refuses every item.
#include "scenes/level_adventure.h"

void LevelAdventure::RetargetLinks(const char* /*oldName*/, const char* /*newName*/) {}

void LevelAdventure::SetOverlayState(int /*state*/) {}

bool LevelAdventure::UseItem(InventoryItem* item, float x, float y)
{
    return UseItem(item, x, y, false);
}

bool LevelAdventure::UseItem(InventoryItem* /*item*/, float /*x*/, float /*y*/,
                             bool /*replaying*/)
{
    return false;
}

void LevelAdventure::ActivateEntrance(const char* /*sceneName*/) {}

void LevelAdventure::HideIndicators() {}

void LevelAdventure::RetireEntrance(const char* /*sceneName*/) {}

void LevelAdventure::DeactivateEntrance(const char* /*sceneName*/) {}

void LevelAdventure::ActivateItemSpots(const char* /*itemId*/) {}

void LevelAdventure::DeactivateItemSpots(const char* /*itemId*/) {}
