#include "scenes/manager/level_manager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/font_layer.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/video_layer.h"
#include "engine/strings.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/scene_file.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/scenes/level_manager_fixture.h"

namespace level_manager_test {
namespace {

using LevelManagerTest = LevelManagerFixture;

// Three views at dt 1: 50 waiting ticks, one view built per tick with the bar growing by a
// third, the full bar, then the loading screen's 50-tick closing fade onto the first view.
TEST_F(LevelManagerTest, ALoadingScreenBuildsOneViewPerTickWithItsBarAsTimed)
{
    const std::string chapter = WriteChapter("Cellar", "DUMMY", {"A", "B", "C"});
    ASSERT_TRUE(manager->LoadChapter(chapter.c_str()));
    EXPECT_TRUE(manager->IsActive());
    EXPECT_STREQ(Player()->GetChapter(), "Cellar");
    EXPECT_STREQ(game->GetCursorState(), "HIDDEN");
    Layer* bar = ManagerLayer(ChapterLayers::kProgressBarLayer);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kLoadingScreenLayer)), 1);
    EXPECT_FLOAT_EQ(SpriteRect(bar, manager->GetProgressSprite()).x0, -1000.0f);

    for (int tick = 1; tick <= 50; ++tick) {
        ASSERT_EQ(manager->Update(1.0f), 1) << tick;
        ASSERT_EQ(manager->GetLevelCount(), 0) << tick;
    }
    // The chapter's sounds were loaded on the last waiting tick.
    EXPECT_GT(manager->GetAmbientCount(), 0);

    const float rightEdges[] = {132.0f, 388.0f, 644.0f};
    for (int built = 1; built <= 3; ++built) {
        ASSERT_EQ(manager->Update(1.0f), 1);
        EXPECT_EQ(manager->GetLevelCount(), built);
        const Rect r = SpriteRect(bar, manager->GetProgressSprite());
        EXPECT_FLOAT_EQ(r.x0, 132.0f);
        EXPECT_FLOAT_EQ(r.y0, 600.0f);
        EXPECT_NEAR(r.x1, rightEdges[built - 1], 0.01f) << built;
        EXPECT_FLOAT_EQ(r.y1, 696.0f);
    }
    // The full bar, and the closing fade's veil starts transparent.
    EXPECT_EQ(manager->Update(1.0f), -1);
    EXPECT_NEAR(SpriteRect(bar, manager->GetProgressSprite()).x1, 900.0f, 0.01f);
    Layer* veil = ManagerLayer(ChapterLayers::kTransitionLayer);
    EXPECT_EQ(LiveSprites(veil), 1);
    EXPECT_EQ(SpriteAlpha(veil, manager->GetFadeSprite()), 0);
    EXPECT_EQ(manager->GetCurrentLevel(), nullptr);

    int ticks = 0;
    while (manager->IsLoading() && ticks < 100) {
        manager->Update(1.0f);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 50, 1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "A");
    EXPECT_EQ(Current()->enters, 1);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kLoadingScreenLayer)), 0);
    EXPECT_EQ(LiveSprites(bar), 0);
    EXPECT_EQ(LiveSprites(veil), 0);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_STREQ(Player()->GetLocation(), "A");
}

// A chapter file that cannot be read or is refused starts nothing and leaves the player's
// chapter; one whose views do not exist shows its loading screen, which then ends on no level.
TEST_F(LevelManagerTest, AChapterWithoutViewsEndsItsLoadingWithNoLevel)
{
    Player()->SetChapter("Church");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->LoadChapter("./data/Chapters/Missing.chp"));
    WriteText("data/Chapters/Empty.chp", "");
    EXPECT_FALSE(manager->LoadChapter("./data/Chapters/Empty.chp"));
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kLoadingScreenLayer)), 0);
    EXPECT_EQ(manager->GetRefusal(), "The chapter Empty could not be started: its file is damaged");
    EXPECT_STREQ(Player()->GetChapter(), "Church");

    WriteText("data/Chapters/Ghosts.chp", "Ghosts DUMMY C3L1V1\n./data/levels/Nope.lvl\n");
    ASSERT_TRUE(manager->LoadChapter("./data/Chapters/Ghosts.chp"));
    EXPECT_TRUE(manager->GetRefusal().empty());
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kLoadingScreenLayer)), 1);
    Tick(200);
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->GetCurrentLevel(), nullptr);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(manager->Update(1.0f), -1);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kLoadingScreenLayer)), 0);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kTransitionLayer)), 0);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(manager->GetRefusal(),
              "The chapter Ghosts could not be started: its first scene is missing or damaged");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Velmora: ./data/Chapters/Missing.chp: cannot be read\n"
              "Velmora: ./data/Chapters/Empty.chp: is empty\n"
              // The small tree holds no loading-screen movie.
              "Velmora: ./data/gfx/Videos/Clouds.avi: missing or cannot be read\n"
              "Velmora: ./data/levels/Nope.lvl: cannot be read\n"
              "Velmora: ./data/Chapters/Ghosts.chp: its first level C3L1V1 is made by none of its "
              "level files\n");
}

