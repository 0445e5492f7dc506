// A profiles folder that cannot be written: the player is told once per cause, in a banner
// of the screen shown, and plays on; the saved file stays as it was.
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/save_notice.h"
#include "puzzles/phone_puzzle.h"
#include "scenes/hud/game_hud.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/main_menu_fixture.h"
#include "tests/harness/banner_watch.h"
#include "tests/harness/game_harness.h"
#include "tests/support/refusing_files.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/shown_banners.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint8_t kScanB = 48;
constexpr uint8_t kScanO = 24;
constexpr uint8_t kScanEnter = 28;

using fixtures::ShownBanner;
using fixtures::ShownBanners;

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", "Garden", "C1L2V1"));
        fixtures::AddSampleMovies(harness->movies);
        refusing.SetBaseDir(fixtures::SampleTree());
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        watch = std::make_unique<BannerWatch>(*harness);
        ASSERT_TRUE(harness->SkipLogos());
        ASSERT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
        ASSERT_NE(game->GetMainMenu(), nullptr);
        folder = game->GetProfileManager()->GetFolder();
        saved = ReadPlayerFile();
        ASSERT_FALSE(saved.empty());
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
        // A test stopped by a failed assertion must not leave the capture running.
        if (capturing) {
            ErrorLines();
        }
    }

    void CaptureErrors()
    {
        ::testing::internal::CaptureStderr();
        capturing = true;
    }

    // What went to standard error since CaptureErrors, line by line.
    std::vector<std::string> ErrorLines()
    {
        capturing = false;
        std::vector<std::string> lines;
        std::istringstream in(::testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::vector<uint8_t> ReadPlayerFile()
    {
        std::vector<uint8_t> bytes;
        platform::FileSystem().ReadWholeFile(
            folder + "/" + ProfileManager::GetProfileFileName("Ann") + ".upf", &bytes);
        return bytes;
    }

    // "Start Game", the chapter's story skipped, until the saved view is shown.
    Level* StartAndArrive()
    {
        if (!harness->WaitForMenuUncovered() ||
            !harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0)) {
            return nullptr;
        }
        LevelManager* chapter = game->GetLevelManager();
        for (int frame = 0; frame < 4000; frame += 10) {
            if (!game->GetMainMenu() && !chapter->IsLoading() && !chapter->IsIntroPlaying() &&
                !chapter->IsFading() && chapter->GetCurrentLevel()) {
                return chapter->GetCurrentLevel();
            }
            if (!harness->ClickButton(game->GetSkipCanvas(), "Skip Story", 0) &&
                !harness->ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0)) {
                harness->StepFrames(10);
            }
        }
        return nullptr;
    }

    UICanvas* Display() { return game->GetLevelManager()->GetHud()->GetCanvas(); }

    bool Standing(UICanvas* canvas, const std::string& text)
    {
        const std::vector<ShownBanner> shown = ShownBanners(canvas);
        return !shown.empty() && shown[0].text == text && shown[0].alpha == 255;
    }

    static constexpr const char* kNotice = "Your progress could not be saved (Permission denied)";

    // With every save refused: the chapter started, the walk from the tool shed by the lawn and
    // the pond to the place given, until the failed save's notice stands there at full sight.
    void WalkToWithTheNoticeUp(const char* place)
    {
        platform::Get().files = &refusing;
        CaptureErrors();
        ASSERT_NE(StartAndArrive(), nullptr);
        for (const char* way : {"C1L3V1", "C1L4V1", place}) {
            ASSERT_TRUE(harness->TravelTo(way, 400)) << way;
        }
        ASSERT_TRUE(harness->StepUntil([&] { return Standing(Display(), kNotice); }, 600));
        watch->Look();
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    fixtures::RefusingFiles refusing;
    Game* game = nullptr;
    std::string folder;
    std::vector<uint8_t> saved;
    bool capturing = false;
    std::unique_ptr<BannerWatch> watch;
};

}  // namespace

