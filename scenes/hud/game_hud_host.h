// What the heads-up display asks of the chapter it sits above: the current level, whose pause
// menu and hint its buttons open, and the inventory bar it shares the bottom corners with.
// The level manager provides it; a null host leaves both buttons doing nothing.
#pragma once

class Inventory;
class Level;

class GameHudHost {
public:
    virtual ~GameHudHost() = default;
    // The current level, or null.
    virtual Level* GetCurrentLevel() = 0;
    // Null when there is none.
    virtual Inventory* GetInventory() = 0;
};
