/*
 * Drives the main menu of a whole headless game and checks its layers, pages, animation, buttons
 * and what it leaves in the player's file. One fixture opens with the menu already showing; the
 * other only writes the player, so a test can choose the display or alter files before starting
 * the game itself. Input goes through the harness as pointer and button states followed by frames,
 * while some tests call the menu's handlers or its update directly. A display change or a started
 * chapter replaces the menu object, so a menu or layer pointer taken earlier must be fetched again
 * afterwards.
 */
#include "game/main_menu.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/video_layer.h"
#include "game/profile.h"
#include "tests/game/main_menu_fixture.h"
#include "tests/support/saved_progress.h"
#include "tests/support/shown_banners.h"

namespace {

using menu_test::MainMenuFixture;

// Vertex 0 is the sprite's upper left corner and vertex 4 its lower right one. Stored positions
// carry half a pixel extra, taken off here so that the tests can compare whole logical
// coordinates: a stored 0.5 reads as 0.
float Left(Layer* layer, int32_t sprite) { return layer->GetSpriteVertices(sprite)[0].x - 0.5f; }
float Top(Layer* layer, int32_t sprite) { return layer->GetSpriteVertices(sprite)[0].y - 0.5f; }
float Right(Layer* layer, int32_t sprite) { return layer->GetSpriteVertices(sprite)[4].x - 0.5f; }
float Bottom(Layer* layer, int32_t sprite) { return layer->GetSpriteVertices(sprite)[4].y - 0.5f; }

class MainMenuTest : public MainMenuFixture {
protected:
    void SetUp() override
    {
        // The player must be on disk before the game starts, because the game opens with the
        // profile list it finds then.
        SeedPlayers({"Ann"});
        StartToMenu();
    }
};

// Started without a menu: each test picks the display first.
class MainMenuDisplayTest : public MainMenuFixture {
protected:
    // Writes only the player. The tests call StartToMenu themselves, and may do so several times
    // on the same profile folder as long as they close and drop the harness in between.
    void SetUp() override { SeedPlayers({"Ann"}); }
};

}  // namespace

TEST_F(MainMenuTest, BuildsItsLayersAtTheirDepthsAndOpensOnTheMainPage)
{
    // The layers are looked up by name, so this table fixes both names and depths. The canvas
    // takes 300 for its sprites and 302 for its labels, which leaves 301 for the message layer
    // between them.
    const struct {
        const char* name;
        int32_t depth;
    } kLayers[] = {{"MainMenuFogGreen", 100}, {"TheoraVideoLayer", 101}, {"MainMenuBGAnim", 102},
                   {"MainMenuBoat", 104},     {"MainMenuButtons", 105},  {"MainMenuTitle", 105},
                   {"CreditsLayer", 290},     {"CanvasLayer_MainMenuCanvas", 300},
                   {"UIMessageLayer", 301},   {"CanvasFontLayer_MainMenuCanvas", 302},
                   {"MainMenuBigFont", 500},  {"MainMenuTransitionCover", 1000}};
    for (const auto& l : kLayers) {
        SCOPED_TRACE(l.name);
        Layer* layer = MenuLayer(l.name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDepth(), l.depth);
    }
    VideoLayer* water = GetRenderer()->FindVideoLayer("MAINMENU", "TheoraVideoLayer");
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->IsLooping());
    // The main page adds its sprite to the one the constructor made.
    EXPECT_EQ(LiveSprites(MenuLayer("MainMenuButtons")), 2);
    // The credits layer exists from the start but stays empty until the credits are opened.
    EXPECT_EQ(LiveSprites(MenuLayer("CreditsLayer")), 0);
    EXPECT_EQ(ButtonLabels(),
              (std::vector<std::string>{"Start Game", "Options", "Exit", "Change Player"}));

    FontLayer* big = MenuFont("MainMenuBigFont");
    // The x that centres the name on 225: a width of 60 would give 195. HasText compares positions
    // with ==, so this has to round the same way as the menu does.
    const float x = static_cast<float>(225 - big->GetTextWidth("Ann") / 2);
    EXPECT_TRUE(HasText(big, "Ann", x, 580.0f));
}