TEST_F(SaveNoticeTest, AFailedSaveIsToldOncePerCauseAndPlayGoesOn)
{
    platform::Get().files = &refusing;
    CaptureErrors();

    // The chapter's loading saves first: its failure is told once the view is shown.
    Level* shown = StartAndArrive();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->name, "C1L2V1");
    harness->StepFrames(5);
    const std::vector<ShownBanner> told = ShownBanners(Display());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Your progress could not be saved (Permission denied)");
    EXPECT_EQ(told[0].alpha, 255);
    // It fades by itself.
    harness->StepFrames(700);
    EXPECT_TRUE(ShownBanners(Display()).empty());

    // The same cause again, at the quit to the menu: not told again, and the menu works.
    ASSERT_TRUE(harness->QuitToMainMenu());
    ASSERT_TRUE(harness->WaitForMenuUncovered());
    harness->StepFrames(5);
    EXPECT_TRUE(ShownBanners(game->GetMainMenu()->GetCanvas()).empty());

    // Another cause is told, at the next save.
    refusing.reason = ENOSPC;
    ASSERT_NE(StartAndArrive(), nullptr);
    harness->StepFrames(5);
    const std::vector<ShownBanner> second = ShownBanners(Display());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "Your progress could not be saved (No space left on device)");

    // The shutdown's saves fail for the same cause: nothing more is said.
    harness->Close();
    const std::vector<std::string> lines = ErrorLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Velmora: cannot save the progress in " + folder + ": Permission denied");
    EXPECT_EQ(lines[1], "Velmora: cannot save the progress in " + folder + ": No space left on device");
    EXPECT_GT(refusing.refused, 4);
    EXPECT_EQ(ReadPlayerFile(), saved);
}

// A save that fails on the way to the menu is told on the menu, once its cover has lifted.
TEST_F(SaveNoticeTest, AFailureAtTheQuitIsToldOnTheMenu)
{
    ASSERT_NE(StartAndArrive(), nullptr);
    harness->StepFrames(5);
    EXPECT_TRUE(ShownBanners(Display()).empty());
    const std::vector<uint8_t> lastSaved = ReadPlayerFile();

    platform::Get().files = &refusing;
    CaptureErrors();
    ASSERT_TRUE(harness->QuitToMainMenu());
    // Not under the cover that fades the menu in.
    EXPECT_TRUE(ShownBanners(game->GetMainMenu()->GetCanvas()).empty());
    ASSERT_TRUE(harness->WaitForMenuUncovered());
    harness->StepFrames(5);
    const std::vector<ShownBanner> told = ShownBanners(game->GetMainMenu()->GetCanvas());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Your progress could not be saved (Permission denied)");
    EXPECT_EQ(told[0].alpha, 255);
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ReadPlayerFile(), lastSaved);
}

// A save that fails as a new chapter loads is not told over the chapter's story movie, where
// it would be lost: it waits for the first view and is told there.
TEST_F(SaveNoticeTest, AFailureAsAChapterStartsWaitsForItsStoryToEnd)
{
    ASSERT_TRUE(harness->PutPlayerAtChapter("Garden"));
    platform::Get().files = &refusing;
    CaptureErrors();
    ASSERT_TRUE(harness->WaitForMenuUncovered());
    ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
    LevelManager* chapter = game->GetLevelManager();
    ASSERT_TRUE(harness->StepUntil([&] { return !game->GetMainMenu() && chapter->IsIntroPlaying(); },
                                   2000));
    // The story plays to its end, the display beneath it saying nothing all along.
    int storyFrames = 0;
    while (chapter->IsIntroPlaying() && storyFrames < 3000) {
        harness->Step();
        if (chapter->IsIntroPlaying()) {
            ++storyFrames;
            ASSERT_TRUE(ShownBanners(Display()).empty()) << "told over the story, frame " << storyFrames;
        }
    }
    ASSERT_GT(storyFrames, 60);
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !chapter->IsIntroPlaying() && !chapter->IsFading() && chapter->GetCurrentLevel(); },
        400));
    harness->StepFrames(5);
    const std::vector<ShownBanner> told = ShownBanners(Display());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Your progress could not be saved (Permission denied)");
    EXPECT_EQ(told[0].alpha, 255);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

namespace {

class TwoNoticesTest : public menu_test::MainMenuFixture {};

}  // namespace

// The chapter's loading saves in vain and then the chapter cannot start: both reach the menu
// in the same frame. They share the banner's one place, so each is shown alone and whole, in
// the order they happened, the second once the first has faded.
TEST_F(TwoNoticesTest, TwoMessagesWaitingAreShownOneAfterTheOther)
{
    SeedPlayers({"Ann"});
    StartToMenu();
    fixtures::RefusingFiles refusing;
    refusing.SetBaseDir(data->Path());
    platform::Get().files = &refusing;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness->StepUntil([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 300));
    Click(222, 108, 0);
    ASSERT_TRUE(harness->StepUntil([&] { return Menu() == nullptr; }, 400));
    ASSERT_TRUE(harness->StepUntil([&] { return Menu() != nullptr; }, 600));

    BannerWatch watch(*harness);
    watch.Frames(4000);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(watch.read, (std::vector<std::string>{
                        "Your progress could not be saved (Permission denied)",
                        "The chapter Garden could not be started: its first scene is missing or damaged"}));
    // The shutdown saves while the refusing files are still in use.
    harness->Close();
}

