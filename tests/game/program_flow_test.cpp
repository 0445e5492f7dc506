#include <chrono>
#include <sstream>
#include <string>
#include <vector>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/video_layer.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/story_entry.h"
#include "scenes/hud/game_hud.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_file.h"
#include "tests/game/main_menu_fixture.h"
#include "tests/harness/game_harness.h"
#include "tests/support/fifo.h"
#include "tests/support/saved_progress.h"
#include "tests/support/shown_banners.h"
#include "tests/support/sound_assets.h"
#include "tests/support/stand_in_view.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

class ProgramFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint32_t> pixels(32 * 24, 0xFF202020u);
        for (const char* p : {"data/gfx/Common/Dark.jpg", "data/gfx/Common/logoBackground.jpg",
                              "data/gfx/Common/Logo.jpg", "data/gfx/Common/Intro.jpg"}) {
            ASSERT_TRUE(tools::WriteAsset(data / p, tools::EncodeJpeg(32, 24, pixels)));
        }
        WriteSound("data/sfx/Music/Logo.ogg", kLogoFrames);
        WriteSound("data/sfx/Music/Intro.ogg", kIntroFrames);
        WriteSound("data/sfx/Music/MainMenu.ogg", kMenuFrames);
    }

    // One second each, told apart by their lengths.
    static constexpr int kLogoFrames = 22050;
    static constexpr int kIntroFrames = 22051;
    static constexpr int kMenuFrames = 22052;

    void WriteSound(const char* rel, int frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(data / rel, static_cast<uint32_t>(frames)));
    }

    // The device buffer of the sound of that length, or null when none is loaded.
    static const platform::HeadlessSound::Buffer* BufferOf(GameHarness& h, int frames)
    {
        return h.sound.FindByFrames(static_cast<uint32_t>(frames));
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
};

// The alpha of the only live sprite of a layer.
uint32_t AlphaOf(Layer* layer)
{
    for (int32_t i = 0; i < layer->GetUsedSlots(); ++i) {
        const SpriteSlot* slot = layer->GetSlot(i);
        if (slot->id >= 0) {
            return layer->GetSpriteVertices(slot->id)[0].color >> 24;
        }
    }
    return 0xFFFFFFFFu;
}

}  // namespace

