#include "game/game.h"

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/win_main.h"
#include "scenes/game_seam.h"
#include "tests/harness/game_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

void WriteDark(const fixtures::TempDir& dir)
{
    std::vector<uint32_t> pixels(64 * 48, 0xFF101010u);
    ASSERT_TRUE(tools::WriteAsset(dir / "data/gfx/Common/Dark.jpg", tools::EncodeJpeg(64, 48, pixels)));
}

// Writes a player "Ann" who plays in a window, the way the game itself saves players.
void WriteWindowedPlayer(const fixtures::TempDir& root)
{
    platform::HeadlessFolders folders(root.Path());
    platform::Folders* previous = platform::Get().folders;
    platform::Get().folders = &folders;
    {
        ProfileManager manager;
        manager.Init();
        ASSERT_TRUE(manager.CreateOrSelectProfile("Ann"));
        manager.GetCurrentProfile()->fullscreen = 0;
        manager.GetCurrentProfile()->widescreen = 0;
        ASSERT_TRUE(manager.SaveAll());
    }
    platform::Get().folders = previous;
}

int runs = 0;
int lastRun = 0;
void ActionA() { ++runs; lastRun = 1; }
void ActionB() { ++runs; lastRun = 2; }

class GameTest : public ::testing::Test {
protected:
    fixtures::TempDir data;
    fixtures::TempDir profiles;
};

}  // namespace

TEST_F(GameTest, OpensTheWindowAtItsGeometryAndBuildsBeforeShowingIt)
{
    WriteDark(data);
    GameHarness h(data.Path(), profiles.Path());
    h.window.workArea = {0, 0, 1920, 1040};
    h.window.metrics = {3, 3, 23};
    h.graphics.desktopWidth = 1920;
    h.graphics.desktopHeight = 1080;
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.window.title, "Velmora");
    EXPECT_EQ(h.window.x, 286);
    EXPECT_EQ(h.window.y, 5);
    EXPECT_TRUE(h.window.shown);
    EXPECT_TRUE(h.window.cursorHidden);
    EXPECT_EQ(g_clientWidth, 1341);
    EXPECT_EQ(g_clientHeight, 1006);

    // No player yet: full screen with widescreen on the 1920 x 1080 desktop.
    EXPECT_TRUE(h.GetGame()->IsFullscreen());
    EXPECT_TRUE(h.GetGame()->IsWidescreen());
    EXPECT_EQ(h.window.style, platform::WindowStyle::Popup);
    EXPECT_FLOAT_EQ(h.GetRenderer()->GetScale(), 1.40625f);
    EXPECT_EQ(h.GetRenderer()->GetOffsetX(), 240);

    Layer* dark = h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->GetDepth(), 5000);
    EXPECT_EQ(h.GetGame()->GetStoryCount(), 8);
    EXPECT_EQ(h.Close(), 0);
}