// Ticks 1 to 100 each raise the volume by about 0.01. On tick 101 the cover layer is removed and
// the volume must equal 1.0f exactly, not merely the sum of a hundred rounded steps.
TEST_F(MainMenuTest, TheCoverFadeBringsTheMasterVolumeToExactlyOneOnTick101)
{
    // A new menu, as the Game makes it after the intro: the music starts at volume 0.
    game->RebuildAfterDisplayChange();
    SoundManager* sounds = game->GetSoundManager();
    sounds->SetMasterVolume(0.0f);
    // Fetched only after the rebuild, which replaces the menu; a pointer taken before it would be
    // stale.
    MainMenu* menu = Menu();
    ASSERT_NE(MenuLayer("MainMenuTransitionCover"), nullptr);
    EXPECT_FLOAT_EQ(menu->GetCoverAlpha(), 1.0f);

    // 0 means the cover is still there. The loop runs on to tick 120 so that the volume is also
    // seen to rest at 1 after the fade.
    int goneOnTick = 0;
    for (int tick = 1; tick <= 120; ++tick) {
        const float before = sounds->GetMasterVolume();
        menu->Update(1.0f);
        if (!goneOnTick && MenuLayer("MainMenuTransitionCover") == nullptr) {
            goneOnTick = tick;
            EXPECT_EQ(sounds->GetMasterVolume(), 1.0f);
            EXPECT_EQ(menu->GetCoverAlpha(), 0.0f);
        } else if (!goneOnTick) {
            EXPECT_NEAR(sounds->GetMasterVolume() - before, 0.01f, 1e-5f);
        } else {
            EXPECT_EQ(sounds->GetMasterVolume(), 1.0f);
        }
    }
    EXPECT_EQ(goneOnTick, 101);
}

TEST_F(MainMenuTest, OptionsOfferTheTwoOtherDisplayModes)
{
    // Each row gives the current mode and the labels of the two buttons that lead to the other two
    // modes. Widescreen is paired only with fullscreen, so there are three modes and not four.
    const struct {
        bool fullscreen;
        bool widescreen;
        const char* first;
        const char* second;
    } kCases[] = {
        {true, true, "Fullscreen ON Widescreen OFF", "Windowed Mode"},
        {true, false, "Fullscreen ON Widescreen ON", "Windowed Mode"},
        {false, false, "Fullscreen ON Widescreen ON", "Fullscreen ON Widescreen OFF"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.first + std::string(" / ") + c.second);
        game->SetDisplayMode(c.fullscreen, c.widescreen);
        // Going through the main page first makes each pass open the options page anew, with
        // labels that fit the mode just set.
        Menu()->ShowMainPage();
        Menu()->ShowOptions();
        harness->Step();
        EXPECT_TRUE(Menu()->IsOptionsOpen());
        // The six empty labels are the minus and plus buttons of the three volume rows. Their
        // signs are texts of the big font, checked below, so the canvas's own font has no label
        // for them.
        EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"", "", "", "", "", "", c.first,
                                                            c.second, "View Credits", "Close"}));
        EXPECT_EQ(MenuLayer("MainMenuButtons"), nullptr);
    }
    // The volume rows, drawn by the options page.
    FontLayer* big = MenuFont("MainMenuBigFont");
    EXPECT_TRUE(HasText(big, "Music Volume", 280.0f, 285.0f));
    EXPECT_TRUE(HasText(big, "Effects Volume", 280.0f, 345.0f));
    EXPECT_TRUE(HasText(big, "Voice Volume", 280.0f, 405.0f));
    // The rows start at y 280, 340 and 400. The signs stand at the row's top and the captions 5
    // lower, so the minus at 400 belongs to the voice row and the plus at 340 to the effects row.
    EXPECT_TRUE(HasText(big, "-", 643.0f, 400.0f));
    EXPECT_TRUE(HasText(big, "+", 707.0f, 340.0f));
}