TEST_F(ProgramFlowTest, EachLogoFadesInHoldsAndFadesOut)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    ASSERT_NE(h.FindLayer("GAMEMAIN", "LogobackgroundLayer"), nullptr);
    Layer* first = h.FindLayer("GAMEMAIN", "LogoLayer1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "LogobackgroundLayer")->GetDepth(), 100);
    EXPECT_EQ(first->GetDepth(), 300);
    EXPECT_STREQ(game->GetCursorState(), "HIDDEN");

    // Ticks spent in each state at a frame factor of 1.
    int ticks[5] = {};
    int total = 0;
    while (!game->IsLogoSequenceOver() && total < 2000) {
        ++ticks[game->GetLogoState()];
        game->UpdateLogoSequence(1.0f);
        ++total;
        if (total == 50) {
            EXPECT_NEAR(AlphaOf(first), 127, 3);  // half way in
        }
    }
    // Float steps of 0.01 land within a tick of the round numbers.
    EXPECT_NEAR(ticks[1], 201, 1);
    EXPECT_NEAR(ticks[2], 201, 1);
    EXPECT_NEAR(ticks[3], 201, 1);
    EXPECT_NEAR(ticks[4], 201, 1);
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "LogoLayer1"), nullptr);
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "LogoLayer2"), nullptr);
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "LogobackgroundLayer"), nullptr);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, TheIntroMusicGoesWithTheFirstLogoAndTheLogoMusicWithTheSecond)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    ASSERT_NE(BufferOf(h, kIntroFrames), nullptr);
    ASSERT_NE(BufferOf(h, kLogoFrames), nullptr);
    EXPECT_EQ(BufferOf(h, kIntroFrames)->starts, 1);
    EXPECT_FALSE(BufferOf(h, kIntroFrames)->looping);
    EXPECT_EQ(BufferOf(h, kLogoFrames)->starts, 0);
    // Both are music.
    SoundManager* sounds = game->GetSoundManager();
    sounds->SetGroupVolume(3, 10);
    sounds->SetGroupVolume(1, 60);
    EXPECT_EQ(BufferOf(h, kLogoFrames)->volume,
              Sound::VolumeToHundredthsDb(0.6f * sounds->GetMasterVolume()));

    int ticks = 0;
    while (game->GetLogoState() < 3 && ticks < 1000) {
        game->UpdateLogoSequence(1.0f);
        ++ticks;
        EXPECT_EQ(BufferOf(h, kLogoFrames)->starts, game->GetLogoState() < 3 ? 0 : 1) << ticks;
    }
    EXPECT_EQ(BufferOf(h, kIntroFrames)->starts, 1);
    // Both go with the logos.
    while (!game->IsLogoSequenceOver() && ticks < 2000) {
        game->UpdateLogoSequence(1.0f);
        ++ticks;
    }
    EXPECT_EQ(BufferOf(h, kIntroFrames), nullptr);
    EXPECT_EQ(BufferOf(h, kLogoFrames), nullptr);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, WithoutTheLogoMusicTheFirstLogoIsSilentToo)
{
    std::filesystem::remove(data / "data/sfx/Music/Logo.ogg");
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_NE(BufferOf(h, kIntroFrames), nullptr);
    EXPECT_EQ(BufferOf(h, kIntroFrames)->starts, 0);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, TheFadeDarkensInTwentyTicksAndLightensInTen)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    SoundManager* sounds = game->GetSoundManager();
    Layer* dark = h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer");
    ASSERT_NE(dark, nullptr);

    EXPECT_EQ(game->UpdateTransition(1.0f), Game::kFadeIdle);
    sounds->SetMasterVolume(1.0f);
    EXPECT_EQ(game->StartTransition(), 0);
    EXPECT_STREQ(game->GetCursorState(), "HIDDEN");
    std::vector<int> states;
    float lowest = 1.0f;
    for (int i = 0; i < 40 && game->IsFadeActive(); ++i) {
        const float before = sounds->GetMasterVolume();
        const int previous = states.empty() ? Game::kFadeDarkening : states.back();
        states.push_back(game->UpdateTransition(1.0f));
        const float delta = sounds->GetMasterVolume() - before;
        lowest = std::min(lowest, sounds->GetMasterVolume());
        if (states.back() == Game::kFadeDark) {
            EXPECT_EQ(AlphaOf(dark), 255u);
        }
        // The sound falls by 0.01 a tick while it darkens, holds in the dark step and rises
        // by 0.015 a tick while it lightens; the end sets it to 1.
        SCOPED_TRACE(i);
        if (previous == Game::kFadeDarkening) {
            EXPECT_NEAR(delta, -0.01f, 1e-5f);
        } else if (previous == Game::kFadeDark) {
            EXPECT_EQ(delta, 0.0f);
        } else if (previous == Game::kFadeLightening) {
            EXPECT_NEAR(delta, 0.015f, 1e-5f);
        } else {
            EXPECT_EQ(sounds->GetMasterVolume(), 1.0f);
        }
    }
    ASSERT_GE(states.size(), 32u);
    // Each step returns the state it leaves the fade in: darkening (the step that reaches
    // full dark returns dark), lightening, done from the step that ends it and once more
    // from the step that finishes the fade.
    int darkening = 0, lightening = 0;
    for (int s : states) {
        darkening += s == Game::kFadeDarkening;
        lightening += s == Game::kFadeLightening;
    }
    EXPECT_EQ(std::count(states.begin(), states.end(), Game::kFadeDark), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), Game::kFadeDone), 2);
    EXPECT_NEAR(darkening, 19, 1);
    EXPECT_NEAR(lightening, 10, 1);
    EXPECT_NEAR(lowest, 0.8f, 0.011f);
    EXPECT_EQ(states.back(), Game::kFadeDone);
    EXPECT_FLOAT_EQ(sounds->GetMasterVolume(), 1.0f);
    EXPECT_EQ(dark->GetUsedSlots(), 0);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, InSoftwareModeTheFadeJumpsToDarkAndBack)
{
    GameHarness h(data.Path(), profiles.Path());
    h.graphics.refuseHardware = true;
    ASSERT_TRUE(h.Start());
    ASSERT_FALSE(h.GetRenderer()->IsHardware());
    // The fade is run by hand, so the logo screens need not be drawn first.
    Game* game = h.GetGame();
    Layer* dark = h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer");
    ASSERT_NE(dark, nullptr);
    game->StartTransition();
    EXPECT_EQ(game->UpdateTransition(1.0f), Game::kFadeDark);
    EXPECT_EQ(AlphaOf(dark), 255u);
    EXPECT_EQ(game->UpdateTransition(1.0f), Game::kFadeLightening);
    EXPECT_EQ(game->UpdateTransition(1.0f), Game::kFadeDone);
    EXPECT_EQ(AlphaOf(dark), 0u);
    EXPECT_EQ(game->UpdateTransition(1.0f), Game::kFadeDone);
    EXPECT_FALSE(game->IsFadeActive());
    EXPECT_EQ(dark->GetUsedSlots(), 0);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, MissingLogoPicturesKeepTheTimings)
{
    fixtures::TempDir empty;
    GameHarness h(empty.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "LogoLayer1"), nullptr);
    int frames = 0;
    while (!h.GetGame()->IsLogoSequenceOver() && frames < 1000) {
        h.Step(100);
        ++frames;
    }
    // Four runs of a little over 2 units of alpha at 0.06 a frame.
    EXPECT_NEAR(frames, 139, 2);
    EXPECT_EQ(h.Close(), 0);
}


