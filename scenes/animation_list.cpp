/*
 * Holds a scene's sprites up to a capacity and lends out raw pointers to them. A pointer dies with
 * its entry, which Add may erase to make room and Update erases after stepping.
 */
#include "scenes/animation_list.h"

#include <algorithm>
#include <utility>

SpriteAnimation* AnimationList::Add(std::unique_ptr<SpriteAnimation> animation, bool oneShot)
{
    if (!animation) {
        return nullptr;
    }
    if (entries.size() >= capacity) {
        // Finished one-shots take up room until erased, so a full list may still accept a sprite;
        // other entries never give way.
        DropFinished();
    }
    if (entries.size() >= capacity) {
        return nullptr;
    }
    entries.push_back(SceneAnimation{std::move(animation), oneShot});
    return entries.back().animation.get();
}

void AnimationList::Update(float dt)
{
    for (SceneAnimation& entry : entries) {
        entry.animation->Update(dt);
    }
    DropFinished();
}

void AnimationList::SetAllVisible(bool visible)
{
    for (SceneAnimation& entry : entries) {
        entry.animation->SetVisible(visible);
        entry.animation->Update(1.0f);
    }
}

void AnimationList::DropFinished()
{
    // Survivors keep their order but move down, so an index given to At may then mean another
    // sprite.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const SceneAnimation& entry) {
                                     return entry.oneShot && entry.animation->IsFinished();
                                 }),
                  entries.end());
}

SpriteAnimation* AnimationList::At(size_t index) const
{
    return index < entries.size() ? entries[index].animation.get() : nullptr;
}