TEST_F(MainMenuTest, VolumeButtonsStayWithinZeroToHundredAndRewriteTheProfile)
{
    SoundManager* sounds = game->GetSoundManager();
    // Clicks are written as the button's upper left corner plus half its size: 100 + 122 and 173 +
    // 30 hit the middle of a 244 x 60 button.
    Click(100 + 122, 173 + 30);  // "Options"
    ASSERT_TRUE(Menu()->IsOptionsOpen());

    // Music "+" at 100 stays 100, clicked through the canvas.
    sounds->SetGroupVolume(1, 100);
    // Groups 1, 3 and 4 are music, effects and voice. Three different values make a mix-up between
    // them show in the profile.
    sounds->SetGroupVolume(3, 40);
    sounds->SetGroupVolume(4, 60);
    Click(690 + 30, 280 + 30);
    EXPECT_EQ(sounds->GetGroupVolume(1), 100);
    uint32_t music = 0, effects = 0, voice = 0;
    Profile* profile = game->GetProfileManager()->GetCurrentProfile();
    // Only the music button was clicked, and its volume did not even change, yet effects and voice
    // must read 40 and 60: one click writes all three group volumes to the profile.
    profile->GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 100u);
    EXPECT_EQ(effects, 40u);
    EXPECT_EQ(voice, 60u);
    EXPECT_TRUE(HasText(MenuFont("MainMenuBigFont"), "100", 555.0f, 285.0f));

    // A button moves its group by 5 and stops at the limits: 50 down gives 45, 3 down gives 0 and
    // not -2, 97 up gives 100 and not 102. The handlers are plain functions without arguments, so
    // they can be called here without a click.
    const struct {
        void (*button)();
        int32_t group;
        int32_t start;
        int32_t expected;
    } kCases[] = {
        {MainMenu::OnEffectsDownButton, 3, 0, 0},   {MainMenu::OnEffectsDownButton, 3, 3, 0},
        {MainMenu::OnVoiceUpButton, 4, 97, 100},    {MainMenu::OnVoiceDownButton, 4, 50, 45},
        {MainMenu::OnMusicDownButton, 1, 100, 95},  {MainMenu::OnMusicUpButton, 1, 0, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " from " << c.start);
        sounds->SetGroupVolume(c.group, c.start);
        c.button();
        EXPECT_EQ(sounds->GetGroupVolume(c.group), c.expected);
        profile->GetVolumes(&music, &effects, &voice);
        const uint32_t stored = c.group == 1 ? music : c.group == 3 ? effects : voice;
        EXPECT_EQ(stored, static_cast<uint32_t>(c.expected));
    }
}