TEST_F(ProgramFlowTest, TheIntroMoviePlaysAfterTheLogosThenTheMenuMusicStarts)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    ASSERT_TRUE(game->IsIntroRunning());
    VideoLayer* intro = h.GetRenderer()->FindVideoLayer("GAMEMAIN", "IntroMovieLayer");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetDepth(), 3000);
    // The start waited for the first picture.
    EXPECT_TRUE(intro->HasFirstFrame());

    // Two seconds of movie, then the intro ends by itself.
    for (int i = 0; i < 200 && game->IsIntroRunning(); ++i) {
        h.Step(16);
    }
    EXPECT_FALSE(game->IsIntroRunning());
    EXPECT_EQ(h.GetRenderer()->FindVideoLayer("GAMEMAIN", "IntroMovieLayer"), nullptr);
    EXPECT_FLOAT_EQ(game->GetSoundManager()->GetMasterVolume(), 0.0f);
    // The menu music loops, from silence that the menu raises.
    EXPECT_NE(game->GetMenuMusic(), 0);
    const platform::HeadlessSound::Buffer* music = BufferOf(h, kMenuFrames);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->playing);
    EXPECT_TRUE(music->looping);
    h.StepFrames(100, 16);
    EXPECT_TRUE(BufferOf(h, kMenuFrames)->playing);
    EXPECT_EQ(BufferOf(h, kMenuFrames)->starts, 1);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, SkippingTheIntroFadesItToSilenceAndDark)
{
    GameHarness h(data.Path(), profiles.Path());
    // A long intro, so that only the skip can end it.
    platform::HeadlessMovieSpec longIntro;
    longIntro.frameCount = 100000;
    h.movies.Add("./data/gfx/Videos/Intro.avi", longIntro);
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    ASSERT_TRUE(game->IsIntroRunning());
    Layer* dark = h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer");
    ASSERT_NE(dark, nullptr);

    SoundManager* sounds = game->GetSoundManager();
    sounds->SetMasterVolume(1.0f);
    game->StartIntroFadeOut();
    h.StepFrames(5, 100);  // a fade value of 0.3
    EXPECT_TRUE(game->IsIntroRunning());
    // The sound fades with the picture.
    const float f = game->GetFrameFactor();
    EXPECT_NEAR(sounds->GetMasterVolume(), 1.0f - 5 * 0.01f * f, 1e-4f);
    EXPECT_NEAR(AlphaOf(dark), 5 * 0.01f * f * 255, 1.0f);
    // A second skip adds a new dark sprite and starts the value from 0 again.
    game->StartIntroFadeOut();
    EXPECT_EQ(dark->GetUsedSlots(), 2);
    int frames = 0;
    while (game->IsIntroRunning() && frames < 100) {
        const float before = sounds->GetMasterVolume();
        h.Step(100);
        ++frames;
        if (game->IsIntroRunning()) {
            EXPECT_NEAR(sounds->GetMasterVolume(), std::max(0.0f, before - 0.01f * f), 1e-4f)
                << frames;
        }
    }
    // 1 / 0.06024 = 16.6: the value passes 1 on the 17th frame.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(dark->GetUsedSlots() - dark->GetRemovedSlots(), 0);
    EXPECT_EQ(h.Close(), 0);
}

