#include "scenes/game_seam.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_game_seam.h"

namespace {

// Made-up addresses that are only compared and must never be dereferenced. They differ, so a
// mixed-up pointer would show.
ChapterHost* const kChapter = reinterpret_cast<ChapterHost*>(0x1000);
LevelManager* const kManager = reinterpret_cast<LevelManager*>(0x3000);
Profile* const kProfile = reinterpret_cast<Profile*>(0x2000);

std::string calls;
Profile* replayedProfile = nullptr;
LevelManager* replayedManager = nullptr;

void RecordReplay(Profile* profile, LevelManager* manager)
{
    replayedProfile = profile;
    replayedManager = manager;
    calls += "replay;";
}

// The seam as the scenes see it with no game, and with parts a test fills in itself.
class GameSeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seam is global state. The fixture's member is constructed before SetUp runs, so it
        // exists before this line empties the seam.
        GetGameSeam() = GameSeam{};
        calls.clear();
        replayedProfile = nullptr;
        replayedManager = nullptr;
    }

    fixtures::ScopedGameSeam seam;
};

}  // namespace

TEST_F(GameSeamTest, WithNoGameEveryPartGivesItsFailureAndDoesNothing)
{
    const GameSeam& seam = GetGameSeam();
    EXPECT_EQ(seam.GetChapter(), nullptr);
    seam.SetCursorState("HAND");
    // With no getter set the answer is an empty string, not null.
    EXPECT_STREQ(seam.GetCursorState(), "");
    seam.SetCursorRotation(1.0f);
    EXPECT_EQ(seam.GetCurrentProfile(), nullptr);
    EXPECT_FALSE(seam.SaveProgress());
    EXPECT_EQ(seam.ReturnToMainMenu(), -1);
    seam.ApplySavedProgress(kProfile, kManager);
    EXPECT_EQ(calls, "");
}

TEST_F(GameSeamTest, FilledPartsAnswerForTheGame)
{
    GameSeam& seam = GetGameSeam();
    seam.chapter = [] { return kChapter; };
    seam.setCursorState = [](const char* keyword) {
        calls += std::string("cursor ") + keyword + ";";
    };
    seam.getCursorState = [] { return "INVESTIGATE"; };
    seam.setCursorRotation = [](float radians) {
        // Tenths of a radian as a whole number keep the log text exact: 0.5 becomes "turn 5".
        calls += "turn " + std::to_string(static_cast<int>(radians * 10.0f)) + ";";
    };
    seam.currentProfile = [] { return kProfile; };
    seam.saveProgress = [] {
        calls += "save;";
        return true;
    };
    seam.returnToMainMenu = [] {
        calls += "menu;";
        return 1;
    };
    seam.applySavedProgress = RecordReplay;

    EXPECT_EQ(seam.GetChapter(), kChapter);
    seam.SetCursorState("HAND");
    EXPECT_STREQ(seam.GetCursorState(), "INVESTIGATE");
    seam.SetCursorRotation(0.5f);
    EXPECT_EQ(seam.GetCurrentProfile(), kProfile);
    EXPECT_TRUE(seam.SaveProgress());
    EXPECT_EQ(seam.ReturnToMainMenu(), 1);
    seam.ApplySavedProgress(kProfile, kManager);
    EXPECT_EQ(calls, "cursor HAND;turn 5;save;menu;replay;");
    EXPECT_EQ(replayedProfile, kProfile);
    EXPECT_EQ(replayedManager, kManager);
    // A null profile is passed on as it is: the replay decides what it means.
    seam.ApplySavedProgress(nullptr, kManager);
    // The earlier call left kProfile here, so null proves that the second call arrived.
    EXPECT_EQ(replayedProfile, nullptr);
}
