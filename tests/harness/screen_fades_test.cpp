// What a shot waits for: the game's fade, the chapter's fade and the windows and buttons that
// fade in as they open are told, by what is drawn, until they stand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/chapter_play_fixture.h"
#include "tests/harness/screen_fades.h"

namespace {

class ScreenFadesTest : public chapter_play::ChapterPlayFixture {
protected:
    explicit ScreenFadesTest(const char* chapterName = "Church") : ChapterPlayFixture(chapterName)
    {
    }

    // What still fades after each of `frames` frames, a run of the same told once.
    std::vector<std::string> FadesOver(int frames)
    {
        std::vector<std::string> told;
        for (int i = 0; i < frames; ++i) {
            harness->Step();
            const std::string now = StillFading(game, harness->GetRenderer());
            if (told.empty() || told.back() != now) {
                told.push_back(now);
            }
        }
        return told;
    }
};

TEST_F(ScreenFadesTest, TheFadesFromTheMenuToTheAltarsOpenWindowAreToldUntilAllStands)
{
    ASSERT_TRUE(harness->ToMainMenu());
    EXPECT_EQ(StillFading(game, harness->GetRenderer()), "");
    MainMenu* menu = game->GetMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(harness->ClickButton(menu->GetCanvas(), "Start Game", 0));
    // The press, the fade over the menu, the loading screen, the altar with its intro window.
    const std::vector<std::string> told = {"", "the game's fade", "", "a window of ChapelAltar",
                                           ""};
    EXPECT_EQ(FadesOver(300), told);
}

class GardenFadesTest : public ScreenFadesTest {
protected:
    GardenFadesTest() : ScreenFadesTest("Garden") {}
};

TEST_F(GardenFadesTest, TheGatesFirstTutorialTipIsToldUntilItStands)
{
    ASSERT_NO_FATAL_FAILURE(StartChapter("C1L1V1"));
    const std::vector<std::string> told = {"the tutorial tip", ""};
    EXPECT_EQ(FadesOver(40), told);
}

TEST_F(GardenFadesTest, TheFadeBetweenTwoViewsIsToldUntilTheNextStands)
{
    ASSERT_NO_FATAL_FAILURE(StartChapter("C1L1V1"));
    harness->StepFrames(40);
    EXPECT_EQ(StillFading(game, harness->GetRenderer()), "");
    ASSERT_TRUE(harness->ClickLinkTo("C1L2V1"));
    const std::vector<std::string> told = {"the chapter's fade", ""};
    EXPECT_EQ(FadesOver(100), told);
    EXPECT_STREQ(Current()->name, "C1L2V1");
}

}  // namespace
