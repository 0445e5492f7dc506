#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sound_manager.h"
#include "scenes/chapter_layers.h"
#include "scenes/manager/level_manager.h"
#include "tests/scenes/level_manager_fixture.h"

namespace level_manager_test {
namespace {

class LevelManagerSoundsTest : public LevelManagerFixture {
protected:
    void WriteExtraFiles() override
    {
        // The copies of one file share its length; the rest each have their own.
        const char* common[] = {"WrongClick", "Travel", "Investigate", "WindowOpen",
                                "WindowClose", "ItemCollect", "ItemWrongDrop", "ItemPlace"};
        for (size_t i = 0; i < std::size(common); ++i) {
            WriteSound(std::string("data/sfx/Common/") + common[i] + ".ogg",
                       44100 + static_cast<uint32_t>(i));
        }
        WriteSound("data/sfx/Garden/Garden.ogg", 3001);
        WriteSound("data/sfx/Church/Church.ogg", 3002);
    }

    int32_t Starts(size_t ambient)
    {
        const platform::HeadlessSound::Buffer* b = harness->sound.FindByFrames(AmbientFrames(ambient));
        return b ? b->starts : -1;
    }

    // The common sounds 1..12 that are playing now.
    std::vector<int> PlayingCommon()
    {
        std::vector<int> playing;
        for (int n = 1; n <= 12; ++n) {
            if (game->GetSoundManager()->IsPlaying(manager->GetCommonSound(n))) {
                playing.push_back(n);
            }
        }
        return playing;
    }