// The case once met on the real game, frame by frame: a new player made where nothing can be
// saved is told so on the menu, which the player reads for six seconds and more; "Start Game"
// loads the Garden, whose title card ends by itself just before "Skip Story" is clicked. The
// notice, carried from the menu past the loading screen and the card, comes back on the first
// view for its whole time, not for the little it had left on the menu.
TEST_F(SaveNoticeTest, ANoticeCarriedFromTheMenuPastTheTitleCardShowsForItsWholeTime)
{
    platform::Get().files = &refusing;
    CaptureErrors();
    MainMenu* menu = game->GetMainMenu();
    ASSERT_TRUE(harness->StepUntil([&] { return menu->GetCoverAlpha() <= 0.0f; }, 300));
    ASSERT_TRUE(harness->ClickButton(menu->GetCanvas(), "Change Player"));
    ASSERT_TRUE(harness->ClickButton(menu->GetCanvas(), "New"));
    for (uint8_t key : {kScanB, kScanO, kScanEnter}) {
        harness->SetKey(key, true);
        watch->Frames(1);
        harness->SetKey(key, false);
        watch->Frames(1);
    }
    ASSERT_TRUE(watch->Until([&] { return Standing(menu->GetCanvas(), kNotice); }, 60));
    watch->Frames(400);
    ASSERT_TRUE(Standing(menu->GetCanvas(), kNotice));

    ASSERT_TRUE(harness->ClickButton(menu->GetCanvas(), "Start Game", 0));
    LevelManager* chapter = game->GetLevelManager();
    ASSERT_TRUE(harness->StepUntil([&] { return !game->GetMainMenu() && chapter->IsIntroPlaying(); },
                                   2000));
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsIntroPlaying(); }, 2000));
    // Where "Skip Story" stood.
    harness->ClickAt(899.0f, 50.0f);
    int full = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        harness->Step();
        const std::vector<DrawnBanner> drawn = watch->Look();
        full += !drawn.empty() && drawn[0].text == kNotice && drawn[0].alpha == 255 ? 1 : 0;
    }
    // About nine seconds at full sight, its whole time.
    EXPECT_GT(full, 540);
    EXPECT_EQ(watch->read, (std::vector<std::string>{kNotice}));
    EXPECT_EQ(watch->overlaps, 0);
}

// A quote answering the player's own misses takes the banner's place at once; the notice it
// covers comes back after it, and two banners are never drawn over each other.
TEST_F(SaveNoticeTest, AQuoteTakesTheBannersPlaceAndTheNoticeComesBackAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(WalkToWithTheNoticeUp("PondShed"));
    // Three quick misses on the floor of the shed, where no object lies.
    for (int miss = 0; miss < 3; ++miss) {
        harness->ClickAt(512.0f, 560.0f);
        watch->Look();
    }
    watch->Frames(2000);
    const std::vector<std::string>& read = watch->read;
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], kNotice);
    EXPECT_NE(read[1], kNotice);
    EXPECT_EQ(read[2], kNotice);
    EXPECT_TRUE(ShownBanners(Display()).empty());
}

// A puzzle's own banner, come while a notice shows, stands alone: the notice makes way, and
// once the puzzle's banner has been read a few seconds it takes its place again for its whole
// time, the puzzle's banner held back until the notice has gone.
TEST_F(SaveNoticeTest, APuzzlesBannerTakesThePlaceAndTheNoticeComesBackAfterAWhile)
{
    ASSERT_NO_FATAL_FAILURE(WalkToWithTheNoticeUp("C1L6V2"));
    ASSERT_TRUE(harness->TravelTo("Phone_Puzzle", 400));
    watch->Frames(1000);
    const std::vector<std::string>& read = watch->read;
    EXPECT_EQ(read, (std::vector<std::string>{kNotice, Phone_Puzzle::kEntryText, kNotice,
                                              Phone_Puzzle::kEntryText}));
    EXPECT_EQ(watch->overlaps, 0);
    const std::vector<DrawnBanner> now = watch->Look();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].text, Phone_Puzzle::kEntryText);
    EXPECT_EQ(now[0].alpha, 255);
}

