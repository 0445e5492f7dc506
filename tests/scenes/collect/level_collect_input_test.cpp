// The hidden-object scene's clicks: which press takes an object, which counts as a miss, the
// penalty that quick misses earn, the way back through the clue panel and the cursor.
#include "scenes/chapter_layers.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/collect/level_collect.h"
#include "engine/crt_rand.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "tests/scenes/collect/collect_scene_fixture.h"

namespace {

using collect_test::kCell;
using collect_test::kCorner;

class LevelCollectInputTest : public collect_test::CollectSceneFixture {
protected:
    LevelCollect* Start(const char* backScene = "C1L1V1")
    {
        AddEntranceView("C1L1V1", {"Shed"});
        Add(CollectScene("Shed", {"Key", "Cup", "Pen", "Map", "Hat"}));
        Load();
        return Enter("Shed", backScene);
    }

    int ActiveCount(LevelCollect* scene)
    {
        int n = 0;
        for (int32_t i = 0; i < scene->GetObjectCount(); ++i) {
            n += scene->GetObject(i)->active != 0;
        }
        return n;
    }

    // Where the object at that place in play order lies, plus an offset.
    int X(LevelCollect* scene, int32_t i, int dx) { return static_cast<int>(scene->GetObject(i)->x) + dx; }
    int Y(LevelCollect* scene, int32_t i, int dy) { return static_cast<int>(scene->GetObject(i)->y) + dy; }

    // A press on a spot where no object lies.
    void Miss(LevelCollect* scene) { Press(scene, 900, 600); }
};

// A press takes an object only strictly inside its rectangle and on an opaque texel of its
// cut-out; the found and wrong-click animations stand 50 pixels up and left of the pointer.
TEST_F(LevelCollectInputTest, PressesTakeObjectsOnlyOnOpaquePixelsStrictlyInside)
{
    LevelCollect* scene = Start();
    struct Case {
        const char* where;
        int dx;
        int dy;
        bool takes;
    };
    const Case cases[] = {
        {"on the transparent corner", kCorner / 2, kCorner / 2, false},
        {"on the left edge", 0, kCell / 2, false},
        {"on the bottom edge", kCell / 2, kCell, false},
        {"just inside the bottom right", kCell - 1, kCell - 1, true},
        {"just past the corner's edge", kCorner, kCorner / 2, true},
        {"in the middle", kCell / 2, kCell / 2, true},
    };
    int32_t object = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int before = ActiveCount(scene);
        const int32_t animations = scene->GetAnimationCount();
        Press(scene, X(scene, object, c.dx), Y(scene, object, c.dy));
        EXPECT_EQ(ActiveCount(scene), before - (c.takes ? 1 : 0));
        ASSERT_EQ(scene->GetAnimationCount(), animations + 1);
        EXPECT_EQ(scene->GetMissMeter(), c.takes ? 0.0f : 1.0f);
        if (c.takes) {
            EXPECT_EQ(scene->GetObject(object)->active, 0);
            ASSERT_FALSE(scene->GetFlyingObjects().empty());
            EXPECT_STREQ(scene->GetFlyingObjects().back().displayName,
                         scene->GetObject(object)->displayName);
            ++object;
        }
        // The miss meter runs down again before the next case.
        for (int i = 0; i < 100; ++i) {
            scene->Update(1.0f);
        }
    }
    EXPECT_FALSE(scene->IsPenaltyOn());
}

TEST_F(LevelCollectInputTest, ClickAnimationsStandOnTheLevelManagersLayers)
{
    LevelCollect* scene = Start();
    Layer* found = ManagerLayer(ChapterLayers::kObjectFoundLayer);
    Layer* wrong = ManagerLayer(ChapterLayers::kWrongClickLayer);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(wrong, nullptr);
    const int32_t foundBefore = LiveSprites(found);
    const int32_t wrongBefore = LiveSprites(wrong);
    Find(scene, 0);
    Press(scene, 700, 500);
    EXPECT_EQ(LiveSprites(found), foundBefore + 1);
    EXPECT_EQ(LiveSprites(wrong), wrongBefore + 1);
    // The one-shots are dropped once they have played, so the list does not grow for ever.
    for (int i = 0; i < 200; ++i) {
        scene->Update(1.0f);
    }
    EXPECT_EQ(scene->GetAnimationCount(), 0);
    EXPECT_EQ(LiveSprites(found), foundBefore);
    for (int i = 0; i < 1200; ++i) {
        Miss(scene);
        scene->Update(40.0f);
    }
    EXPECT_LE(scene->GetAnimationCount(), 2);
}

TEST_F(LevelCollectInputTest, SuccessAndWrongClickSoundsTakeTurns)
{
    LevelCollect* scene = Start();
    const SoundRotation& success = scene->GetSuccessSounds();
    const SoundRotation& wrong = scene->GetWrongSounds();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NE(success.GetSoundId(i), 0);
        EXPECT_NE(wrong.GetSoundId(i), 0);
    }
    const std::array<int32_t, 4> turns{1, 2, 0, 1};
    for (int32_t i = 0; i < 4; ++i) {
        Find(scene, i);
        EXPECT_EQ(success.GetTurn(), turns[static_cast<size_t>(i)]);
    }
    for (int32_t i = 0; i < 2; ++i) {
        Miss(scene);
        EXPECT_EQ(wrong.GetTurn(), turns[static_cast<size_t>(i)]);
        scene->Update(40.0f);
    }
}