// A view listed again, or two files holding one view, is built once: two levels of one name
// would share their layers, and the second's would be freed under the first at the close.
// A path listed again and again is told in one line, not one a repeat.
TEST_F(LevelManagerTest, AViewListedTwiceIsBuiltOnce)
{
    RegisterLevelAdventure(manager->GetSceneFactory());
    SceneFile view;
    view.type = 4;
    CopyString(view.levelName, "C4L1V1");
    CopyString(view.backgroundPicture, "Back.png");
    ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Cellar/C4L1V1/Back.png",
                                  tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
    for (const char* rel : {"data/levels/Cellar/C4L1V1.lvl", "data/levels/Cellar/Copy.lvl"}) {
        ASSERT_TRUE(tools::WriteAsset(data / rel, EncodeSceneFile(view), false));
    }
    std::string text = "Cellar DUMMY C4L1V1\n";
    for (int i = 0; i < 83; ++i) {
        text += "./data/levels/Cellar/C4L1V1.lvl\n";
        if (i < 3) {
            text += "./outside/C4L1V1.lvl\n";
        }
    }
    WriteText("data/Chapters/Cellar.chp", text + "./data/levels/Cellar/Copy.lvl\n");
    ::testing::internal::CaptureStderr();
    LoadAndRun("./data/Chapters/Cellar.chp");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Velmora: ./data/Chapters/Cellar.chp: lists ./data/levels/Cellar/C4L1V1.lvl 83 "
              "times; all but the first are left out\n"
              "Velmora: ./data/Chapters/Cellar.chp: lists ./outside/C4L1V1.lvl, which does not "
              "begin with ./data/; it is left out\n"
              // The small tree holds neither the loading-screen movie nor the chapter's music.
              "Velmora: ./data/gfx/Videos/Clouds.avi: missing or cannot be read\n"
              "Velmora: ./data/sfx/Cellar/Cellar.ogg: missing or cannot be read\n"
              "Velmora: ./data/Chapters/Cellar.chp: lists the level C4L1V1 twice (again in "
              "./data/levels/Cellar/Copy.lvl); the second is left out\n");
    EXPECT_EQ(manager->GetLevelCount(), 1);
    ASSERT_NE(manager->GetCurrentLevel(), nullptr);
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C4L1V1");
    // Its background is still drawn, and the close frees each layer once.
    EXPECT_NE(game->GetRenderer()->FindLayer("C4L1V1", "LevelBackgroundLayer"), nullptr);
    manager->UnloadAllLevels();
    harness.reset();
}

// Level paths that leave ./data/ are not read; the chapter's other views play.
TEST_F(LevelManagerTest, LevelPathsOutsideTheDataFolderAreLeftOut)
{
    ASSERT_TRUE(tools::WriteAsset(data / "outside/Secret.lvl", fixtures::SceneFileOfType(4), false));
    ASSERT_TRUE(tools::WriteAsset(data / "data/levels/Cellar/A.lvl", fixtures::SceneFileOfType(4), false));
    WriteText("data/Chapters/Cellar.chp",
              "Cellar DUMMY A\n./data/../outside/Secret.lvl\n./outside/Secret.lvl\n" +
                  (data / "outside/Secret.lvl") + "\n./data/levels/Cellar/A.lvl\n");
    ::testing::internal::CaptureStderr();
    LoadAndRun("./data/Chapters/Cellar.chp");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager->GetLevelCount(), 1);
    EXPECT_EQ(manager->FindLevel("Secret"), nullptr);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "A");
    const std::pair<std::string, const char*> refused[] = {
        {"./data/../outside/Secret.lvl", "has a .. step"},
        {"./outside/Secret.lvl", "does not begin with ./data/"},
        {data / "outside/Secret.lvl", "does not begin with ./data/"},
    };
    for (const auto& [path, why] : refused) {
        EXPECT_NE(errors.find("Velmora: ./data/Chapters/Cellar.chp: lists " + path + ", which " +
                              why + "; it is left out\n"),
                  std::string::npos)
            << path;
    }
}