// A window manager tells its frame only once there is a window: the game sizes the window
// again before it builds itself and shows it, so that the window and its frame fit the work
// area and what it draws is drawn at the window's own size. Without a frame it fits as ever.
TEST_F(GameTest, TheWindowAndTheFrameToldOnceItIsMadeFitTheWorkArea)
{
    WriteWindowedPlayer(profiles);
    struct Case {
        platform::Rect work;
        platform::WindowMetrics frame;
        int32_t clientW, clientH;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {1, 1, 19}, 989, 742},
        {{0, 0, 1280, 800}, {1, 1, 19}, 1032, 774},
        {{0, 0, 1920, 1080}, {1, 1, 19}, 1405, 1054},
        {{0, 0, 1280, 800}, {0, 0, 0}, 1060, 795},
        {{0, 30, 1280, 800}, {4, 4, 24}, 977, 733},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work.bottom);
        SCOPED_TRACE(c.frame.captionHeight);
        GameHarness h(data.Path(), profiles.Path());
        h.window.workArea = c.work;
        h.window.metrics = c.frame;
        h.window.frameOnceMade = true;
        ASSERT_TRUE(h.Start());
        ASSERT_FALSE(h.GetGame()->IsFullscreen());
        EXPECT_EQ(g_clientWidth, c.clientW);
        EXPECT_EQ(g_clientHeight, c.clientH);
        int32_t w = 0;
        int32_t hh = 0;
        h.window.GetClientSize(&w, &hh);
        EXPECT_EQ(w, c.clientW);
        EXPECT_EQ(hh, c.clientH);
        h.GetRenderer()->GetBackBufferSize(&w, &hh);
        EXPECT_EQ(w, c.clientW);
        EXPECT_EQ(hh, c.clientH);
        // The outer rectangle holds the frame: it all stands in the work area.
        EXPECT_EQ(h.window.y, c.work.top + 5);
        EXPECT_LE(h.window.y + h.window.outerH, c.work.bottom);
        EXPECT_GE(h.window.x, c.work.left);
        EXPECT_LE(h.window.x + h.window.outerW, c.work.right);
        EXPECT_TRUE(h.window.shown);
        EXPECT_EQ(h.Close(), 0);
    }
}

// A game that cannot show itself has failed: a script or launcher must not take it for played.
TEST_F(GameTest, NoWindowEndsTheProgramWithAFailingCode)
{
    GameHarness h(data.Path(), profiles.Path());
    h.window.refuseCreate = true;
    EXPECT_EQ(WinMain(1), kExitNoWindow);
    EXPECT_NE(kExitNoWindow, 0);
    EXPECT_FALSE(h.window.created);
}

TEST_F(GameTest, AMissingDarkPictureLeavesTheFadeLayerOutAndTheGameRuns)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer"), nullptr);
    h.StepFrames(3);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(GameTest, TimeStepStartsAtSixteenAndIsCappedAtOneHundred)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();

    h.Step(40);  // the first frame has no previous tick: 16 ms
    EXPECT_EQ(game->GetFrameMs(), 16u);
    EXPECT_NEAR(game->GetFrameFactor(), 0.963855f, 1e-5f);

    struct Case {
        uint32_t advance;
        uint32_t frameMs;
    };
    for (Case c : {Case{33, 33}, Case{0, 0}, Case{100, 100}, Case{250, 100}, Case{16, 16}}) {
        h.Step(c.advance);
        EXPECT_EQ(game->GetFrameMs(), c.frameMs) << c.advance;
    }
    h.Step(5000);
    EXPECT_NEAR(game->GetFrameFactor(), 6.024096f, 1e-5f);

    // A tick count that wraps gives the true interval; one that steps back is capped.
    h.clock.Set(0xFFFFFFF0u);
    h.Step(0);
    h.clock.Set(0x10u);
    h.Step(0);
    EXPECT_EQ(game->GetFrameMs(), 32u);
    h.clock.Set(0x08u);
    h.Step(0);
    EXPECT_EQ(game->GetFrameMs(), 100u);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(GameTest, OnlyTheLastQueuedActionRunsAndOnlyOnce)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    runs = 0;
    lastRun = 0;
    // Queued while the logos play, it waits for the first frame after them.
    h.GetGame()->QueueCallback(ActionA);
    h.GetGame()->QueueCallback(ActionB);
    h.StepFrames(20, 100);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(h.SkipLogos());
    h.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(lastRun, 2);
    h.StepFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(GameTest, NoFrameRunsWhileTheWindowIsInactive)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    h.Step(16);
    h.SetFocus(false);
    const uint32_t slept = h.clock.TotalSlept();
    h.StepFrames(5);
    EXPECT_EQ(h.clock.TotalSlept() - slept, 50u);
    runs = 0;
    h.GetGame()->QueueCallback(ActionA);
    h.StepFrames(2);
    EXPECT_EQ(runs, 0);

    h.SetFocus(true);
    h.Step(16);
    EXPECT_EQ(runs, 1);
    // The frames missed while inactive count as one capped step.
    EXPECT_EQ(h.GetGame()->GetFrameMs(), 100u);
    EXPECT_EQ(h.Close(), 0);
}