// A movie that ends by itself while its skip fade darkens takes the dark sprite with it.
TEST_F(ProgramFlowTest, AnIntroEndingDuringItsSkipFadeLeavesNoDarkOverTheMenu)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    ASSERT_TRUE(game->IsIntroRunning());
    Layer* dark = h.FindLayer("GAMEMAIN", "TransitionBackgroundLayer");
    ASSERT_NE(dark, nullptr);
    // The two-second intro has run almost to its end.
    h.StepFrames(110, 16);
    ASSERT_TRUE(game->IsIntroRunning());
    game->StartIntroFadeOut();
    for (int i = 0; i < 200 && game->IsIntroRunning(); ++i) {
        h.Step(16);
    }
    ASSERT_FALSE(game->IsIntroRunning());
    EXPECT_EQ(dark->GetUsedSlots() - dark->GetRemovedSlots(), 0);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(ProgramFlowTest, TheSkipStoryButtonTakesTheMouseAndSkips)
{
    GameHarness h(data.Path(), profiles.Path());
    platform::HeadlessMovieSpec longIntro;
    longIntro.frameCount = 100000;
    h.movies.Add("./data/gfx/Videos/Intro.avi", longIntro);
    h.window.workArea = {0, 0, 1030, 800};
    h.window.metrics = {3, 3, 23};
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    ASSERT_NE(game->GetSkipCanvas(), nullptr);

    // Click the middle of "Skip Story" at (820, 20), 158 x 60: move, then press and release.
    h.MovePointer(899, 50);
    h.Step();
    h.SetButtons(platform::kMouseLeft);
    h.Step();
    h.SetButtons(0);
    for (int i = 0; i < 200 && game->IsIntroRunning(); ++i) {
        h.Step(100);
    }
    EXPECT_FALSE(game->IsIntroRunning());
    EXPECT_EQ(game->GetSkipCanvas(), nullptr);
    EXPECT_EQ(h.Close(), 0);
}

// The intro on a real streaming thread: the game thread takes its frames while it streams,
// and the intro ends by itself or is skipped with the thread running.
TEST_F(ProgramFlowTest, TheIntroStreamsOnAThreadOfItsOwnUntilItEndsOrIsSkipped)
{
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        GameHarness h(data.Path(), profiles.Path());
        platform::HeadlessMovieSpec intro;
        intro.threaded = true;
        intro.intervalMs = 5;
        // A quarter of a second, or longer than the test.
        intro.frameCount = skip ? 100000 : 50;
        h.movies.Add("./data/gfx/Videos/Intro.avi", intro);
        ASSERT_TRUE(h.Start());
        ASSERT_TRUE(h.SkipLogos());
        Game* game = h.GetGame();
        ASSERT_TRUE(game->IsIntroRunning());
        bool shown = false;
        bool skipped = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (game->IsIntroRunning() && std::chrono::steady_clock::now() < giveUp) {
            if (VideoLayer* layer = h.GetRenderer()->FindVideoLayer("GAMEMAIN", "IntroMovieLayer")) {
                shown = shown || layer->HasFirstFrame();
            }
            if (skip && shown && !skipped) {
                game->StartIntroFadeOut();
                skipped = true;
            }
            h.Step(16);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(game->IsIntroRunning());
        EXPECT_TRUE(shown);
        EXPECT_EQ(skipped, skip);
        EXPECT_EQ(h.GetRenderer()->FindVideoLayer("GAMEMAIN", "IntroMovieLayer"), nullptr);
        EXPECT_TRUE(h.movies.OpenMovies().empty());
        EXPECT_EQ(h.Close(), 0);
    }
}

TEST_F(ProgramFlowTest, FifosInPlaceOfThePlayerListAndALogoDoNotHangTheStart)
{
    const std::string logo = data / "data/gfx/Common/Logo.jpg";
    const std::string list = profiles / "appdata/Velmora/TAVEXO/Profiles/8013572.plf";
    std::filesystem::remove(logo);
    ASSERT_TRUE(fixtures::MakeFifo(logo));
    ASSERT_TRUE(fixtures::MakeFifo(list));
    GameHarness h(data.Path(), profiles.Path());
    bool started = false;
    bool logosEnded = false;
    EXPECT_TRUE(fixtures::FinishesWithin(std::chrono::seconds(10), [&] {
        started = h.Start();
        logosEnded = started && h.SkipLogos();
    }, {logo, list}));
    EXPECT_TRUE(started);
    EXPECT_TRUE(logosEnded);
    EXPECT_EQ(h.GetGame()->GetProfileManager()->GetProfileCount(), 0);
}