// The fade reaches full dark on the 13th tick (0.08 x 13 > 1): only then is the first
// request's level entered; a request during the fade is dropped; input waits for its end.
TEST_F(LevelManagerTest, AFadeSwitchesOnItsThirteenthTickAndRefusesEverythingMeanwhile)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A", "X", "Y"}));
    fixtures::StandInView* a = Current();
    fixtures::StandInView* x = View("X");
    ASSERT_TRUE(a && x);
    manager->GoToLevel("X", "A", TransitionMode::Fade);
    manager->GoToLevel("Y", nullptr, TransitionMode::Fade);
    EXPECT_STREQ(manager->GetRequestedLevel(), "X");
    Layer* veil = ManagerLayer(ChapterLayers::kTransitionLayer);
    for (int tick = 1; tick <= 12; ++tick) {
        Tick(1);
        ASSERT_EQ(x->enters, 0) << tick;
        manager->OnLeftButton(game->GetMouse(), 1);
        manager->OnRightButton(game->GetMouse(), 1);
        manager->OnMouseMove(game->GetMouse(), 3, 3);
        manager->OnKey(1, 1);
    }
    EXPECT_NEAR(SpriteAlpha(veil, manager->GetFadeSprite()), 0.96f * 255.0f, 1.0f);
    EXPECT_EQ(a->leftButtons + a->rightButtons + a->moves + a->keys, 0);
    Tick(1);
    EXPECT_EQ(x->enters, 1);
    EXPECT_EQ(a->leaves, 2);  // once after building, once now
    EXPECT_EQ(manager->GetCurrentLevel(), x);
    EXPECT_STREQ(x->backScene, "A");
    EXPECT_STREQ(Player()->GetLocation(), "X");
    EXPECT_STREQ(Player()->GetBackScene(), "A");

    int ticks = 0;
    while (manager->IsFading() && ticks < 40) {
        Tick(1);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 25, 1);
    EXPECT_EQ(LiveSprites(veil), 0);
    EXPECT_EQ(View("Y")->enters, 0);
    manager->OnRightButton(game->GetMouse(), 1);
    manager->OnKey(1, 1);
    EXPECT_EQ(x->rightButtons, 1);
    EXPECT_EQ(x->keys, 1);
}

// A fade to the level already shown leaves it and enters it again.
TEST_F(LevelManagerTest, AFadeToTheCurrentLevelLeavesAndEntersItAgain)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    fixtures::StandInView* a = Current();
    manager->GoToLevel("A", nullptr, TransitionMode::Fade);
    Tick(60);
    EXPECT_EQ(a->enters, 2);
    EXPECT_EQ(a->leaves, 2);
    EXPECT_EQ(manager->GetCurrentLevel(), a);
}

// The end of a chapter and the loading of the next leave no fade and no tip behind.
TEST_F(LevelManagerTest, UnloadingOrLoadingDropsARunningFadeAndTheTip)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A", "B"}));
    manager->GoToLevel("B", nullptr, TransitionMode::Fade);
    Tick(5);
    ASSERT_TRUE(manager->IsFading());
    manager->SetTutorialsOn(true);
    manager->ShowTutorialTip(1);
    Layer* tips = ManagerLayer(ChapterLayers::kTutorialLayer);
    ASSERT_EQ(LiveSprites(tips), 1);
    manager->UnloadAllLevels();
    EXPECT_EQ(LiveSprites(tips), 0);
    Tick(20);
    EXPECT_EQ(LiveSprites(tips), 0);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_FLOAT_EQ(manager->GetFadeAlpha(), 0.0f);
    EXPECT_STREQ(manager->GetRequestedLevel(), "");
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kTransitionLayer)), 0);
    EXPECT_EQ(manager->GetLevelCount(), 0);
    EXPECT_FALSE(manager->IsActive());

    LoadAndRun(WriteChapter("Huts", "DUMMY", {"H1", "H2"}));
    manager->GoToLevel("H2", nullptr, TransitionMode::Fade);
    Tick(3);
    const std::string next = WriteChapter("Church", "DUMMY", {"K1"});
    manager->UnloadAllLevels();
    ASSERT_TRUE(manager->LoadChapter(next.c_str()));
    EXPECT_FALSE(manager->IsFading());
    LoadAndRun(next);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "K1");
}

// The chapter unloaded while it is still being built, or while its loading screen fades out:
// neither the loading screen nor the hidden cursor stays, and nothing of the loading goes on.
TEST_F(LevelManagerTest, UnloadingDuringALoadingEndsIt)
{
    const std::string chapter = WriteChapter("Cellar", "DUMMY", {"A", "B", "C"});
    Layer* screen = ManagerLayer(ChapterLayers::kLoadingScreenLayer);
    Layer* bar = ManagerLayer(ChapterLayers::kProgressBarLayer);
    Layer* veil = ManagerLayer(ChapterLayers::kTransitionLayer);
    // Two views built; then the full bar and ten ticks of the closing fade.
    for (const int ticks : {52, 64}) {
        SCOPED_TRACE(ticks);
        ASSERT_TRUE(manager->LoadChapter(chapter.c_str()));
        Tick(ticks);
        ASSERT_TRUE(manager->IsLoading());
        ASSERT_STREQ(game->GetCursorState(), "HIDDEN");
        ASSERT_EQ(LiveSprites(screen), 1);
        manager->UnloadAllLevels();
        for (int tick = 0; tick < 2; ++tick) {
            EXPECT_FALSE(manager->IsLoading());
            EXPECT_STREQ(game->GetCursorState(), "NORMAL");
            EXPECT_EQ(LiveSprites(screen), 0);
            EXPECT_EQ(LiveSprites(bar), 0);
            EXPECT_EQ(LiveSprites(veil), 0);
            EXPECT_EQ(manager->GetLevelCount(), 0);
            EXPECT_EQ(manager->GetCurrentLevel(), nullptr);
            Tick(100);
        }
    }
}