namespace {

// What a frame put on the screen: each draw's texture and corners.
std::vector<std::vector<float>> Drawn(const platform::HeadlessGraphics& graphics)
{
    std::vector<std::vector<float>> drawn;
    for (const platform::HeadlessGraphics::DrawCall& d : graphics.draws) {
        std::vector<float> call{static_cast<float>(d.texture), static_cast<float>(d.triangleCount)};
        for (const platform::Vertex& v : d.vertices) {
            call.insert(call.end(), {v.x, v.y, v.u, v.v, static_cast<float>(v.color)});
        }
        drawn.push_back(call);
    }
    return drawn;
}

}  // namespace

// Uncovered while it is not active, the window shows the picture the game stands at again:
// drawn as it was, without a step of the game, its cursor or its input.
TEST_F(GameTest, AnInactiveWindowUncoveredShowsItsLastPictureAgain)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    h.MovePointer(300, 200);
    h.StepFrames(3);
    h.SetFocus(false);
    h.graphics.ClearRecords();
    h.Step(16);
    // The message is taken before the frame: the last one drawn is the one before.
    ASSERT_EQ(h.graphics.presents, 0);
    h.SetFocus(true);
    h.Step(16);
    const std::vector<std::vector<float>> last = Drawn(h.graphics);
    ASSERT_FALSE(last.empty());
    h.SetFocus(false);
    h.Step(16);
    const uint32_t frameMs = h.GetGame()->GetFrameMs();
    runs = 0;
    h.GetGame()->QueueCallback(ActionA);
    h.MovePointer(600, 500);

    h.graphics.ClearRecords();
    h.StepFrames(3);
    EXPECT_EQ(h.graphics.presents, 0) << "nothing drawn while covered";
    // Uncovered twice before the loop looks: one picture.
    h.graphics.Expose();
    h.window.Post({platform::MessageKind::Repaint, 0});
    h.window.Post({platform::MessageKind::Repaint, 0});
    h.Step(16);
    EXPECT_EQ(h.graphics.presents, 1);
    EXPECT_EQ(Drawn(h.graphics), last);
    h.graphics.ClearRecords();
    h.StepFrames(3);
    EXPECT_EQ(h.graphics.presents, 0);
    // The game stood still through it all.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(h.GetGame()->GetFrameMs(), frameMs);

    h.SetFocus(true);
    h.Step(16);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(h.graphics.presents, 1);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(GameTest, APlayersDisplayFlagsChooseTheModeAndAreSavedAtExit)
{
    WriteWindowedPlayer(profiles);
    GameHarness h(data.Path(), profiles.Path());
    h.window.workArea = {0, 0, 1280, 1024};
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    EXPECT_FALSE(game->IsFullscreen());
    EXPECT_EQ(h.window.style, platform::WindowStyle::Captioned);
    // Windowed: the scale follows the client width.
    EXPECT_FLOAT_EQ(h.GetRenderer()->GetScale(), 1274.0f / 1024.0f);

    game->SetDisplayMode(true, false);
    EXPECT_EQ(h.Close(), 0);
    EXPECT_FALSE(h.graphics.HasDevice());

    // The saved player now plays full screen without widescreen.
    platform::Get().folders = &h.folders;
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(manager.GetCurrentProfile()->fullscreen, 1);
    EXPECT_EQ(manager.GetCurrentProfile()->widescreen, 0);
}