// Three misses within about 33 ticks start a penalty: a quote drawn from the game's one
// generator, the penalty sound looping, presses ignored and the cursor turning back upright
// over about 300 ticks. A find in between starts the count again.
TEST_F(LevelCollectInputTest, QuickMissesEarnAPenaltyThatEndsByItself)
{
    LevelCollect* scene = Start();
    Miss(scene);
    scene->Update(1.0f);
    Find(scene, 0);
    Miss(scene);
    scene->Update(1.0f);
    Miss(scene);
    EXPECT_FALSE(scene->IsPenaltyOn());

    // Three misses start a penalty when the meter's fall between them stays below 0.5, that
    // is within about 33 ticks.
    struct Gaps {
        float first;
        float second;
        bool penalty;
    };
    const Gaps gaps[] = {{16, 16, true}, {17, 17, false}, {1, 32, true}, {1, 34, false},
                         {30, 2, true}, {68, 68, false}};
    for (const Gaps& g : gaps) {
        SCOPED_TRACE(std::to_string(g.first) + " then " + std::to_string(g.second));
        scene->Update(400.0f);
        ASSERT_FALSE(scene->IsPenaltyOn());
        ASSERT_EQ(scene->GetMissMeter(), 0.0f);
        Miss(scene);
        scene->Update(g.first);
        Miss(scene);
        scene->Update(g.second);
        Miss(scene);
        EXPECT_EQ(scene->IsPenaltyOn(), g.penalty);
    }
    scene->Update(400.0f);
    ASSERT_EQ(scene->GetMissMeter(), 0.0f);
    Canvas()->RemoveMessages();

    Miss(scene);
    scene->Update(1.0f);
    Miss(scene);
    scene->Update(1.0f);
    Miss(scene);
    ASSERT_TRUE(scene->IsPenaltyOn());
    EXPECT_FLOAT_EQ(scene->GetPenaltyTimer(), 3.0f);
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(scene->GetPenaltySound()));
    EXPECT_EQ(Messages().size(), 1u);

    const int before = ActiveCount(scene);
    Find(scene, 1);
    EXPECT_EQ(ActiveCount(scene), before);
    int ticks = 0;
    float lastRotation = 100.0f;
    while (scene->IsPenaltyOn() && ticks < 400) {
        scene->Update(1.0f);
        ++ticks;
        EXPECT_LE(game->GetCursorRotation(), lastRotation);
        lastRotation = game->GetCursorRotation();
        if (ticks == 1) {
            EXPECT_NEAR(lastRotation, 45.0f, 0.2f);
        }
    }
    EXPECT_NEAR(ticks, 300, 1);
    EXPECT_EQ(game->GetCursorRotation(), 0.0f);
    EXPECT_FALSE(game->GetSoundManager()->IsPlaying(scene->GetPenaltySound()));
    Find(scene, 1);
    EXPECT_EQ(ActiveCount(scene), before - 1);
}

// A scene left during its penalty ends it: its sound stops, the pointer is normal and upright in
// the view, and the scene entered again takes finds with the pointer staying upright.
TEST_F(LevelCollectInputTest, LeavingDuringAPenaltyEndsIt)
{
    LevelCollect* scene = Start();
    for (int miss = 0; miss < 3; ++miss) {
        Miss(scene);
        scene->Update(1.0f);
    }
    ASSERT_TRUE(scene->IsPenaltyOn());
    scene->Update(20.0f);
    ASSERT_GT(game->GetCursorRotation(), 0.0f);
    SoundManager* sounds = game->GetSoundManager();
    ASSERT_TRUE(sounds->IsPlaying(scene->GetPenaltySound()));

    manager->GoToLevel("C1L1V1", "", TransitionMode::Immediate);
    EXPECT_FALSE(sounds->IsPlaying(scene->GetPenaltySound()));
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(game->GetCursorRotation(), 0.0f);

    Enter("Shed", "C1L1V1");
    for (int tick = 0; tick < 5; ++tick) {
        manager->Update(1.0f);
    }
    EXPECT_FALSE(scene->IsPenaltyOn());
    EXPECT_EQ(game->GetCursorRotation(), 0.0f);
    EXPECT_FALSE(sounds->IsPlaying(scene->GetPenaltySound()));
    const int before = ActiveCount(scene);
    Find(scene, 1);
    EXPECT_EQ(ActiveCount(scene), before - 1);
}