// Requests are cut to the field: item spots name targets of up to 515 characters.
TEST_F(LevelManagerTest, ALongRequestIsCutAndAnUnknownModeOnlyRecordsIt)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A", "B"}));
    const std::string longName(515, 'q');
    manager->GoToLevel(longName.c_str(), longName.c_str(), TransitionMode::Immediate);
    EXPECT_EQ(std::string(manager->GetRequestedLevel()), longName.substr(0, 255));
    EXPECT_EQ(std::string(manager->GetRequestedBackScene()), longName.substr(0, 255));
    EXPECT_STREQ(Current()->name, "A");
    manager->GoToLevel("B", nullptr, static_cast<TransitionMode>(3));
    EXPECT_STREQ(manager->GetRequestedLevel(), "B");
    EXPECT_STREQ(Current()->name, "A");
    EXPECT_FALSE(manager->IsFading());
}

// The list holds a hundred levels; the hundred-and-first is refused and nothing is lost.
TEST_F(LevelManagerTest, TheHundredAndFirstLevelIsRefused)
{
    WriteChapter("Cellar", "DUMMY", {"A"});
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(manager->CreateLevel("Cellar", "./data/levels/Cellar/A.lvl"), nullptr) << i;
    }
    EXPECT_EQ(manager->CreateLevel("Cellar", "./data/levels/Cellar/A.lvl"), nullptr);
    EXPECT_EQ(manager->GetLevelCount(), 100);
}

// A chapter naming 101 views builds the first hundred.
TEST_F(LevelManagerTest, TheHundredAndFirstPathIsRefused)
{
    std::vector<std::string> views;
    for (int i = 0; i < 101; ++i) {
        views.push_back("V" + std::to_string(i));
    }
    const std::string chapter = WriteChapter("Cellar", "DUMMY", views);
    ASSERT_TRUE(manager->LoadChapter(chapter.c_str()));
    EXPECT_EQ(manager->GetPathCount(), 100);
    LoadAndRun(chapter, 400);
    EXPECT_EQ(manager->GetLevelCount(), 100);
    EXPECT_EQ(manager->FindLevel("V100"), nullptr);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "V0");
}