namespace {

// The story as the menu's "Start Game" runs it, on the menu's fixture: its first chapter names
// one view, which only the stand-ins a test registers make.
class StoryFlowTest : public menu_test::MainMenuFixture {
protected:
    void StartWith(const char* savedChapter)
    {
        SeedPlayers({"Ann"});
        StartToMenu();
        chapter = game->GetLevelManager();
        Profile* player = game->GetProfileManager()->GetCurrentProfile();
        player->SetChapter(savedChapter);
        game->SelectStoryEntryForProfile();
    }

    void StartGame() { Click(222, 108, 0); }

    // Frames until the condition holds; false if not within the limit.
    template <typename Condition>
    bool Until(Condition done, int limit = 400)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            harness->Step();
        }
        return done();
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    LevelManager* chapter = nullptr;
};

// A saved chapter whose file is missing, or a chapter that makes no level, does not leave the
// player on a black screen: the menu comes back with its music.
TEST_F(StoryFlowTest, AChapterThatCannotBePlayedLeadsBackToTheMenu)
{
    StartWith("LodgeUpper");
    ASSERT_EQ(game->GetStoryIndex(), 1);
    StartGame();
    // At the dark point the menu goes and, with nothing to load, comes back in the same frame.
    ASSERT_TRUE(Until([&] { return game->IsFadeActive(); }));
    ASSERT_TRUE(Until([&] { return !game->IsFadeActive(); }));
    EXPECT_FALSE(game->IsTransitionRequested());
    EXPECT_NE(Menu(), nullptr);
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_GT(game->GetMenuMusic(), 0);

    // The first chapter's one view has no class to make it: the loading ends on nothing.
    Player()->SetChapter("");
    game->SelectStoryEntryForProfile();
    harness->StepFrames(60);
    StartGame();
    ASSERT_TRUE(Until([&] { return Menu() == nullptr; }));
    ASSERT_TRUE(chapter->IsLoading());
    ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 200));
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
}

// After the last chapter the story is over: the menu, every lock box closed, and the profile's
// chapter cleared, so that "Start Game" begins a new game now and after a restart alike.
TEST_F(StoryFlowTest, TheEndOfTheLastChapterEndsTheStory)
{
    WritePlain("data/Chapters/AnnaTeddys.chp", "AnnaTeddys DUMMY StartView\n./data/levels/StartView.lvl\n");
    StartWith("AnnaTeddys");
    fixtures::StandInView::RegisterAll(chapter);
    ASSERT_EQ(game->GetStoryIndex(), 7);
    Player()->SetLockBoxFlag(0, 2);
    StartGame();
    ASSERT_TRUE(Until([&] { return chapter->GetCurrentLevel() != nullptr; }));
    EXPECT_STREQ(chapter->GetChapterName(), "AnnaTeddys");

    // Input reaches the view: the right button to the chapter only, keys too.
    auto* view = dynamic_cast<fixtures::StandInView*>(chapter->GetCurrentLevel());
    ASSERT_NE(view, nullptr);
    harness->SetButtons(platform::kMouseRight);
    harness->Step();
    harness->SetButtons(0);
    Tap(0x1F);
    harness->Step();
    EXPECT_EQ(view->rightButtons, 2);
    EXPECT_EQ(view->keys, 2);

    view->SetCompleted();
    ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 100));
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_EQ(game->GetStoryIndex(), -1);
    for (uint32_t i = 0; i < Profile::kLockBoxCount; ++i) {
        EXPECT_EQ(Player()->GetLockBoxFlags()[i], 1) << i;
    }
    EXPECT_STREQ(Player()->GetChapter(), "");
    EXPECT_LE(chapter->GetChapterMusic(), 0);
    EXPECT_GT(game->GetMenuMusic(), 0);
    Profile saved("Ann");
    ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
    EXPECT_STREQ(saved.GetChapter(), "");
    game->SelectStoryEntryForProfile();
    EXPECT_EQ(game->GetStoryIndex(), -1);

    harness->StepFrames(60);
    StartGame();
    ASSERT_TRUE(Until([&] { return chapter->IsLoading(); }));
    EXPECT_STREQ(chapter->GetChapterName(), "Garden");
    EXPECT_EQ(game->GetStoryIndex(), 0);
}

