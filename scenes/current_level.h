// The chapter's current level, for button actions: a plain function pointer runs frames after
// its click, when the level it was made for may no longer be current.
#pragma once

class Level;

// Null without a game or a chapter.
Level* CurrentLevel();

// The current level when it is a T, else null.
template <class T>
T* CurrentLevelOf()
{
    return dynamic_cast<T*>(CurrentLevel());
}