// The rain of the three rainy chapters, by scene type and name: every name of each dry list,
// and names beside them that stay wet.
TEST_F(LevelManagerTest, TheRainFollowsEachChaptersRules)
{
    struct Case {
        const char* chapter;
        int32_t type;
        std::vector<std::string> dry;
        std::vector<std::string> wet;
    };
    const Case cases[] = {
        {"Garden", 4, {"C1Doll1", "C1Mailbox", "OpenMailBox", "CaseFile", "C1L9V1"},
         {"C1L1V1", "C1L2V1"}},
        {"Garden", 1, {"C1HOScene", "C1L2V1"}, {}},
        {"Huts", 4,
         {"C5L4V1", "C5L4V2", "C5L7V1", "C5L8V1", "C5L8V2", "C5L8V3", "C5LanguagePopup",
          "C5LanguagePuzzle", "C5Letter", "C5MythBook", "C5NativeDoor"},
         {"C5L1V1", "C5L4V3", "WagonOne"}},
        {"Huts", 1, {"C5HOScene", "C5L1V1"}, {"WagonOne", "WagonTwo"}},
        {"ControlRoom", 4,
         {"C6CaptainPopup", "C6ControlRoom", "C6L4V1", "C6L5V1", "C6L5V2", "C6L6V1",
          "C6TowerPopup", "C6DiaryPage", "C6ProfileMatched", "C6SafeOpen", "C6Telescope",
          "C6TowerPuzzleSolved", "C6TowerPuzzleV1", "C6TowerPuzzleV2"},
         {"C6L1V1", "C6L6V2", "Raft1"}},
        {"ControlRoom", 1, {"C6HOScene"}, {"Raft1", "Raft2"}},
        {"ControlRoom", 2, {"C6Telescope"}, {"C6Place"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> views = c.dry;
        views.insert(views.end(), c.wet.begin(), c.wet.end());
        manager->UnloadAllLevels();
        LoadAndRun(WriteChapter(c.chapter, "DUMMY", views, c.type));
        const Emitter* rain =
            game->GetParticleSystem()->FindEmitter(manager->GetHud()->GetRainEmitter());
        ASSERT_NE(rain, nullptr) << c.chapter;
        for (const std::string& view : views) {
            const std::string what = std::string(c.chapter) + " " + view + " of type " +
                                     std::to_string(c.type);
            // Each view is entered from the other kind, so that the switch must change it.
            const bool wet = std::find(c.wet.begin(), c.wet.end(), view) != c.wet.end();
            manager->GetHud()->SetRainVisible(!wet);
            manager->GoToLevel(view.c_str(), nullptr, TransitionMode::Immediate);
            ASSERT_NE(manager->GetCurrentLevel(), nullptr) << what;
            ASSERT_STREQ(manager->GetCurrentLevel()->name, view.c_str()) << what;
            EXPECT_EQ(rain->IsVisible(), wet) << what;
        }
    }
    // Other chapters leave it as the loading left it: hidden.
    manager->UnloadAllLevels();
    LoadAndRun(WriteChapter("Church", "DUMMY", {"C3L2V1"}));
    const Emitter* rain = game->GetParticleSystem()->FindEmitter(manager->GetHud()->GetRainEmitter());
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(rain->IsVisible());
}

// Bottom up, as the renderer draws them: the rain, the hidden-object panel, the bar, a tip, and
// the display's canvas with the pause window's frame, its messages and its captions. Each
// stands strictly above the one before: layers of one depth are drawn in whatever order the
// sort leaves them.
TEST_F(LevelManagerTest, RainAndTipsAreDrawnBelowTheBarsAndTheDisplaysDialogs)
{
    LoadAndRun(WriteChapter("Garden", "DUMMY", {"C1L2V1"}));
    GameHud* hud = manager->GetHud();
    ASSERT_NE(hud, nullptr);
    const Emitter* rain = game->GetParticleSystem()->FindEmitter(hud->GetRainEmitter());
    ASSERT_NE(rain, nullptr);
    ASSERT_TRUE(rain->IsVisible());
    ChapterLayers::ShowHolUI(true);
    manager->ShowTutorialTip(1);
    UICanvas* canvas = hud->GetCanvas();
    canvas->AddWindow(300, 234, 425, 300, 0, "MEDIUM");
    canvas->AddButton(362, 317, 300, 60, "Resume Game", "LARGE", nullptr, 0);
    canvas->AddMessage("A banner");
    for (int i = 0; i < 20; ++i) {
        game->GetParticleSystem()->Update(1.0f);
        Tick(1);
    }

    Renderer* renderer = game->GetRenderer();
    const struct {
        const char* what;
        Layer* layer;
    } bottomUp[] = {
        {"rain", renderer->FindLayer(rain->GetGroup(), "ParticleLayer")},
        {"hidden-object panel", ManagerLayer(ChapterLayers::kHolUiLayer)},
        {"bar", renderer->FindLayer("INVENTORY", "AdventureUILayer")},
        {"tip", ManagerLayer(ChapterLayers::kTutorialLayer)},
        {"window and buttons", canvas->GetSpriteLayer()},
        {"banner", canvas->GetMessageLayer()},
        {"captions", canvas->GetFontLayer()},
    };
    int32_t below = -1;
    int32_t belowDepth = -1;
    for (const auto& drawn : bottomUp) {
        SCOPED_TRACE(drawn.what);
        ASSERT_NE(drawn.layer, nullptr);
        EXPECT_GT(LiveSprites(drawn.layer), 0);
        int32_t index = -1;
        for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
            index = renderer->GetLayerAt(i) == drawn.layer ? i : index;
        }
        EXPECT_GT(index, below);
        EXPECT_GT(drawn.layer->GetDepth(), belowDepth);
        below = index;
        belowDepth = drawn.layer->GetDepth();
    }
}

// Only the hidden-object scenes give the profile a level code.
TEST_F(LevelManagerTest, StoreLevelCodesWritesExactlyTheHiddenObjectScenesCodes)
{
    WriteChapter("Cellar", "DUMMY", {"Found"}, 1);
    WriteChapter("Church", "DUMMY", {"Placed"}, 2);
    Level* found = manager->CreateLevel("Cellar", "./data/levels/Cellar/Found.lvl");
    Level* placed = manager->CreateLevel("Church", "./data/levels/Church/Placed.lvl");
    ASSERT_TRUE(found && placed);
    manager->StoreLevelCodes();
    ASSERT_EQ(Player()->GetLevelCodes().size(), 1u);
    EXPECT_STREQ(Player()->GetLevelCodes()[0].levelName, "Found");
    char code[13] = {};
    found->GetLevelCode(code);
    EXPECT_STREQ(Player()->GetLevelCodes()[0].code, code);
    EXPECT_EQ(dynamic_cast<fixtures::StandInView*>(placed)->codeRequests, 0);
}

// The adventure fan-outs reach adventure views only; a back scene reaches every level so named.
TEST_F(LevelManagerTest, WorldChangesReachTheViewsTheyAreMeantFor)
{
    WriteChapter("Cellar", "DUMMY", {"Door"}, 4);
    WriteChapter("Church", "DUMMY", {"Door"}, 2);
    auto* view = dynamic_cast<HookedView*>(manager->CreateLevel("Cellar", "./data/levels/Cellar/Door.lvl"));
    Level* place = manager->CreateLevel("Church", "./data/levels/Church/Door.lvl");
    ASSERT_TRUE(view && place);
    EXPECT_EQ(manager->FindLevel("Door"), view);
    EXPECT_EQ(manager->FindLevel("door"), nullptr);
    manager->SetLevelBackScene("Hall", "Door");
    EXPECT_EQ(view->backLink, "Hall");
    EXPECT_STREQ(view->backScene, "Hall");
    EXPECT_STREQ(place->backScene, "Hall");
    manager->RetargetLinks("Old", "New");
    manager->SetOverlayState(2);
    EXPECT_EQ(view->retargets, std::vector<std::string>{"Old>New"});
    EXPECT_EQ(view->overlay, 2);

    ChapterLayers::ShowHolUI(true);
    ChapterLayers::ShowHolUI(true);
    Layer* panel = ManagerLayer(ChapterLayers::kHolUiLayer);
    ASSERT_EQ(LiveSprites(panel), 1);
    ChapterLayers::ShowHolUI(false);
    EXPECT_EQ(LiveSprites(panel), 0);
}

// After a display-mode change the Game has the bar and the display built again.
TEST_F(LevelManagerTest, ADisplayChangeRebuildsTheBarAndTheDisplay)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    Layer* bar = game->GetRenderer()->FindLayer("INVENTORY", "AdventureUILayer");
    ASSERT_NE(bar, nullptr);
    const int32_t pieces = LiveSprites(bar);
    ASSERT_GT(pieces, 0);
    // As a level that answers HINT has it: both buttons are made again.
    manager->GetHud()->SetHintButtonVisible(true);
    bar->RemoveAllSprites();
    manager->GetHud()->GetCanvas()->RemoveAll();
    game->RebuildAfterDisplayChange();
    EXPECT_EQ(LiveSprites(bar), pieces);
    manager->GetHud()->GetCanvas()->Update(0.0f);
    EXPECT_GE(manager->GetHud()->GetCanvas()->GetElementCount(), 2);
}