TEST_F(MainMenuTest, TheBoatBobsAndTheFogWrapsOnlyBelowMinus1024)
{
    MainMenu* menu = Menu();
    Layer* boat = MenuLayer("MainMenuBoat");
    Layer* fog = MenuLayer("MainMenuBGAnim");
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(fog, nullptr);

    // Half a swing: at phase pi/2 the boat hangs 50 pixels below its rest place.
    menu->Update(static_cast<float>((M_PI / 2 - menu->GetBoatPhase()) / 0.02));
    // The phase grows by 0.02 a tick, so the single update above was given the exact number of
    // ticks still missing; from phase 0 that would be about 78.5.
    EXPECT_NEAR(menu->GetBoatPhase(), M_PI / 2, 1e-4);
    const int32_t b = menu->GetBoatSprite();
    EXPECT_NEAR(Left(boat, b), 0.0f, 1e-3f);
    EXPECT_NEAR(Top(boat, b), 50.0f, 1e-3f);
    EXPECT_NEAR(Right(boat, b), 1024.0f, 1e-3f);
    // The boat sprite covers the full 1024 x 768 screen and moves as a whole, so its lower edge is
    // at 768 + 50.
    EXPECT_NEAR(Bottom(boat, b), 818.0f, 1e-3f);
    // The picture is cut by a hundredth at its top and left edges.
    const SpriteVertex* bv = boat->GetSpriteVertices(b);
    EXPECT_FLOAT_EQ(bv[0].u, 0.01f * boat->GetUScale());
    EXPECT_FLOAT_EQ(bv[0].v, 0.01f * boat->GetVScale());
    EXPECT_FLOAT_EQ(bv[4].u, 1.0f * boat->GetUScale());
    EXPECT_FLOAT_EQ(bv[4].v, 1.0f * boat->GetVScale());

    // The fog is two sprites, each 1024 wide, placed next to each other from one shared offset.
    const int32_t leftHalf = menu->GetFogSprite(0);
    const int32_t rightHalf = menu->GetFogSprite(1);
    // Exactly -1024 does not wrap; the right half then fills the screen.
    menu->SetFogOffset(-1022.5f);
    menu->Update(1.0f);
    // The fog moves 1.5 to the left a tick: -1022.5 - 1.5 = -1024. These values are exact in a
    // float, which is why plain equality works here and below.
    EXPECT_EQ(menu->GetFogOffset(), -1024.0f);
    EXPECT_EQ(Left(fog, leftHalf), -1024.0f);
    EXPECT_EQ(Right(fog, leftHalf), 0.0f);
    EXPECT_EQ(Left(fog, rightHalf), 0.0f);
    EXPECT_EQ(Right(fog, rightHalf), 1024.0f);
    // Just below it the offset jumps to 1024 once the sprites are placed.
    menu->Update(1.0f);
    EXPECT_EQ(menu->GetFogOffset(), 1024.0f);
    // The offset reached -1025.5, and the sprites were placed from that before it was set to 1024.
    // The right half therefore stands at -1.5, although the offset already reads 1024.
    EXPECT_EQ(Left(fog, rightHalf), -1025.5f + 1024.0f);
    // Above 0 the right half trails on the left, so no seam shows.
    menu->Update(1.0f);
    EXPECT_EQ(menu->GetFogOffset(), 1022.5f);
    EXPECT_EQ(Left(fog, leftHalf), 1022.5f);
    // From 1024 the offset went to 1022.5, and the right half is now placed at offset - 1024 =
    // -1.5, where it also stood one tick earlier. The jump of the offset is thus not visible on
    // screen.
    EXPECT_EQ(Left(fog, rightHalf), -1.5f);
    EXPECT_EQ(Right(fog, rightHalf), 1022.5f);
    const SpriteVertex* v = fog->GetSpriteVertices(rightHalf);
    // The right sprite begins at the middle of the picture, so the two sprites show its two
    // halves.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f * fog->GetUScale());
}

TEST_F(MainMenuTest, CreditsCoverTheMenuAndCloseReturnsToTheMainPage)
{
    Click(100 + 122, 173 + 30);  // "Options"
    Click(362 + 150, 560 + 30);  // "View Credits"
    EXPECT_FALSE(Menu()->IsOptionsOpen());
    EXPECT_EQ(LiveSprites(MenuLayer("CreditsLayer")), 1);
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"Close"}));
    // Neither the greeting nor the volume rows may be left standing under the credits.
    EXPECT_EQ(Texts(MenuFont("MainMenuBigFont")).size(), 0u);
    Click(420 + 79, 693 + 30);  // "Close"
    EXPECT_EQ(LiveSprites(MenuLayer("CreditsLayer")), 0);
    // One sprite and not the two of a fresh menu: opening the options removed this layer together
    // with the constructor's sprite, and the returning main page adds only its own.
    EXPECT_EQ(LiveSprites(MenuLayer("MainMenuButtons")), 1);
    EXPECT_EQ(ButtonLabels().front(), "Start Game");
}

