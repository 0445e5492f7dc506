// A scene's sprite animations, owned, at most a fixed number of them. One-shot animations (a
// found object's, a wrong click's) are dropped once they have finished: they show nothing more.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/sprite_animation.h"

struct SceneAnimation {
    std::unique_ptr<SpriteAnimation> animation;
    bool oneShot = false;
};

class AnimationList {
public:
    explicit AnimationList(size_t capacity) : capacity(capacity) {}

    // The animation, now in the list; null, with the animation deleted, when the list is full
    // of animations still running (or the animation is null).
    SpriteAnimation* Add(std::unique_ptr<SpriteAnimation> animation, bool oneShot);
    // Steps every animation, then drops the one-shots that have finished.
    void Update(float dt);
    // Shows or hides every animation as its level is entered or left; each is stepped a tick
    // so that it stands in its place, or off the screen, at once.
    void SetAllVisible(bool visible);
    void Clear() { entries.clear(); }

    size_t size() const { return entries.size(); }
    // Null outside the list.
    SpriteAnimation* At(size_t index) const;

    std::vector<SceneAnimation>::iterator begin() { return entries.begin(); }
    std::vector<SceneAnimation>::iterator end() { return entries.end(); }
    std::vector<SceneAnimation>::const_iterator begin() const { return entries.begin(); }
    std::vector<SceneAnimation>::const_iterator end() const { return entries.end(); }

private:
    void DropFinished();

    size_t capacity = 0;
    std::vector<SceneAnimation> entries;
};