// Story entries of the other two kinds: a level file goes through the chapter's fade, and a
// level file that is left is remembered in the profile; a slideshow plays.
TEST_F(StoryFlowTest, LevelFileAndSlideshowEntriesPlayInTheirTurn)
{
    WritePlain("data/Chapters/AnnaTeddys.chp", "AnnaTeddys DUMMY StartView\n./data/levels/StartView.lvl\n");
    WritePlainBytes("data/levels/Epilogue.lvl", fixtures::SceneFileOfType(4));
    WritePlain("data/Cinematics/Closing.txt", "");
    StartWith("AnnaTeddys");
    fixtures::StandInView::RegisterAll(chapter);
    game->AddStoryEntry(kStoryLevelFile, "./data/levels/Epilogue.lvl");
    game->AddStoryEntry(kStorySlideshow, "./data/Cinematics/Closing.txt");
    StartGame();
    ASSERT_TRUE(Until([&] { return chapter->GetCurrentLevel() != nullptr; }));
    chapter->GetCurrentLevel()->SetCompleted();

    // The level file's view arrives through the chapter's own fade.
    ASSERT_TRUE(Until([&] { return chapter->IsFading(); }, 100));
    EXPECT_EQ(game->GetStoryIndex(), 8);
    ASSERT_TRUE(Until([&] {
        return chapter->GetCurrentLevel() &&
               std::string(chapter->GetCurrentLevel()->name) == "Epilogue";
    }, 100));
    EXPECT_EQ(chapter->GetLevelCount(), 1);
    chapter->GetCurrentLevel()->SetCompleted();

    ASSERT_TRUE(Until([&] { return game->GetStoryIndex() == 9; }, 100));
    EXPECT_STREQ(Player()->GetLastStoryLevel(), "./data/levels/Epilogue.lvl");
    EXPECT_FALSE(chapter->IsActive());
    // The empty show ends at once, and after it the story is over.
    ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 200));
    EXPECT_EQ(game->GetStoryIndex(), -1);
}

// The pause menu's "Quit to Main Menu" ends the chapter at once: its sounds, its rain and its
// levels go, the level codes and the place are saved, and storyIndex stays.
TEST_F(StoryFlowTest, QuitToMainMenuEndsTheChapterAtOnceAndKeepsThePlace)
{
    StartWith("");
    fixtures::StandInView::RegisterAll(chapter);
    StartGame();
    ASSERT_TRUE(Until([&] { return chapter->GetCurrentLevel() != nullptr; }));
    const int32_t rain = chapter->GetHud()->GetRainEmitter();
    ASSERT_NE(game->GetParticleSystem()->FindEmitter(rain), nullptr);
    Level::OnQuitToMainMenuButton();
    EXPECT_NE(Menu(), nullptr);
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_EQ(chapter->GetLevelCount(), 0);
    EXPECT_EQ(game->GetParticleSystem()->FindEmitter(rain), nullptr);
    EXPECT_EQ(game->GetStoryIndex(), 0);
    EXPECT_STREQ(Player()->GetLocation(), "StartView");
    EXPECT_FLOAT_EQ(game->GetSoundManager()->GetMasterVolume(), 0.0f);
}

// A chapter file that cannot be played, on "Start Game" of a player in the fifth chapter: the
// menu comes back and says why, standard error names the file and its fault, and the
// player's file stays as it was, so that the chapter resumes once the file is mended.
class DamagedChapterTest : public StoryFlowTest {
protected:
    void SetUp() override
    {
        WritePlain("data/Chapters/Church.chp", "Church DUMMY C3L1V1\n./data/levels/Church/C3L1V1.lvl\n");
        WritePlainBytes("data/levels/Church/C3L1V1.lvl", fixtures::SceneFileOfType(4));
        WritePlainBytes("data/levels/Cellar/C4L2V1.lvl", fixtures::SceneFileOfType(4));
        WritePlainBytes("data/levels/Cellar/Noise.lvl", Noise(600));
        SceneFile cut;
        cut.type = 4;
        cut.hotspots.resize(1);
        std::vector<uint8_t> cutBytes = EncodeSceneFile(cut);
        cutBytes.resize(cutBytes.size() - Hotspot::kFileBytes / 2);
        WritePlainBytes("data/levels/Cellar/Cut.lvl", cutBytes);
        WritePlainBytes("data/outside/C4L1V1.lvl", fixtures::SceneFileOfType(4));
    }