TEST_F(MainMenuTest, ChoosingWindowedModeRebuildsTheMenuOnItsMainPage)
{
    ASSERT_TRUE(game->IsFullscreen());
    harness->StepFrames(120);  // the first cover fade is over
    // The old cover has to be gone here; otherwise finding a cover at the end would not prove that
    // a new menu was made.
    ASSERT_EQ(MenuLayer("MainMenuTransitionCover"), nullptr);
    Click(100 + 122, 173 + 30);  // "Options"
    Click(362 + 150, 510 + 30);  // "Windowed Mode"

    EXPECT_FALSE(game->IsFullscreen());
    EXPECT_FALSE(game->IsWidescreen());
    EXPECT_FALSE(GetRenderer()->IsFullscreen());
    // The choice is also kept in the player's profile, not only in the running game.
    EXPECT_EQ(game->GetProfileManager()->GetCurrentProfile()->fullscreen, 0);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(Menu()->IsOptionsOpen());
    EXPECT_EQ(ButtonLabels().front(), "Start Game");
    // The new menu's cover fades in again.
    EXPECT_NE(MenuLayer("MainMenuTransitionCover"), nullptr);
    // The click runs about 30 frames after the release, and the cover loses 0.01 a tick, so a
    // cover begun by that click is still around 0.7.
    EXPECT_GT(Menu()->GetCoverAlpha(), 0.5f);
    EXPECT_NE(game->GetMenuMusic(), 0);
}

TEST_F(MainMenuTest, EachDisplayButtonSwitchesToTheModeItNames)
{
    struct Mode {
        bool fullscreen;
        bool widescreen;
    };
    // Each row enters a mode through its own handler, then clicks one of the two mode buttons the
    // options page offers there. The upper one is at y 460 and the lower at 510, in the order of
    // the labels checked in the options test.
    const struct {
        void (*start)();
        int y;
        Mode expected;
    } kCases[] = {
        {MainMenu::OnWidescreenButton, 460, {true, false}},
        {MainMenu::OnWidescreenButton, 510, {false, false}},
        {MainMenu::OnFullscreenButton, 460, {true, true}},
        {MainMenu::OnFullscreenButton, 510, {false, false}},
        {MainMenu::OnWindowedButton, 460, {true, true}},
        {MainMenu::OnWindowedButton, 510, {true, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "button at y " << c.y << " from fullscreen "
                                        << game->IsFullscreen());
        c.start();
        harness->StepFrames(120);  // the new menu's cover fade is over
        Click(100 + 122, 173 + 30);  // "Options"
        ASSERT_TRUE(Menu()->IsOptionsOpen());
        Click(362 + 150, c.y + 30);
        EXPECT_EQ(game->IsFullscreen(), c.expected.fullscreen);
        EXPECT_EQ(game->IsWidescreen(), c.expected.widescreen);
        // The game and the renderer each report the mode, and the two must agree after the switch.
        EXPECT_EQ(GetRenderer()->IsFullscreen(), c.expected.fullscreen);
        EXPECT_EQ(GetRenderer()->IsWidescreen(), c.expected.widescreen);
        EXPECT_FALSE(Menu()->IsOptionsOpen());
    }
}

TEST_F(MainMenuTest, ExitEndsTheLoopWithCodeZeroAndSavesThePlayer)
{
    game->GetSoundManager()->SetGroupVolume(1, 35);
    // Copied while the game still exists, since the harness is destroyed before the file is read.
    const std::string folder = game->GetProfileManager()->GetFolder();
    Click(100 + 122, 268 + 30);  // "Exit"
    EXPECT_FALSE(game->IsRunning());
    EXPECT_FALSE(harness->Step());
    EXPECT_EQ(harness->Close(), 0);
    // With the harness gone, TearDown finds nothing left to close a second time.
    harness.reset();

    // As the next start reads it.
    platform::Platform saved = platform::Get();
    platform::HeadlessFolders folders(profiles.Path());
    platform::FileSystem files;
    platform::Get().folders = &folders;
    platform::Get().files = &files;
    Profile reread("Ann");
    // The result is kept and checked only after the platform is put back. A failed ASSERT returns
    // at once, and would otherwise leave the global platform pointing at the local folders and
    // files objects after their end.
    const bool read = fixtures::ReadSavedProgress(folder, "Ann", &reread);
    platform::Get() = saved;
    ASSERT_TRUE(read);
    uint32_t music = 0, effects = 0, voice = 0;
    reread.GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 35u);
}

