/*
 * Checks the base Level through PlainLevel, which overrides nothing but Update: its starting
 * state, how names are cut when copied, and that the default handlers leave the level as it was.
 * The last test needs no level object: it calls the static quit button and changes the
 * returnToMainMenu hook of the game seam between presses.
 */
#include "scenes/level.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "scenes/game_seam.h"
#include "tests/support/scoped_game_seam.h"

namespace {

// A level that keeps every default.
class PlainLevel : public Level {
public:
    explicit PlainLevel(const char* levelName) { SetName(levelName); }
    int Update(float /*dt*/) override { return 0; }
};

}  // namespace

TEST(Level, StartsClearedWithAnEmptyBackScene)
{
    PlainLevel level("C1L1V1");
    EXPECT_STREQ(level.name, "C1L1V1");
    EXPECT_STREQ(level.backScene, "");
    EXPECT_FALSE(level.completed);
    EXPECT_EQ(static_cast<int>(level.type), 0);
    level.SetType(3);
    EXPECT_EQ(level.type, LevelType::Match);
    level.SetCompleted();
    EXPECT_TRUE(level.completed);
}

TEST(Level, SetBackSceneCopiesAtMost255CharactersAndIgnoresNull)
{
    PlainLevel level("C1L2V1");
    level.SetBackScene("C1L1V1");
    EXPECT_STREQ(level.backScene, "C1L1V1");
    level.SetBackScene(nullptr);
    EXPECT_STREQ(level.backScene, "C1L1V1");
    // An empty name is not treated like null: null keeps the old back scene, while an empty string
    // clears it.
    level.SetBackScene("");
    EXPECT_STREQ(level.backScene, "");

    // An item spot's target may be up to 515 characters long.
    const std::string longName(515, 'x');
    level.SetBackScene(longName.c_str());
    EXPECT_EQ(std::string(level.backScene), longName.substr(0, 255));

    PlainLevel longNamed(longName.c_str());
    EXPECT_EQ(std::strlen(longNamed.name), 255u);
}

TEST(Level, DefaultsReactToNothingAndReportNoLevelCode)
{
    PlainLevel level("Quiet");
    EXPECT_EQ(level.GetCanvas(), nullptr);
    level.OnMouseMove(nullptr, 3, 4);
    level.OnLeftButton(nullptr, 1);
    level.OnRightButton(nullptr, 1);
    level.OnMiddleButton(nullptr, 1);
    level.OnKey(2, 1);
    level.ApplyLevelCode("111111111111");
    level.OnLeave();
    level.OnEnter();
    level.OpenPauseMenu();
    level.RequestHint();
    // The buffer is filled beforehand, so a default GetLevelCode that wrote even a terminator
    // would show.
    char code[Level::kLevelCodeSize] = "abcdefghijkl";
    level.GetLevelCode(code);
    EXPECT_STREQ(code, "abcdefghijkl");
    EXPECT_FALSE(level.completed);
    EXPECT_STREQ(level.backScene, "");
}

TEST(Level, QuitToMainMenuButtonTakesTheGamesWayBackToTheMenu)
{
    fixtures::ScopedGameSeam seam;
    seam.CountQuits();
    // Without a hook the button must do nothing, so the count stays 0. CountQuits then makes the
    // next press count, and clearing the hook again leaves the count at 1.
    seam.Seam().returnToMainMenu = nullptr;
    Level::OnQuitToMainMenuButton();
    EXPECT_EQ(seam.Quits(), 0);
    seam.CountQuits();
    Level::OnQuitToMainMenuButton();
    EXPECT_EQ(seam.Quits(), 1);
    seam.Seam().returnToMainMenu = nullptr;
    Level::OnQuitToMainMenuButton();
    EXPECT_EQ(seam.Quits(), 1);
}