// What the system says of a failed save or delete may run past the screen's width and hold
// characters the font lacks. On the menu and on a view alike, the banner is wrapped onto the
// screen, each letter within it and over the banner's background, and reads whole, a '/' as a
// '-'; standard error has the system's own words.
TEST_F(SaveNoticeTest, ALongReasonIsShownWholeOnTheScreen)
{
    auto refusedDelete = [](const std::string& name) {
        return name + " could not be deleted (Input/output error), and the saved list of players "
                      "lacks " + name + " until the next save (Read-only file system)";
    };
    const std::string failedSave = "Your progress could not be saved (Input/output error)";
    auto expectOnScreen = [&](const std::string& posted) {
        SCOPED_TRACE(posted);
        std::string shown = posted;
        std::replace(shown.begin(), shown.end(), '/', '-');
        ASSERT_TRUE(watch->Until([&] { return !watch->read.empty(); }, 600));
        EXPECT_EQ(watch->read, std::vector<std::string>{shown});
        const std::vector<DrawnBanner> drawn = watch->Look();
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_FALSE(drawn[0].letters.empty());
        ASSERT_GE(drawn[0].background.id, 0);
        for (const DrawnSprite& letter : drawn[0].letters) {
            EXPECT_GE(letter.x0, 0.0f);
            EXPECT_LE(letter.x1, 1024.0f);
            EXPECT_LE(letter.y1, drawn[0].background.y1);
        }
        EXPECT_TRUE(watch->UntilGone());
        watch->read.clear();
    };

    ASSERT_TRUE(harness->WaitForMenuUncovered());
    game->PostNoticeOnce(refusedDelete("Ann"));
    expectOnScreen(refusedDelete("Ann"));

    platform::Get().files = &refusing;
    refusing.reason = EIO;
    CaptureErrors();
    ASSERT_NE(StartAndArrive(), nullptr);
    expectOnScreen(failedSave);
    game->PostNoticeOnce(refusedDelete("Bob"));
    expectOnScreen(refusedDelete("Bob"));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Velmora: cannot save the progress in " +
                                                     folder + ": Input/output error"});
}

// A banner on the menu lies on a background, as one on a view does: at the first start and
// back from a chapter, whose display stays hidden beneath, the whole time it is drawn, at the
// alpha of its letters, behind every letter of each of its lines, over the menu's title art.
TEST_F(SaveNoticeTest, ABannerOnTheMenuIsDrawnOverItsBackground)
{
    auto expectBackground = [&](const std::string& name) {
        game->PostNoticeOnce(name + " could not be deleted (Input/output error), and the saved list "
                                    "of players lacks " + name + " until the next save (Read-only "
                                    "file system)");
        const std::vector<DrawnSprite> titles =
            DrawnSprites(harness->GetRenderer(), "MAINMENU", "MainMenuTitle");
        ASSERT_EQ(titles.size(), 1u);
        const int32_t titleDepth = titles[0].depth;
        int framesDrawn = 0;
        int quiet = 0;
        for (int frame = 0; frame < 2000 && quiet < 60; ++frame) {
            harness->Step();
            const std::vector<DrawnBanner> drawn = watch->Look();
            quiet = drawn.empty() ? quiet + 1 : 0;
            if (drawn.empty()) {
                continue;
            }
            ASSERT_EQ(drawn.size(), 1u);
            const DrawnBanner& banner = drawn[0];
            ASSERT_GE(banner.background.id, 0) << "frame " << frame;
            const DrawnSprite& background = banner.background;
            ASSERT_EQ(background.alpha, banner.alpha) << "frame " << frame;
            ASSERT_GT(background.depth, titleDepth);
            float lastLine = -1.0f;
            int lines = 0;
            for (const DrawnSprite& letter : banner.letters) {
                ASSERT_EQ(letter.alpha, background.alpha);
                ASSERT_LT(background.depth, letter.depth);
                ASSERT_LE(background.x0, letter.x0);
                ASSERT_GE(background.x1, letter.x1);
                ASSERT_LE(background.y0, letter.y0);
                ASSERT_GE(background.y1, letter.y1) << "line " << lines;
                if (letter.y0 != lastLine) {
                    lastLine = letter.y0;
                    ++lines;
                }
            }
            ASSERT_EQ(lines, 2);
            ++framesDrawn;
        }
        EXPECT_GT(framesDrawn, 300);
        EXPECT_EQ(quiet, 60);
    };

    ASSERT_TRUE(harness->WaitForMenuUncovered());
    {
        SCOPED_TRACE("at the first start");
        expectBackground("Ann");
    }
    ASSERT_NE(StartAndArrive(), nullptr);
    ASSERT_TRUE(harness->QuitToMainMenu());
    ASSERT_TRUE(harness->WaitForMenuUncovered());
    ASSERT_NE(game->GetLevelManager(), nullptr);
    {
        SCOPED_TRACE("back from a chapter");
        expectBackground("Bob");
    }
}

// A message that comes again while its cause lasts, posted twice before the first is shown: the
// player reads it once then, and once more at most after that.
TEST(SaveNoticeQueueTest, AMessageComingAgainBeforeItIsShownWaitsOnce)
{
    const std::string held = ProfileManager::kHeldNotice;
    SaveNotice notice;
    notice.PostTwice(held, false);
    notice.PostTwice(held, false);
    EXPECT_EQ(notice.TakePending(), held);
    EXPECT_FALSE(notice.IsPending());
    notice.PostTwice(held, false);
    EXPECT_EQ(notice.TakePending(), held);
    notice.PostTwice(held, false);
    EXPECT_FALSE(notice.IsPending());
}