TEST_F(MainMenuTest, StartGameFadesToBlackAndTheMenuGoesAtTheDarkPoint)
{
    // With 0 frames the click returns before the release has been seen by the game, so the loop
    // below counts every frame from the release on.
    Click(100 + 122, 78 + 30, 0);  // "Start Game", then frame by frame
    int frames = 0;
    while (!game->IsTransitionRequested() && frames < 40) {
        harness->Step();
        ++frames;
    }
    ASSERT_TRUE(game->IsTransitionRequested());
    EXPECT_TRUE(Menu()->IsStartRequested());
    harness->Step();
    EXPECT_TRUE(game->IsFadeActive());
    ASSERT_NE(Menu(), nullptr);

    // About 20 ticks of darkening at 0.05 a tick.
    frames = 0;
    // The menu must live on through the darkening and go only when the screen is black: 1 / 0.05
    // is 20 ticks, plus about one frame around them.
    while (Menu() && frames < 60) {
        harness->Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 21, 2);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(game->IsTransitionRequested());
    // The menu's music handle is given up along with the menu.
    EXPECT_EQ(game->GetMenuMusic(), 0);
    for (const char* name : {"MainMenuFogGreen", "TheoraVideoLayer", "MainMenuBGAnim", "MainMenuBoat",
                             "MainMenuButtons", "MainMenuTitle", "CreditsLayer", "MainMenuBigFont",
                             "CanvasLayer_MainMenuCanvas", "CanvasFontLayer_MainMenuCanvas",
                             "MainMenuTransitionCover"}) {
        EXPECT_EQ(MenuLayer(name), nullptr) << name;
    }
    // The fade lightens again and ends.
    harness->StepFrames(20);
    EXPECT_FALSE(game->IsFadeActive());
}

// "Options" is logical 100..344 x 173..233, "Exit" 268..328 below it. Each click is aimed at
// the window pixel where the middle of "Options" is shown in that mode.
TEST_F(MainMenuDisplayTest, AClickWhereOptionsIsShownOpensItInEveryDisplayMode)
{
    struct Case {
        int32_t displayW, displayH;
        int32_t stretchedX, stretchedY;
        int32_t widescreenX, widescreenY;
    };
    // The aim is logical (222, 203). Stretched on 1280 x 1024 it is 222 * 1.25 = 277.5 and 203 *
    // 1024 / 768 = 270.7, taken up to 278 and 271. Widescreen keeps the 4:3 shape: there 32 pixel
    // bars above and below give 253.75 + 32, so 286; on 1920 x 1080 bars of 240 at the sides give
    // 240 + 312.2, so 553.
    const Case cases[] = {
        {1280, 1024, 278, 271, 278, 286},
        {1920, 1080, 417, 286, 553, 286},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayW << "x" << c.displayH);
        StartToMenu(c.displayW, c.displayH);
        const bool startFullscreen = game->IsFullscreen();
        const bool startWidescreen = game->IsWidescreen();
        const struct {
            const char* what;
            bool fullscreen;
            bool widescreen;
            int32_t x, y;
        } kModes[] = {
            {"stretched", true, false, c.stretchedX, c.stretchedY},
            {"widescreen", true, true, c.widescreenX, c.widescreenY},
            // The 1021 x 766 client of the 1030 x 800 work area, scale 1021 / 1024.
            {"windowed", false, false, 222, 203},
        };
        for (const auto& mode : kModes) {
            SCOPED_TRACE(mode.what);
            MainMenu::ChangeDisplayMode(mode.fullscreen, mode.widescreen);
            harness->Step();
            ASSERT_NE(Menu(), nullptr);
            // The click in the previous mode left the options open. Unless the mode change has
            // brought back the main page, the check after the next click would prove nothing.
            ASSERT_FALSE(Menu()->IsOptionsOpen());
            Click(mode.x, mode.y);
            // "Exit" lies just below "Options", so a click mapped too low could end the game; this
            // tells that case apart from a plain miss.
            ASSERT_TRUE(game->IsRunning());
            EXPECT_TRUE(Menu()->IsOptionsOpen());
        }
        // The player keeps the mode: back to where the next start expects it.
        MainMenu::ChangeDisplayMode(startFullscreen, startWidescreen);
        harness->Close();
        harness.reset();
    }
}