    void TearDown() override
    {
        std::filesystem::remove(*data / "data/Chapters/Cellar.chp");
        std::filesystem::remove(*data / "data/Chapters/Church.chp");
        StoryFlowTest::TearDown();
    }

    // Bytes no tool writes: no scene type, no chapter header.
    static std::vector<uint8_t> Noise(size_t count)
    {
        std::vector<uint8_t> bytes(count);
        uint32_t x = 0x9E3779B9u;
        for (uint8_t& b : bytes) {
            x = x * 1664525u + 1013904223u;
            b = static_cast<uint8_t>(x >> 24);
        }
        return bytes;
    }

    std::vector<uint8_t> PlayerFile()
    {
        std::vector<uint8_t> bytes;
        platform::FileSystem().ReadWholeFile(game->GetProfileManager()->GetFolder() + "/" +
                                                 ProfileManager::GetProfileFileName("Ann") + ".upf",
                                             &bytes);
        return bytes;
    }

    // The lines about data files; the small tree holds none of the display's pictures nor the
    // chapters' sounds, which are told as missing the first time they are asked for.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Velmora: ./data/gfx/", 0) != 0 &&
                line.rfind("Velmora: ./data/sfx/", 0) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // From "Start Game" until the menu is back and shown: what it says, its banners joined.
    std::string StartAndReadTheMenu()
    {
        StartGame();
        if (!Until([&] { return game->IsFadeActive(); }) ||
            !Until([&] { return !game->IsFadeActive() && Menu() && !chapter->IsActive(); }, 600) ||
            !Until([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 400)) {
            return "(the menu did not come back)";
        }
        harness->StepFrames(5);
        std::string told;
        for (const fixtures::ShownBanner& banner : fixtures::ShownBanners(Menu()->GetCanvas())) {
            told += banner.text;
        }
        // Gone before the next start.
        harness->StepFrames(700);
        return told;
    }
};

TEST_F(DamagedChapterTest, TheMenuSaysWhyAndThePlayersPlaceIsKept)
{
    const std::string chp = "Velmora: ./data/Chapters/Cellar.chp: ";
    const std::string damaged = "The chapter Cellar could not be started: its file is damaged";
    const std::string noScene =
        "The chapter Cellar could not be started: its first scene is missing or damaged";
    const std::vector<uint8_t> noise = Noise(22);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;  // empty with missing set: no file at all
        bool missing;
        std::vector<std::string> errors;
        std::string told;
    };
    auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    const Case cases[] = {
        {"missing", {}, true, {chp + "cannot be read"},
         "The chapter Cellar could not be started: its file is missing"},
        {"empty", {}, false, {chp + "is empty"}, damaged},
        {"random bytes", noise, false, {chp + "is not a chapter file"}, damaged},
        {"another chapter's name", text("Garden DUMMY C4L2V1\n./data/levels/Cellar/C4L2V1.lvl\n"),
         false, {chp + "names the chapter Garden, not Cellar"}, damaged},
        {"no first level", text("Cellar"), false, {chp + "names no first level"}, damaged},
        {"no paths", text("Cellar DUMMY C4L2V1\n"), false, {chp + "lists no level file"}, damaged},
        {"a path out of ./data/", text("Cellar DUMMY C4L1V1\n./data/../outside/C4L1V1.lvl\n"), false,
         {chp + "lists ./data/../outside/C4L1V1.lvl, which has a .. step; it is left out",
          chp + "lists no level file"},
         damaged},
        {"first level missing", text("Cellar DUMMY C4L1V1\n./data/levels/Cellar/C4L2V1.lvl\n"), false,
         {chp + "its first level C4L1V1 is made by none of its level files"}, noScene},
        {"first level random",
         text("Cellar DUMMY Noise\n./data/levels/Cellar/Noise.lvl\n./data/levels/Cellar/C4L2V1.lvl\n"),
         false,
         {"Velmora: ./data/levels/Cellar/Noise.lvl: is not a scene file",
          chp + "its first level Noise is made by none of its level files"},
         noScene},
        {"first level cut short",
         text("Cellar DUMMY Cut\n./data/levels/Cellar/Cut.lvl\n./data/levels/Cellar/C4L2V1.lvl\n"),
         false,
         {"Velmora: ./data/levels/Cellar/Cut.lvl: ends before all it announces; it is left out",
          chp + "its first level Cut is made by none of its level files"},
         noScene},
        {"every level random", text("Cellar DUMMY Noise\n./data/levels/Cellar/Noise.lvl\n"), false,
         {"Velmora: ./data/levels/Cellar/Noise.lvl: is not a scene file",
          chp + "its first level Noise is made by none of its level files"},
         noScene},
    };
    StartWith("Cellar");
    fixtures::StandInView::RegisterAll(chapter);
    Player()->SetLocation("C4L3V1", "C4L2V1");
    Player()->LogItemFound("Lantern");
    ASSERT_TRUE(game->SaveProgress());
    const std::vector<uint8_t> saved = PlayerFile();
    ASSERT_EQ(game->GetStoryIndex(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.missing) {
            std::filesystem::remove(*data / "data/Chapters/Cellar.chp");
        } else {
            WritePlainBytes("data/Chapters/Cellar.chp", c.file);
        }
        ::testing::internal::CaptureStderr();
        const std::string told = StartAndReadTheMenu();
        EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()), c.errors);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(PlayerFile(), saved);
        EXPECT_STREQ(Player()->GetChapter(), "Cellar");
        EXPECT_STREQ(Player()->GetLocation(), "C4L3V1");
        EXPECT_EQ(game->GetStoryIndex(), 4);
        EXPECT_EQ(chapter->GetLevelCount(), 0);
    }

    // Mended, the chapter resumes at the saved view.
    WritePlain("data/Chapters/Cellar.chp",
               "Cellar DUMMY C4L2V1\n./data/levels/Cellar/C4L2V1.lvl\n./data/levels/Cellar/C4L3V1.lvl\n");
    WritePlainBytes("data/levels/Cellar/C4L3V1.lvl", fixtures::SceneFileOfType(4));
    StartGame();
    ASSERT_TRUE(Until([&] { return chapter->GetCurrentLevel() != nullptr; }, 600));
    EXPECT_STREQ(chapter->GetCurrentLevel()->name, "C4L3V1");
}