// A chapter with a rope in its bar: what the bar takes goes no further.
class LevelManagerBarTest : public LevelManagerFixture {
protected:
    void WriteExtraFiles() override
    {
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Rope.png",
                                      tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        WriteText("data/inventory/Rope.ivn", "Rope Rope ./data/gfx/Inventory/Rope.png");
    }

    void Point(int x, int y)
    {
        harness->MovePointer(x, y);
        harness->Step();
    }
};

TEST_F(LevelManagerBarTest, WhatTheBarTakesReachesNeitherTheDisplayNorTheLevel)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    ASSERT_NE(Current(), nullptr);
    Inventory* bar = manager->GetInventory();
    InventoryItem* rope = bar->FindItem("Rope");
    ASSERT_NE(rope, nullptr);
    rope->SetState(InventoryItemState::InScene);
    rope->SetState(InventoryItemState::PickedUp);
    bar->NumberBarSlots();
    bar->PutItemInBar(rope);
    Mouse* mouse = game->GetMouse();

    // The bar button opens the bar.
    Point(500, 740);
    manager->OnLeftButton(mouse, 1);
    for (int i = 0; i < 100 && bar->GetBarState() != BarState::Open; ++i) {
        Tick(1);
    }
    ASSERT_EQ(bar->GetBarState(), BarState::Open);
    // Over the open bar the pointer is the bar's.
    game->SetCursorState("HAND");
    Point(300, 700);
    manager->OnMouseMove(mouse, 0, 0);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    // A press on the rope picks it up; a press inside the bar keeps it open.
    Point(200, 700);
    manager->OnLeftButton(mouse, 1);
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(Current()->leftButtons, 0);
    Point(400, 300);
    manager->OnLeftButton(mouse, 1);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(Current()->leftButtons, 0);
    // Outside the bar the press closes it and goes on to the level.
    Point(400, 300);
    manager->OnLeftButton(mouse, 1);
    EXPECT_EQ(Current()->leftButtons, 1);
}

class LevelManagerIntroTest : public LevelManagerFixture {
protected:
    void AddMovies() override
    {
        platform::HeadlessMovieSpec story;
        story.frameCount = 250;  // ten seconds
        harness->movies.Add("./data/gfx/Videos/GardenStory.avi", story);
        platform::HeadlessMovieSpec blink;
        blink.frameCount = 1;
        harness->movies.Add("./data/gfx/Videos/Blink.avi", blink);
    }
    void WriteExtraFiles() override
    {
        WriteSound("data/sfx/Garden/Garden.ogg", 30000);
        WriteSound("data/gfx/Videos/GardenStory.avi.ogg", 31000);
    }

    // The loading ticks of a chapter, up to the intro's start.
    void LoadToIntro(const std::string& path)
    {
        ASSERT_TRUE(manager->LoadChapter(path.c_str()));
        for (int i = 0; i < 200 && manager->IsLoading(); ++i) {
            manager->Update(1.0f);
        }
    }

    const platform::HeadlessSound::Buffer* Music() { return harness->sound.FindByFrames(30000); }
};