// Volumes out of range in a player's file reach neither the options page nor the next save.
TEST_F(MainMenuDisplayTest, StoredVolumesAreTakenWithinZeroToHundred)
{
    // The first row is above the range in all three values. 0xFFFFFFFF must show as 100 and not 0,
    // so it counts as a huge unsigned number and not as -1. The second row holds both limits and a
    // middle value, which must pass unchanged.
    const struct {
        uint32_t stored[3];
        const char* shown[3];
    } kCases[] = {
        {{5000, 0xFFFFFFFFu, 101}, {"100", "100", "100"}},
        {{100, 0, 50}, {"100", "0", "50"}},
    };
    const std::string file = profiles.Path() + "/appdata/Velmora/TAVEXO/Profiles/" +
                             ProfileManager::GetProfileFileName("Ann") + ".upf";
    // The volumes are three 4-byte numbers in a row, lowest byte first. The last one ends at byte
    // 23, hence the size checks.
    const size_t kOffsets[3] = {11, 15, 19};  // music, effects, voice
    const float kRowY[3] = {280.0f, 340.0f, 400.0f};
    auto readBytes = [&] {
        std::vector<uint8_t> bytes;
        platform::FileSystem().ReadWholeFile(file, &bytes);
        return bytes;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.stored[0] << " " << c.stored[1] << " " << c.stored[2]);
        std::vector<uint8_t> bytes = readBytes();
        ASSERT_GE(bytes.size(), 23u);
        for (int v = 0; v < 3; ++v) {
            for (int i = 0; i < 4; ++i) {
                // Only the volume bytes are replaced, the rest of the file stays as the game wrote
                // it. 5000 is 0x1388, so it is stored as 88 13 00 00.
                bytes[kOffsets[v] + i] = static_cast<uint8_t>(c.stored[v] >> (8 * i));
            }
        }
        // Has to happen before the start, which is when the game reads the player.
        ASSERT_TRUE(tools::WriteFile(file, bytes));

        StartToMenu();
        Click(100 + 122, 173 + 30);  // "Options"
        ASSERT_TRUE(Menu()->IsOptionsOpen());
        for (int v = 0; v < 3; ++v) {
            EXPECT_TRUE(HasText(MenuFont("MainMenuBigFont"), c.shown[v], 555.0f, kRowY[v] + 5.0f))
                << "row " << v;
        }
        // The shutdown saves the player.
        EXPECT_EQ(harness->Close(), 0);
        harness.reset();

        // Read again only after the close, because the shutdown is what writes the corrected
        // values.
        bytes = readBytes();
        ASSERT_GE(bytes.size(), 23u);
        for (int v = 0; v < 3; ++v) {
            uint32_t written = 0;
            for (int i = 0; i < 4; ++i) {
                written |= static_cast<uint32_t>(bytes[kOffsets[v] + i]) << (8 * i);
            }
            // The number is compared as text, so one expected string serves for both the page and
            // the file.
            EXPECT_EQ(std::to_string(written), c.shown[v]) << "row " << v;
        }
    }
}