// The penalty's quote is the generator's next draw modulo 6, the sixth being the first again.
TEST_F(LevelCollectInputTest, ThePenaltyQuoteIsTheNextDrawOfTheGenerator)
{
    const std::array<const char*, 6> quotes{
        "If you aim at nothing, you will hit it every time!",
        "Vision without action is a daydream. Action without vision is a nightmare.",
        "Failure is only the opportunity to begin again more intelligently.",
        "We are fools whether we dance or not, so we might as well dance!",
        "Patience is a virtue, Virtue is a grace. Both put together make a very pretty face.",
        "If you aim at nothing, you will hit it every time!"};
    LevelCollect* scene = Start();
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        CrtSrand(seed);
        const int32_t draw = CrtRand();
        CrtSrand(seed);
        Canvas()->RemoveMessages();
        for (int i = 0; i < 3; ++i) {
            Miss(scene);
        }
        ASSERT_TRUE(scene->IsPenaltyOn());
        EXPECT_EQ(Messages(), std::vector<std::string>{quotes[static_cast<size_t>(draw % 6)]});
        while (scene->IsPenaltyOn()) {
            scene->Update(10.0f);
        }
        scene->Update(300.0f);
    }
}

// Releases, presses while a window is open and presses during a penalty change nothing.
TEST_F(LevelCollectInputTest, IgnoredPressesChangeNothing)
{
    LevelCollect* scene = Start();
    const auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ActiveCount(scene), 5);
        EXPECT_EQ(scene->GetMissMeter(), 0.0f);
        EXPECT_EQ(scene->GetAnimationCount(), 0);
        EXPECT_FALSE(manager->IsFading());
    };
    Point(X(scene, 0, kCell / 2), Y(scene, 0, kCell / 2));
    scene->OnLeftButton(game->GetMouse(), 0);
    unchanged("a release");
    for (const char* window : {"pause", "hint"}) {
        window == std::string("pause") ? scene->OpenPauseMenu() : scene->RequestHint();
        ASSERT_TRUE(scene->IsWindowOpen());
        Find(scene, 0);
        Press(scene, 500, 700);
        unchanged(window);
        window == std::string("pause") ? scene->ClosePauseMenu() : scene->CloseHintWindow();
    }
}

// The clue panel leads back to the back scene through a fade, with this scene as the back
// scene's own; without a back scene a press there is an ordinary press.
TEST_F(LevelCollectInputTest, TheCluePanelLeadsBackWhenThereIsABackScene)
{
    struct Case {
        int x;
        int y;
        bool back;
    };
    const Case cases[] = {{201, 669, true}, {824, 767, true}, {500, 700, true},
                          {200, 700, false}, {825, 700, false}, {500, 668, false}};
    LevelCollect* scene = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Press(scene, c.x, c.y);
        EXPECT_EQ(manager->IsFading(), c.back);
        if (c.back) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "C1L1V1");
            EXPECT_STREQ(manager->GetRequestedBackScene(), "Shed");
        }
        while (manager->IsFading()) {
            manager->Update(1.0f);
        }
        scene = Enter("Shed", "C1L1V1");
        scene->Update(300.0f);
    }
    scene = Enter("Shed", "");
    Press(scene, 500, 700);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_EQ(scene->GetMissMeter(), 1.0f);
}

// The cursor shows the way back over the panel, with or without a back scene, even while a
// window is open.
TEST_F(LevelCollectInputTest, TheCursorPointsSouthOverTheCluePanel)
{
    LevelCollect* scene = Start("");
    struct Case {
        int x;
        int y;
        const char* state;
    };
    const Case cases[] = {{201, 671, "TRAVEL_SOUTH"}, {824, 767, "TRAVEL_SOUTH"},
                          {500, 670, "NORMAL"},       {200, 700, "NORMAL"},
                          {825, 700, "NORMAL"},       {500, 300, "NORMAL"}};
    scene->OpenPauseMenu();
    for (const Case& c : cases) {
        Point(c.x, c.y);
        scene->OnMouseMove(game->GetMouse(), 0, 0);
        EXPECT_STREQ(game->GetCursorState(), c.state) << c.x << ", " << c.y;
    }
}

// With the tips on, entering shows the scene's tip; the first press puts it away for good and
// shows the clue list's tip, the next press puts that away too.
TEST_F(LevelCollectInputTest, TheFirstPressesTakeTheScenesTipsInTurn)
{
    manager->SetTutorialsOn(true);
    LevelCollect* scene = Start();
    EXPECT_EQ(manager->GetTutorialTipState(LevelCollect::kSceneTip), 1);
    Miss(scene);
    EXPECT_EQ(manager->GetTutorialTipState(LevelCollect::kSceneTip), 2);
    EXPECT_EQ(manager->GetTutorialTipState(LevelCollect::kClueTip), 1);
    // The press still counts.
    EXPECT_EQ(scene->GetMissMeter(), 1.0f);
    Find(scene, 0);
    EXPECT_EQ(manager->GetTutorialTipState(LevelCollect::kClueTip), 2);
    EXPECT_EQ(scene->GetObject(0)->active, 0);
    // Done tips do not come back on the next entry.
    manager->GoToLevel("C1L1V1", "", TransitionMode::Immediate);
    Enter("Shed", "C1L1V1");
    EXPECT_EQ(manager->GetTutorialTipState(LevelCollect::kSceneTip), 2);
}

}  // namespace
