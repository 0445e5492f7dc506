#include "scenes/animation_list.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Without a layer an animation still counts its twelve 256-pixel frames and finishes.
std::unique_ptr<SpriteAnimation> Animation(bool loop)
{
    return std::make_unique<SpriteAnimation>(0.0f, 0.0f, loop, 1, 256, 0, nullptr);
}

void RunPastTheLastFrame(AnimationList& list)
{
    for (SceneAnimation& entry : list) {
        for (int i = 0; i < 20; ++i) {
            entry.animation->Update(1.0f);
        }
    }
}

TEST(AnimationList, AFullListMakesRoomOnlyFromFinishedOneShots)
{
    AnimationList list(2);
    ASSERT_NE(list.Add(Animation(true), false), nullptr);
    ASSERT_NE(list.Add(Animation(false), true), nullptr);
    // Full of running animations: refused, and the one offered is deleted with it.
    EXPECT_EQ(list.Add(Animation(false), true), nullptr);
    EXPECT_EQ(list.size(), 2u);

    RunPastTheLastFrame(list);
    ASSERT_TRUE(list.At(1)->IsFinished());
    SpriteAnimation* added = list.Add(Animation(false), true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.size(), 2u);
    // The looping one stays; the new one took the finished one-shot's place.
    EXPECT_EQ(list.At(1), added);
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_EQ(list.Add(nullptr, true), nullptr);
}

TEST(AnimationList, AnUpdateStepsEveryAnimationAndDropsTheFinishedOneShots)
{
    AnimationList list(4);
    SpriteAnimation* looping = list.Add(Animation(true), false);
    list.Add(Animation(false), true);
    // One added as not one-shot stays, finished or not.
    SpriteAnimation* kept = list.Add(Animation(false), false);
    for (int i = 0; i < 11; ++i) {
        list.Update(1.0f);
    }
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.At(0)->GetFrame(), 11);

    list.Update(1.0f);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.At(0), looping);
    EXPECT_EQ(list.At(1), kept);
    EXPECT_TRUE(kept->IsFinished());
    EXPECT_EQ(looping->GetFrame(), 0);
}

}  // namespace