// A new Garden game: the movie with its soundtrack and "Skip Story", no level, no music; the
// button ends it on the first view with the music looping and no veil left.
TEST_F(LevelManagerIntroTest, SkipStoryEndsTheIntroOnTheFirstViewWithTheMusic)
{
    LoadToIntro(WriteChapter("Garden", "GardenStory.avi", {"C1L1V1", "C1L2V1"}));
    ASSERT_TRUE(manager->IsIntroPlaying());
    EXPECT_NE(
        game->GetRenderer()->FindVideoLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer),
        nullptr);
    EXPECT_EQ(manager->GetCurrentLevel(), nullptr);
    EXPECT_TRUE(manager->AreTutorialsOn());
    const platform::HeadlessSound::Buffer* soundtrack = harness->sound.FindByFrames(31000);
    ASSERT_NE(soundtrack, nullptr);
    EXPECT_EQ(soundtrack->starts, 1);
    ASSERT_NE(Music(), nullptr);
    EXPECT_FALSE(Music()->playing);
    UICanvas* skip = manager->GetSkipCanvas();
    ASSERT_NE(skip, nullptr);
    ASSERT_EQ(skip->GetElementCount(), 1);
    auto* button = dynamic_cast<UIButton*>(skip->GetElementAt(0));
    ASSERT_NE(button, nullptr);
    const Rect place = SpriteRect(skip->GetSpriteLayer(), button->GetSpriteId());
    EXPECT_FLOAT_EQ(place.x0, 820.0f);
    EXPECT_FLOAT_EQ(place.y0, 20.0f);
    EXPECT_FALSE(manager->IsCurrentLevelCompleted());

    Tick(10);
    LevelManager::OnSkipStoryButton();
    EXPECT_FALSE(manager->IsIntroPlaying());
    EXPECT_EQ(manager->GetSkipCanvas(), nullptr);
    EXPECT_EQ(
        game->GetRenderer()->FindVideoLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer),
        nullptr);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "C1L1V1");
    EXPECT_TRUE(Music()->playing);
    EXPECT_TRUE(Music()->looping);
    EXPECT_EQ(harness->sound.FindByFrames(31000), nullptr);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kTransitionLayer)), 0);
}

// The story is drawn over the display's clouds, under its "Skip Story", and speaks at the
// voice volume, not at the effects one.
TEST_F(LevelManagerIntroTest, TheIntroIsDrawnOverTheCloudsAndSpeaksInTheVoiceGroup)
{
    SoundManager* sounds = game->GetSoundManager();
    sounds->SetGroupVolume(SoundGroup::Effects, 40);
    sounds->SetGroupVolume(SoundGroup::Voice, 90);
    LoadToIntro(WriteChapter("Garden", "GardenStory.avi", {"C1L1V1"}));
    ASSERT_TRUE(manager->IsIntroPlaying());
    harness->clock.Advance(100);
    harness->movies.DeliverDue();
    Tick(1);

    const std::string movie =
        std::string(ChapterLayers::kGroup) + "_" + ChapterLayers::kIntroMovieLayer;
    int movieAt = -1;
    int cloudsAt = -1;
    int skipAt = -1;
    const std::vector<DrawnSprite> drawn = DrawnSprites(game->GetRenderer());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int at = static_cast<int>(i);
        if (drawn[i].layer == movie) {
            movieAt = at;
            EXPECT_EQ(drawn[i].depth, 1000);
        } else if (drawn[i].layer == "GAMEHUD_TheoraVideoLayer") {
            cloudsAt = at;
        } else if (drawn[i].depth >= 2000 && skipAt < 0 && movieAt >= 0) {
            skipAt = at;
        }
    }
    ASSERT_GE(movieAt, 0) << "the story is on screen";
    EXPECT_LT(cloudsAt, movieAt);
    EXPECT_GT(skipAt, movieAt) << "Skip Story stands over the story";

    WriteSound("data/sfx/Reference.ogg", 31001);
    sounds->LoadSound("./data/sfx/Reference.ogg", SoundGroup::Voice);
    const platform::HeadlessSound::Buffer* soundtrack = harness->sound.FindByFrames(31000);
    const platform::HeadlessSound::Buffer* voice = harness->sound.FindByFrames(31001);
    ASSERT_NE(soundtrack, nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(soundtrack->playing);
    EXPECT_EQ(soundtrack->volume, voice->volume);
}

// A movie over before the loading screen's veil has lifted takes the veil with it.
TEST_F(LevelManagerIntroTest, AShortIntroLeavesNoVeilOverTheFirstView)
{
    LoadToIntro(WriteChapter("Garden", "Blink.avi", {"C1L1V1"}));
    ASSERT_TRUE(manager->IsIntroPlaying());
    for (int i = 0; i < 100 && manager->IsIntroPlaying(); ++i) {
        harness->clock.Advance(40);
        harness->movies.DeliverDue();
        manager->Update(1.0f);
    }
    ASSERT_FALSE(manager->IsIntroPlaying());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kTransitionLayer)), 0);
    EXPECT_TRUE(Music()->playing);
}

// During the intro the mouse reaches only the skip canvas and keys only the display.
TEST_F(LevelManagerIntroTest, DuringTheIntroNoInputReachesALevel)
{
    LoadToIntro(WriteChapter("Garden", "GardenStory.avi", {"C1L1V1"}));
    ASSERT_TRUE(manager->IsIntroPlaying());
    manager->OnKey(1, 1);
    manager->OnLeftButton(game->GetMouse(), 1);
    manager->SkipIntroVideo();
    EXPECT_EQ(Current()->keys + Current()->leftButtons, 0);
}