// The big font draws the players' names (the greeting, the player list): with its sheet cut
// they vanish, so the player is told why, and the file is named on standard error; made again
// on the next return to the menu, neither is said again.
TEST_F(MainMenuDisplayTest, ACutBigFontSheetIsToldOnceOnTheMenuAndOnStandardError)
{
    const std::string sheet = *data / "data/gfx/MainMenu/BigFont.png";
    std::vector<uint8_t> whole;
    ASSERT_TRUE(platform::FileSystem().ReadWholeFile(sheet, &whole));
    // The sheet is the suite's: it is put back whole however the test ends.
    struct PutBack {
        // Both are references to locals declared before putBack. Locals are destroyed in reverse
        // order, so the path and the bytes are still there when the destructor writes them back,
        // also when an ASSERT leaves the test early.
        const std::string& path;
        const std::vector<uint8_t>& bytes;
        ~PutBack() { tools::WriteFile(path, bytes); }
    } putBack{sheet, whole};
    // The file stays in place with only its first 100 bytes, so it can be opened but not decoded.
    ASSERT_TRUE(tools::WriteFile(sheet, std::vector<uint8_t>(whole.begin(), whole.begin() + 100)));
    const std::string notice = "The names of the players cannot be shown (BigFont.png cannot be read)";
    // Asks for the menu's canvas on each call, as the menu is replaced during the test; it may
    // only be called while a menu exists.
    auto fontNotices = [&] {
        int n = 0;
        for (const fixtures::ShownBanner& b : fixtures::ShownBanners(Menu()->GetCanvas())) {
            n += b.text == notice;
        }
        return n;
    };

    ::testing::internal::CaptureStderr();
    // The capture is already running here, because the font sheet is read while the menu is being
    // made.
    StartToMenu();
    ASSERT_TRUE(harness->StepUntil([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 300));
    harness->Step();
    EXPECT_EQ(fontNotices(), 1);
    EXPECT_FALSE(MenuFont("MainMenuBigFont")->IsReady());
    // Read to its end: a banner still standing would go on past the menu's making anew.
    for (int frame = 0, quiet = 0; frame < 3000 && quiet < 120; ++frame) {
        harness->Step();
        // Counts frames in a row without a banner and starts again at 0 when one shows, so a short
        // gap between two banners does not end the wait.
        quiet = fixtures::ShownBanners(Menu()->GetCanvas()).empty() ? quiet + 1 : 0;
    }

    // "Start Game" makes no level here, and the menu is made anew.
    ASSERT_TRUE(harness->ClickButton(Menu()->GetCanvas(), "Start Game", 0));
    // The old menu has to be seen gone first. Its cover is already at 0, so the next wait would
    // otherwise be met at once by the old menu.
    ASSERT_TRUE(harness->StepUntil([&] { return !Menu(); }, 300));
    ASSERT_TRUE(harness->StepUntil([&] { return Menu() && Menu()->GetCoverAlpha() <= 0.0f; }, 600));
    // A repeat would wait behind the banner of the chapter that could not start: watch until
    // every banner has come and gone.
    int framesShown = 0;
    // Declared outside the loop so that the check afterwards can tell 120 quiet frames from
    // running into the limit of 3000.
    int quietFrames = 0;
    for (int frame = 0; frame < 3000 && quietFrames < 120; ++frame) {
        harness->Step();
        // Sums over all frames, so a notice that stands for a single frame is enough to fail the
        // test.
        framesShown += fontNotices();
        const bool quiet = fixtures::ShownBanners(Menu()->GetCanvas()).empty();
        quietFrames = quiet ? quietFrames + 1 : 0;
    }
    EXPECT_EQ(quietFrames, 120) << "a banner was still showing";
    EXPECT_EQ(framesShown, 0);
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string line =
        "Velmora: ./data/gfx/MainMenu/BigFont.png: damaged: cannot be decoded\n";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    // First and last occurrence are the same, so the line was written once although the menu was
    // made twice. Both searches would also agree if the line were absent, which the check above
    // rules out.
    EXPECT_EQ(told.find(line), told.rfind(line)) << told;
}