// The chapter before ends and the next cannot start, refused by its file or after its loading:
// the player stays in the chapter played, nothing of it lost, on disk as in the game.
TEST_F(DamagedChapterTest, ANextChapterThatCannotStartLosesNothing)
{
    for (const char* next : {"", "Cellar DUMMY C4L1V1\n./data/levels/Cellar/C4L2V1.lvl\n"}) {
        SCOPED_TRACE(next);
        WritePlain("data/Chapters/Cellar.chp", next);
        StartWith("Church");
        fixtures::StandInView::RegisterAll(chapter);
        ASSERT_EQ(game->GetStoryIndex(), 3);
        StartGame();
        ASSERT_TRUE(Until([&] { return chapter->GetCurrentLevel() != nullptr; }, 600));
        Player()->LogItemFound("Candle");
        ASSERT_TRUE(game->SaveProgress());
        const size_t logged = Player()->GetProgressLog().size();
        ::testing::internal::CaptureStderr();
        chapter->GetCurrentLevel()->SetCompleted();
        ASSERT_TRUE(Until([&] { return Menu() != nullptr && !chapter->IsActive(); }, 600));
        ASSERT_TRUE(Until([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 400));
        harness->StepFrames(5);
        EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
        const std::vector<fixtures::ShownBanner> told = fixtures::ShownBanners(Menu()->GetCanvas());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text.rfind("The chapter Cellar could not be started: ", 0), 0u);
        EXPECT_EQ(game->GetStoryIndex(), 3);
        Profile onDisk("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &onDisk));
        for (const Profile* player : {const_cast<const Profile*>(Player()), const_cast<const Profile*>(&onDisk)}) {
            EXPECT_STREQ(player->GetChapter(), "Church");
            EXPECT_STREQ(player->GetLocation(), "C3L1V1");
            EXPECT_EQ(player->GetProgressLog().size(), logged);
        }
        harness->Close();
        harness.reset();
    }
}

}  // namespace