    void StopCommon()
    {
        for (int n = 1; n <= 12; ++n) {
            game->GetSoundManager()->StopSound(manager->GetCommonSound(n));
        }
    }
};

// Travel and wrong clicks rotate over their three copies; numbers past the table are silent
// and numbers outside 1..100 are refused, without reading past the table.
TEST_F(LevelManagerSoundsTest, CommonSoundsRotateTheirCopiesAndRefuseOtherNumbers)
{
    for (int n = 1; n <= 12; ++n) {
        EXPECT_GT(manager->GetCommonSound(n), 0) << n;
    }
    struct Case {
        int number;
        std::vector<int> plays;
    };
    const Case cases[] = {
        {4, {5}}, {4, {6}}, {4, {4}}, {4, {5}},
        {1, {2}}, {1, {3}}, {1, {1}},
        {7, {7}}, {12, {12}}, {13, {}}, {100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StopCommon();
        EXPECT_EQ(manager->PlayCommonSound(c.number), 1);
        EXPECT_EQ(PlayingCommon(), c.plays);
    }
    StopCommon();
    for (int number : {0, -5, 101, 100000}) {
        EXPECT_EQ(manager->PlayCommonSound(number), -1) << number;
    }
    EXPECT_TRUE(PlayingCommon().empty());
}

// Garden's wind first sounds 2,700 ticks after its first view became current (1,200 x 2.25),
// then 13,668.75 later; the owl first after 3,937.5.
TEST_F(LevelManagerSoundsTest, TheGardensWindAndOwlFirstPlayAsTheirIntervalsSay)
{
    LoadAndRun(WriteChapter("Garden", "DUMMY", {"C1L1V1"}));
    ASSERT_NE(manager->GetCurrentLevel(), nullptr);
    ASSERT_EQ(manager->GetAmbientCount(), 4);
    const size_t wind = 0;
    const size_t owl = 2;
    // The tick in which the view became current was the first of the timing.
    Tick(2699);
    EXPECT_EQ(Starts(wind), 0);
    Tick(1);
    EXPECT_EQ(Starts(wind), 1);
    Tick(3937 - 2701);
    EXPECT_EQ(Starts(owl), 0);
    Tick(1);
    EXPECT_EQ(Starts(owl), 1);
    // The first gust is over long before the second: 2,701 + 13,669 ticks.
    harness->clock.Advance(1000);
    Tick(16369 - 3938);
    EXPECT_EQ(Starts(wind), 1);
    Tick(1);
    EXPECT_EQ(Starts(wind), 2);
}

// Every chapter's ambient sounds in their order, each first heard I x F ticks after the
// chapter's first view became current and not a tick before.
TEST_F(LevelManagerSoundsTest, EveryChaptersAmbientSoundsFirstPlayAfterTheirIntervalTimesFactor)
{
    struct Ambient {
        const char* name;
        float interval;
        float factor;
    };
    struct Chapter {
        const char* name;
        std::vector<Ambient> ambients;
    };
    const Chapter chapters[] = {
        {"Garden", {{"Wind", 1200, 2.25f}, {"ShipCreak", 1800, 1.25f}, {"Owl", 3500, 1.125f},
                    {"GhostWhisper", 4000, 1.5f}}},
        {"LodgeUpper", {{"Mystic", 3300, 1.25f}, {"GhostShip", 4300, 1.5f},
                        {"ShipCreak", 3800, 1.25f}, {"Momma", 2500, 2.0f}}},
        {"LodgeGround", {{"Mystic", 3500, 1.25f}, {"DoorOpenClose", 4400, 1.25f},
                         {"Death", 4000, 1.5f}}},
        {"Church", {{"Mystic", 3000, 1.5f}, {"Chimes", 5500, 1.5f}, {"Footsteps", 3700, 1.25f},
                    {"Monks", 3800, 1.5f}}},
        {"Cellar", {{"GhostWhisper", 4000, 1.75f}, {"Owl", 3500, 1.125f},
                    {"Footsteps", 3800, 1.25f}, {"DoorOpenClose", 4500, 1.25f}}},
        {"Huts", {{"Mystic", 4200, 1.25f}, {"Owl", 3500, 1.125f}, {"ShipCreak", 3800, 1.25f}}},
        {"ControlRoom", {{"Mystic", 3000, 1.25f}, {"Owl", 3600, 1.25f}, {"Wind", 1200, 2.25f}}},
        {"AnnaTeddys", {}},
    };
    for (const Chapter& chapter : chapters) {
        SCOPED_TRACE(chapter.name);
        // As between chapters: the last one's levels go before the next is loaded.
        manager->UnloadAllLevels();
        // A view where the monks may sound.
        LoadAndRun(WriteChapter(chapter.name, "DUMMY", {"Somewhere"}));
        ASSERT_NE(manager->GetCurrentLevel(), nullptr);
        ASSERT_EQ(manager->GetAmbientCount(), static_cast<int32_t>(chapter.ambients.size()));
        // The tick that made the view current was the first of the timing.
        int ticked = 1;
        std::vector<size_t> order(chapter.ambients.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        const auto firstPlay = [&](size_t i) {
            const Ambient& a = chapter.ambients[i];
            return static_cast<int>(std::floor(a.interval * a.factor)) + 1;
        };
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return firstPlay(a) < firstPlay(b); });
        for (size_t i : order) {
            const Ambient& a = chapter.ambients[i];
            SCOPED_TRACE(a.name);
            const std::string file = std::string("./data/sfx/Ambient/") + a.name + ".ogg";
            ASSERT_STREQ(manager->GetAmbientSound(i)->file, file.c_str());
            size_t index = 0;
            while (index < kAmbientNames.size() && a.name != std::string(kAmbientNames[index])) {
                ++index;
            }
            Tick(firstPlay(i) - 1 - ticked);
            EXPECT_EQ(Starts(index), 0);
            Tick(1);
            EXPECT_EQ(Starts(index), 1);
            ticked = firstPlay(i);
        }
    }
}

// The monks keep their timing but stay silent by the church door.
TEST_F(LevelManagerSoundsTest, MonksStaySilentAtTheChurchDoorButKeepTheirTiming)
{
    LoadAndRun(WriteChapter("Church", "DUMMY", {"ChurchDoor"}));
    ASSERT_EQ(manager->GetAmbientCount(), 4);
    const LevelManager::AmbientSound* monks = manager->GetAmbientSound(3);
    ASSERT_NE(monks, nullptr);
    EXPECT_STREQ(monks->file, "./data/sfx/Ambient/Monks.ogg");
    Tick(5701);  // 3,800 x 1.5
    EXPECT_EQ(Starts(11), 0);
    EXPECT_FLOAT_EQ(monks->interval, 3800.0f * 1.5f * 1.5f);
}

// AddAmbientSound counts what it holds; a file that cannot be loaded adds nothing.
TEST_F(LevelManagerSoundsTest, AmbientSoundsAreCountedAndStoppedWithTheChapter)
{
    EXPECT_EQ(manager->AddAmbientSound("./data/sfx/Ambient/Nothing.ogg", 100.0f, 2.0f), 0);
    EXPECT_EQ(manager->AddAmbientSound("./data/sfx/Ambient/Owl.ogg", 100.0f, 2.0f), 1);
    EXPECT_EQ(manager->AddAmbientSound("./data/sfx/Ambient/Wind.ogg", 100.0f, 2.0f), 2);
    EXPECT_FLOAT_EQ(manager->GetAmbientSound(0)->countdown, 200.0f);
    const int32_t sounds = game->GetSoundManager()->GetSoundCount();
    manager->StopChapterSounds();
    EXPECT_EQ(manager->GetAmbientCount(), 0);
    EXPECT_EQ(game->GetSoundManager()->GetSoundCount(), sounds - 2);
    EXPECT_EQ(manager->GetAmbientSound(0), nullptr);
}

// A chapter not in the table has neither music nor ambient sounds.
TEST_F(LevelManagerSoundsTest, AnUnknownChapterIsSilent)
{
    LoadAndRun(WriteChapter("Attic", "DUMMY", {"A1"}));
    ASSERT_NE(manager->GetCurrentLevel(), nullptr);
    EXPECT_EQ(manager->GetAmbientCount(), 0);
    EXPECT_LE(manager->GetChapterMusic(), 0);
}

// A tip fades in over ten ticks at its place; hiding it sends unfinished tips back to unseen.
TEST_F(LevelManagerSoundsTest, TipsShowOnlyWithTutorialsOnAndFadeInOverTenTicks)
{
    Layer* layer = ManagerLayer(ChapterLayers::kTutorialLayer);
    manager->ShowTutorialTip(2);
    EXPECT_EQ(LiveSprites(layer), 0);
    manager->SetTutorialTipState(3, 2);
    EXPECT_EQ(manager->GetTutorialTipState(3), 2);
    EXPECT_EQ(manager->GetTutorialTipState(0), 0);
    EXPECT_EQ(manager->GetTutorialTipState(5), 0);
    manager->SetTutorialTipState(5, 1);

    LoadAndRun(WriteChapter("Garden", "DUMMY", {"C1L1V1"}));
    ASSERT_TRUE(manager->AreTutorialsOn());
    EXPECT_EQ(manager->GetTutorialTipState(3), 0);  // a new Garden game starts them afresh
    struct Case {
        int tip;
        Rect place;
    };
    const Case cases[] = {{1, {250, 0, 762, 384}},
                          {2, {480, 330, 992, 714}},
                          {3, {512, 300, 1024, 684}},
                          {4, {256, 300, 768, 684}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        manager->ShowTutorialTip(c.tip);
        ASSERT_EQ(LiveSprites(layer), 1);
        const Rect r = SpriteRect(layer, manager->GetTipSprite());
        EXPECT_FLOAT_EQ(r.x0, c.place.x0);
        EXPECT_FLOAT_EQ(r.y0, c.place.y0);
        EXPECT_FLOAT_EQ(r.x1, c.place.x1);
        EXPECT_FLOAT_EQ(r.y1, c.place.y1);
        EXPECT_EQ(SpriteAlpha(layer, manager->GetTipSprite()), 0);
    }
    Tick(9);
    EXPECT_LT(manager->GetTipAlpha(), 1.0f);
    Tick(2);
    EXPECT_FLOAT_EQ(manager->GetTipAlpha(), 1.0f);
    EXPECT_EQ(SpriteAlpha(layer, manager->GetTipSprite()), 255);

    manager->SetTutorialTipState(1, 1);
    manager->SetTutorialTipState(4, 2);
    manager->ShowTutorialTip(0);
    EXPECT_EQ(LiveSprites(layer), 0);
    EXPECT_FALSE(manager->IsTipShowing());
    EXPECT_EQ(manager->GetTutorialTipState(1), 0);
    EXPECT_EQ(manager->GetTutorialTipState(4), 2);
}

// Tip 2 showing at a level switch is done for good; the switch hides it.
TEST_F(LevelManagerSoundsTest, ALevelSwitchEndsTheBarTip)
{
    LoadAndRun(WriteChapter("Garden", "DUMMY", {"C1L1V1", "C1L2V1"}));
    manager->ShowTutorialTip(2);
    manager->SetTutorialTipState(2, 1);
    manager->GoToLevel("C1L2V1", nullptr, TransitionMode::Immediate);
    EXPECT_EQ(manager->GetTutorialTipState(2), 2);
    EXPECT_FALSE(manager->IsTipShowing());
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kTutorialLayer)), 0);
}

}  // namespace
}  // namespace level_manager_test