TEST_F(GameTest, TheChapterOfThePlayerPicksTheStoryEntry)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    ProfileManager* manager = game->GetProfileManager();
    ASSERT_TRUE(manager->CreateOrSelectProfile("Bea"));
    EXPECT_EQ(game->GetStoryIndex(), -1);

    manager->GetCurrentProfile()->SetChapter("Church");
    game->SelectStoryEntryForProfile();
    EXPECT_EQ(game->GetStoryIndex(), 3);
    manager->GetCurrentProfile()->SetChapter("church");
    game->SelectStoryEntryForProfile();
    EXPECT_EQ(game->GetStoryIndex(), -1);
    EXPECT_EQ(h.Close(), 0);
}

namespace {

// Notes, at every file the game moves into place, whether the graphics device still exists.
class OrderRecordingFiles : public platform::FileSystem {
public:
    explicit OrderRecordingFiles(platform::HeadlessGraphics* g) : graphics(g) {}
    bool Rename(const std::string& from, const std::string& to) override
    {
        saves.push_back({to.substr(to.find_last_of('/') + 1), graphics->HasDevice()});
        return platform::FileSystem::Rename(from, to);
    }
    struct Save {
        std::string file;
        bool deviceAlive;
    };
    platform::HeadlessGraphics* graphics;
    std::vector<Save> saves;
};

}  // namespace

TEST_F(GameTest, ShutdownSavesTheProfileThenTheListThenReleasesTheDevice)
{
    WriteWindowedPlayer(profiles);
    GameHarness h(data.Path(), profiles.Path());
    OrderRecordingFiles files(&h.graphics);
    files.SetBaseDir(data.Path());
    platform::Get().files = &files;
    ASSERT_TRUE(h.Start());
    h.StepFrames(2);
    EXPECT_EQ(h.Close(), 0);

    // The profile is written twice (on its own, then with the list), all before the
    // renderer goes; the profile manager is cleared last.
    const std::string profileFile = ProfileManager::GetProfileFileName("Ann") + ".upf";
    ASSERT_EQ(files.saves.size(), 3u);
    EXPECT_EQ(files.saves[0].file, profileFile);
    EXPECT_EQ(files.saves[1].file, profileFile);
    EXPECT_EQ(files.saves[2].file, "8013572.plf");
    for (const auto& save : files.saves) {
        EXPECT_TRUE(save.deviceAlive) << save.file;
    }
    EXPECT_FALSE(h.graphics.HasDevice());
    EXPECT_EQ(h.GetGame(), nullptr);
}

// Once the game has shut down, a scene or puzzle still asking through the seam reaches none
// of it: no save is written, no menu shown, no pointer or player handed out.
TEST_F(GameTest, AfterShutdownTheSeamReachesNothingOfTheGame)
{
    WriteWindowedPlayer(profiles);
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    h.StepFrames(2);
    ASSERT_NE(GetGameSeam().GetCurrentProfile(), nullptr);
    EXPECT_EQ(h.Close(), 0);

    const GameSeam& seam = GetGameSeam();
    EXPECT_FALSE(seam.SaveProgress());
    EXPECT_EQ(seam.ReturnToMainMenu(), -1);
    seam.SetCursorState("HAND");
    seam.SetCursorRotation(1.0f);
    EXPECT_STREQ(seam.GetCursorState(), "");
    EXPECT_EQ(seam.GetCurrentProfile(), nullptr);
    EXPECT_EQ(seam.GetChapter(), nullptr);
}

TEST_F(GameTest, ThePointerIsReadInLogicalPixelsEveryFrame)
{
    WriteWindowedPlayer(profiles);
    GameHarness h(data.Path(), profiles.Path());
    h.window.workArea = {0, 0, 1024, 738};
    h.window.metrics = {3, 3, 23};
    ASSERT_TRUE(h.Start());
    // A 938-pixel client: the scale is 938 / 1024.
    h.MovePointer(469, 352);
    h.Step(16);
    ASSERT_NE(h.GetGame()->GetMouse(), nullptr);
    EXPECT_EQ(h.GetGame()->GetMouse()->GetX(), 512);
    EXPECT_EQ(h.GetGame()->GetMouse()->GetY(), 384);
    EXPECT_EQ(h.Close(), 0);
}