// A loading started over a finished level, and the intro after it, do not end the new chapter.
TEST_F(LevelManagerIntroTest, NoLevelCountsAsCompletedWhileALoadingOrAnIntroRuns)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    ASSERT_NE(Current(), nullptr);
    Current()->SetCompleted();
    ASSERT_TRUE(manager->IsCurrentLevelCompleted());
    Player()->ResetProgress();
    ASSERT_TRUE(manager->LoadChapter(WriteChapter("Garden", "GardenStory.avi", {"C1L1V1"}).c_str()));
    for (int i = 0; i < 200 && manager->IsLoading(); ++i) {
        EXPECT_FALSE(manager->IsCurrentLevelCompleted()) << i;
        manager->Update(1.0f);
    }
    ASSERT_TRUE(manager->IsIntroPlaying());
    EXPECT_FALSE(manager->IsCurrentLevelCompleted());
}

// A resumed chapter never plays its intro: it opens where the player left it.
TEST_F(LevelManagerIntroTest, AResumedChapterOpensAtTheSavedViewWithoutItsIntro)
{
    Player()->SetLocation("C1L6V3", "C1L6V2");
    LoadToIntro(WriteChapter("Garden", "GardenStory.avi", {"C1L6V2", "C1L6V3"}));
    EXPECT_FALSE(manager->IsIntroPlaying());
    EXPECT_EQ(
        game->GetRenderer()->FindVideoLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer),
        nullptr);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->name, "C1L6V3");
    EXPECT_STREQ(Current()->backScene, "C1L6V2");
    EXPECT_FALSE(manager->AreTutorialsOn());
    EXPECT_TRUE(Music()->playing);
}

// The pointer: while a level is modal it is the level's own, over the open bar too, and none
// of what a level made of it is left to the menu.

// A view that plays a movie on its first entry once `movie` is set: modal, the pointer hidden
// wherever it moves.
class EntryMovieView : public fixtures::StandInView {
public:
    using StandInView::StandInView;
    bool IsModal() const override { return movie; }
    void OnMouseMove(Mouse* mouse, int dx, int dy) override
    {
        StandInView::OnMouseMove(mouse, dx, dy);
        if (movie) {
            GetGameSeam().SetCursorState("HIDDEN");
        }
    }
    static Level* Make(const char* /*chapter*/, const char* path) { return new EntryMovieView(path); }
    bool movie = false;
};

using LevelManagerPointerTest = LevelManagerBarTest;

TEST_F(LevelManagerPointerTest, AFirstEntryMovieKeepsThePointerHiddenOverTheOpenBar)
{
    manager->GetSceneFactory().Register("LevelAdventure", EntryMovieView::Make);
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    auto* view = dynamic_cast<EntryMovieView*>(manager->GetCurrentLevel());
    ASSERT_NE(view, nullptr);
    Mouse* mouse = game->GetMouse();
    Point(500, 740);
    manager->OnLeftButton(mouse, 1);
    for (int i = 0; i < 100 && manager->GetInventory()->GetBarState() != BarState::Open; ++i) {
        Tick(1);
    }
    ASSERT_EQ(manager->GetInventory()->GetBarState(), BarState::Open);

    view->movie = true;
    for (const auto& [x, y] : {std::pair{300, 700}, std::pair{600, 720}, std::pair{400, 300}}) {
        Point(x, y);
        manager->OnMouseMove(mouse, 0, 0);
        EXPECT_STREQ(game->GetCursorState(), "HIDDEN") << x << "," << y;
    }
    // The movie over, the open bar's pointer is the bar's again.
    view->movie = false;
    Point(300, 700);
    manager->OnMouseMove(mouse, 0, 0);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
}

// What the level last made of the pointer (a close-up's magnifier, a turned arrow) is not
// the menu's once "Quit to Main Menu" has unloaded the chapter.
TEST_F(LevelManagerPointerTest, UnloadingThePlayedChapterGivesThePointerBack)
{
    LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
    ASSERT_NE(Current(), nullptr);
    for (const char* state : {"INVESTIGATE", "HIDDEN", "HAND"}) {
        SCOPED_TRACE(state);
        game->SetCursorState(state);
        game->SetCursorRotation(1.5f);
        manager->UnloadAllLevels();
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
        EXPECT_FLOAT_EQ(game->GetCursorRotation(), 0.0f);
        LoadAndRun(WriteChapter("Cellar", "DUMMY", {"A"}));
        ASSERT_NE(Current(), nullptr);
    }
}

class LevelManagerWithoutPlayerTest : public LevelManagerFixture {
protected:
    LevelManagerWithoutPlayerTest() { withPlayer = false; }
};

// Without a player the chapter still loads and plays from its beginning.
TEST_F(LevelManagerWithoutPlayerTest, AChapterPlaysWithoutAPlayer)
{
    ASSERT_EQ(Player(), nullptr);
    LoadAndRun(WriteChapter("Garden", "DUMMY", {"A", "B"}));
    ASSERT_NE(Current(), nullptr);
    manager->GoToLevel("B", "A", TransitionMode::Fade);
    Tick(60);
    EXPECT_STREQ(Current()->name, "B");
    manager->StoreLevelCodes();
    manager->UnloadAllLevels();
}

}  // namespace
}  // namespace level_manager_test
