// The hidden-object scene's windows on the heads-up display's canvas and its end: the end
// window with the reward, the log it writes, the way back with the entrance retired, the
// scenes whose end moves the world on, the hint and the pause menu.
#include "scenes/chapter_layers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/collect/level_collect.h"
#include "engine/sound_manager.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/scenes/collect/collect_scene_fixture.h"

namespace {

class LevelCollectWindowsTest : public collect_test::CollectSceneFixture {
protected:
    LevelCollect* Start(const char* outro, const char* backScene = "C1L1V1")
    {
        AddEntranceView("C1L1V1", {"Shed"});
        SceneFile file = CollectScene("Shed", {"Key", "Cup"});
        CopyString(file.rewardItem, "Lantern");
        CopyString(file.outroText, outro);
        Add(file);
        Load();
        return Enter("Shed", backScene);
    }

    void FindAll(LevelCollect* scene)
    {
        for (int32_t i = 0; i < scene->GetObjectCount(); ++i) {
            if (scene->GetObject(i)->active) {
                Find(scene, i);
            }
        }
        scene->Update(1.0f);
    }

    // The element is off the canvas once its removal went through.
    bool Gone(int id)
    {
        Canvas()->Update(0.0f);
        return !Canvas()->HasElement(id);
    }

    InventoryItem* Item(const char* id) { return manager->GetInventory()->FindItem(id); }

    std::vector<std::string> Log()
    {
        std::vector<std::string> log;
        for (const ProgressEvent& event : Player()->GetProgressLog()) {
            log.push_back(std::to_string(static_cast<int>(event.kind)) + " " + event.textA +
                          (event.textB[0] ? std::string(" ") + event.textB : ""));
        }
        return log;
    }

    const Hotspot* Entrance(const char* view)
    {
        return Adventure(view) ? Adventure(view)->GetHotspot(0) : nullptr;
    }
};

// The end window says what was found, shows the reward in the middle of the screen, plays the
// well-done sound and animations; its Close and a press on the reward end the scene alike:
// the completion and then the reward are logged, the reward flies to the bar, the entrance
// that led here is retired and the player is back in the view at once.
TEST_F(LevelCollectWindowsTest, TheEndWindowsCloseAndTheRewardEndTheSceneAlike)
{
    struct Case {
        const char* how;
        const char* outro;
        const char* text;
    };
    const Case cases[] = {
        {"Close", "", "Important item found, adding to inventory!"},
        {"reward", "The shed is tidy.", "The shed is tidy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        LevelCollect* scene = Start(c.outro);
        FindAll(scene);
        ASSERT_TRUE(scene->IsWindowOpen());
        EXPECT_EQ(TextOf(scene->GetWindow().text), c.text);
        EXPECT_EQ(TextOf(scene->GetWindow().button), "Close");
        EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer1)), 1);
        EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer2)), 1);
        EXPECT_TRUE(game->GetSoundManager()->IsPlaying(scene->GetWelldoneSound()));
        InventoryItem* lantern = Item("Lantern");
        ASSERT_NE(lantern, nullptr);
        EXPECT_EQ(lantern->GetState(), InventoryItemState::InScene);
        EXPECT_TRUE(lantern->IsVisible());
        EXPECT_FLOAT_EQ(lantern->GetX0(), 256.0f);
        EXPECT_FLOAT_EQ(lantern->GetY1(), 640.0f);
        // Updates while it is open open nothing more.
        const int window = scene->GetWindow().window;
        scene->Update(1.0f);
        EXPECT_EQ(scene->GetWindow().window, window);

        if (std::string(c.how) == "Close") {
            LevelCollect::OnEndCloseButton();
        } else {
            Point(300, 300);
            manager->OnLeftButton(game->GetMouse(), 1);
        }
        EXPECT_EQ(Log(), (std::vector<std::string>{"3 Shed C1L1V1", "1 Lantern"}));
        EXPECT_EQ(lantern->GetState(), InventoryItemState::PickedUp);
        EXPECT_NE(lantern->GetTrail(), -1);
        EXPECT_TRUE(scene->completed);
        EXPECT_EQ(manager->GetCurrentLevel(), Adventure("C1L1V1"));
        ASSERT_NE(Entrance("C1L1V1"), nullptr);
        EXPECT_EQ(Entrance("C1L1V1")->active, 0);
        EXPECT_STREQ(Entrance("C1L1V1")->firstText, "");
        EXPECT_EQ(scene->GetWindow().window, 0);
        EXPECT_TRUE(Gone(window));
        EXPECT_EQ(scene->GetAnimationCount(), 0);
        EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer1)), 0);
        EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer2)), 0);
        EXPECT_EQ(scene->GetWelldoneSound(), 0);
        EXPECT_STREQ(scene->GetOutroText(), "");
        manager->UnloadAllLevels();
        chapterText.clear();
    }
}

// Without a back scene the scene stays current and completed, so the chapter ends; its end is
// not offered again while the chapter's end runs.
TEST_F(LevelCollectWindowsTest, WithoutABackSceneTheSceneStaysCurrentAndCompleted)
{
    LevelCollect* scene = Start("", "");
    FindAll(scene);
    scene->CompleteScene();
    EXPECT_TRUE(scene->completed);
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
    EXPECT_EQ(manager->GetCurrentLevel(), scene);
    EXPECT_EQ(Log(), (std::vector<std::string>{"3 Shed", "1 Lantern"}));
    for (int i = 0; i < 10; ++i) {
        scene->Update(1.0f);
    }
    EXPECT_EQ(scene->GetWindow().window, 0);
    EXPECT_EQ(scene->GetWelldoneSound(), 0);
    EXPECT_EQ(Item("Lantern")->GetState(), InventoryItemState::PickedUp);

    // The chapter's end deletes the scene while it is current: what it changed outside its
    // own layers is put back.
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kHolUiLayer)), 1);
    manager->UnloadAllLevels();
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kHolUiLayer)), 0);
    EXPECT_TRUE(manager->GetInventory()->IsEnabled());
    EXPECT_FALSE(manager->GetHud()->IsHintButtonShown());
}

// A reward the inventory does not know is skipped; the scene still completes.
TEST_F(LevelCollectWindowsTest, AnUnknownRewardIsSkipped)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", {"Key"});
    CopyString(file.rewardItem, "Nothing");
    Add(file);
    Load();
    LevelCollect* scene = Enter("Shed", "C1L1V1");
    FindAll(scene);
    ASSERT_TRUE(scene->IsWindowOpen());
    LevelCollect::OnEndCloseButton();
    EXPECT_EQ(Log(), (std::vector<std::string>{"3 Shed C1L1V1"}));
    EXPECT_TRUE(scene->completed);
}

// Scenes whose end moves the world on by what the player carries.
TEST_F(LevelCollectWindowsTest, SomeScenesMoveTheWorldOnAtTheirEnd)
{
    using S = InventoryItemState;
    struct Case {
        const char* scene;
        const char* item;
        S state;
        const char* from;
        const char* to;
        bool retargets;
        const char* current;
        bool fades;
    };
    const Case cases[] = {
        {"SittingRoom1", "Hook2", S::InBar, "C1L6V1", "C1L6V2", true, "C1L1V1", false},
        {"SittingRoom1", "Hook2", S::Used, "C1L6V1", "C1L6V2", false, "C1L1V1", false},
        {"HouseFrontOne", "Machete", S::InBar, "C1L6V1", "C1L6V2", true, "C1L6V2", false},
        {"HouseFrontOne", "Machete", S::Used, "C1L6V1", "C1L6V2", true, "C1L6V2", false},
        {"HouseFrontOne", "Machete", S::Loaded, "C1L6V1", "C1L6V2", false, "C1L1V1", false},
        {"DeckOne", "SledgeHammer", S::Used, "C3L4V2", "C3L4V3", true, "C1L1V1", false},
        {"DeckOne", "SledgeHammer", S::InBar, "C3L4V2", "C3L4V3", false, "C1L1V1", false},
        {"WatchTowerTwo", "Hook2", S::Loaded, "C1L6V1", "C1L6V2", false, "C1L1V1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.item);
        SceneFile view = adventure_test::Scene("C1L1V1");
        view.hotspots.push_back(adventure_test::Spot(HotspotKind::SceneEntrance, 0, c.scene, "",
                                                     100.0f, 300.0f, 100.0f, 100.0f));
        view.hotspots.push_back(adventure_test::Spot(HotspotKind::Link, 1, c.from, "", 500.0f,
                                                     300.0f, 100.0f, 100.0f));
        Add(view);
        Add(adventure_test::Scene("C1L6V2"));
        Add(CollectScene(c.scene, {"Key"}));
        Load();
        InventoryItem* item = Item(c.item);
        ASSERT_NE(item, nullptr);
        item->SetState(c.state);
        InventoryItem* lying = Item("Lantern");
        lying->SetState(S::InScene);
        lying->SetScene(c.from);
        LevelCollect* scene = Enter(c.scene, "C1L1V1");
        FindAll(scene);
        scene->CompleteScene();
        EXPECT_STREQ(Adventure("C1L1V1")->GetHotspot(1)->firstText, c.retargets ? c.to : c.from);
        EXPECT_STREQ(lying->GetScene(), c.retargets ? c.to : c.from);
        EXPECT_STREQ(manager->GetCurrentLevel()->name, c.current);
        EXPECT_EQ(manager->IsFading(), c.fades);
        if (c.fades) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "C6DiaryPage");
        }
        manager->UnloadAllLevels();
        item->SetState(S::Loaded);
        lying->SetState(S::Loaded);
        chapterText.clear();
    }
}

// The hint shows the first object still to find, by name and cut from the hint picture at its
// place; closing it starts the hint's recharge again.
TEST_F(LevelCollectWindowsTest, TheHintShowsTheFirstObjectStillToFind)
{
    LevelCollect* scene = Start("");
    Find(scene, 0);
    scene->RequestHint();
    ASSERT_TRUE(scene->IsWindowOpen());
    EXPECT_EQ(TextOf(scene->GetHintTextId()), "Cup");
    EXPECT_EQ(TextOf(scene->GetWindow().button), "Close");
    Layer* hint = game->GetRenderer()->FindLayer("Shed", kHintLayerName);
    const auto r = SpriteRect(hint, scene->GetHintSprite());
    EXPECT_FLOAT_EQ(r.x0, 384.0f);
    EXPECT_FLOAT_EQ(r.y0, 200.0f);
    EXPECT_FLOAT_EQ(r.x1, 640.0f);
    EXPECT_FLOAT_EQ(r.y1, 456.0f);
    const SpriteVertex* v = hint->GetSpriteVertices(scene->GetHintSprite());
    EXPECT_FLOAT_EQ(v[0].u, scene->GetObject(1)->u0);
    EXPECT_FLOAT_EQ(v[0].v, scene->GetObject(1)->v0);
    // A second request while it is open, or a pause menu, opens nothing.
    const int window = scene->GetWindow().window;
    scene->RequestHint();
    scene->OpenPauseMenu();
    EXPECT_EQ(scene->GetWindow().window, window);

    // Read for long enough that the recharge that ran on meanwhile is over.
    Tick(3400);
    ASSERT_TRUE(manager->GetHud()->GetRechargeAnimation()->IsFinished());
    LevelCollect::OnHintCloseButton();
    EXPECT_FALSE(scene->IsWindowOpen());
    EXPECT_EQ(LiveSprites(hint), 0);
    EXPECT_TRUE(Gone(window));
    const SpriteAnimation* recharge = manager->GetHud()->GetRechargeAnimation();
    ASSERT_NE(recharge, nullptr);
    EXPECT_FALSE(recharge->IsFinished());
    EXPECT_EQ(recharge->GetFrame(), 0);

    // HINT opens nothing until the recharge has run its 3,360 ticks again.
    Tick(3359);
    GameHud::OnHintButton();
    EXPECT_FALSE(scene->IsWindowOpen());
    Tick(2);
    GameHud::OnHintButton();
    ASSERT_TRUE(scene->IsWindowOpen());
    EXPECT_EQ(TextOf(scene->GetHintTextId()), "Cup");
}

TEST_F(LevelCollectWindowsTest, ThePauseMenuResumes)
{
    LevelCollect* scene = Start("");
    scene->OpenPauseMenu();
    ASSERT_TRUE(scene->IsWindowOpen());
    EXPECT_EQ(TextOf(scene->GetWindow().button), "Resume Game");
    EXPECT_EQ(TextOf(scene->GetWindow().secondButton), "Quit to Main Menu");
    const SceneWindowIds ids = scene->GetWindow();
    LevelCollect::OnResumeGameButton();
    EXPECT_FALSE(scene->IsWindowOpen());
    for (int id : {ids.window, ids.button, ids.secondButton}) {
        EXPECT_TRUE(Gone(id));
    }
}

// A pause menu or hint that could not be put on the display (its canvas full) leaves the scene
// as it was: once there is room again, MENU and HINT open theirs.
TEST_F(LevelCollectWindowsTest, AWindowThatCouldNotOpenLocksNeitherMenuNorHint)
{
    LevelCollect* scene = Start("");
    Tick(3400);
    struct Case {
        const char* what;
        void (*press)();
        const char* firstButton;
        void (*close)();
    };
    for (const Case& c :
         {Case{"MENU", GameHud::OnMenuButton, "Resume Game", LevelCollect::OnResumeGameButton},
          Case{"HINT", GameHud::OnHintButton, "Close", LevelCollect::OnHintCloseButton}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> fillers;
        for (int id = 0; id >= 0 && fillers.size() < 2000;) {
            id = Canvas()->AddButton(0, 0, 1, 1, "", "SMALL", nullptr, 0);
            fillers.push_back(id);
        }
        ASSERT_LT(fillers.back(), 0) << "the canvas never filled";
        c.press();
        EXPECT_FALSE(scene->IsWindowOpen());
        for (int id : fillers) {
            Canvas()->RemoveElement(id);
        }
        Canvas()->Update(0.0f);
        EXPECT_FALSE(scene->IsModal());

        c.press();
        ASSERT_TRUE(scene->IsWindowOpen());
        EXPECT_EQ(TextOf(scene->GetWindow().button), c.firstButton);
        c.close();
        EXPECT_FALSE(scene->IsWindowOpen());
        Canvas()->Update(0.0f);
        Tick(3400);
    }
}

// A pause menu or hint still open when the scene is left goes with it: the view shows none of
// it, and the scene entered again takes finds at once.
TEST_F(LevelCollectWindowsTest, LeavingTheSceneClosesItsPauseMenuOrHint)
{
    LevelCollect* scene = Start("");
    for (const bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "hint" : "pause");
        if (hint) {
            Tick(3400);
            GameHud::OnHintButton();
        } else {
            GameHud::OnMenuButton();
        }
        ASSERT_TRUE(scene->IsWindowOpen());
        const SceneWindowIds ids = scene->GetWindow();
        std::vector<int> shown;
        for (int id : {ids.window, ids.button, ids.secondButton, scene->GetHintTextId()}) {
            if (id != 0) {
                shown.push_back(id);
            }
        }
        manager->GoToLevel("C1L1V1", "", TransitionMode::Immediate);
        ASSERT_EQ(manager->GetCurrentLevel(), Adventure("C1L1V1"));
        for (int id : shown) {
            EXPECT_TRUE(Gone(id)) << id;
        }
        EXPECT_EQ(LiveSprites(game->GetRenderer()->FindLayer("Shed", kHintLayerName)), 0);
        EXPECT_FALSE(manager->GetCurrentLevel()->IsModal());
        Enter("Shed", "C1L1V1");
        EXPECT_FALSE(scene->IsModal());
    }
    Find(scene, 0);
    EXPECT_EQ(scene->GetObject(0)->active, 0);
}

// An intro still open when its scene, once entered, is left goes with it: its Close acts only
// in the scene, so from the next level nothing could take it away. Until the first entry it
// stays over whatever is current.
TEST_F(LevelCollectWindowsTest, LeavingTheSceneClosesItsIntro)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", {"Key"});
    CopyString(file.introText, "Welcome to the Shed.");
    Add(file);
    Load();
    ASSERT_EQ(manager->GetCurrentLevel(), Adventure("C1L1V1"));
    ASSERT_EQ(HudWindowsDrawn(), 1u);
    const std::vector<std::string> withIntro = HudButtonsDrawn();
    ASSERT_EQ(withIntro.back(), "Close");

    LevelCollect* scene = Enter("Shed", "C1L1V1");
    ASSERT_EQ(scene->GetWindowKind(), LevelCollect::WindowKind::Intro);
    manager->GoToLevel("C1L1V1", "", TransitionMode::Immediate);
    EXPECT_EQ(HudWindowsDrawn(), 0u);
    EXPECT_EQ(HudButtonsDrawn(), std::vector<std::string>(withIntro.begin(), withIntro.end() - 1));
    Enter("Shed", "C1L1V1");
    EXPECT_FALSE(scene->IsModal());
    Find(scene, 0);
    EXPECT_EQ(scene->GetObject(0)->active, 0);
}

// In a chapter with two scenes with intros, the other scene's intro stays open over the one
// played: its Close takes away neither the hint nor the end window, whose flourish comes once;
// the scene completes once, however many of its ends arrive.
TEST_F(LevelCollectWindowsTest, AnotherScenesIntroCloseLeavesTheWindowOpenAndTheSceneEndsOnce)
{
    AddEntranceView("C1L1V1", {"Shed", "Barn"});
    for (const char* name : {"Shed", "Barn"}) {
        SceneFile file = CollectScene(name, {"Key", "Cup"});
        CopyString(file.introText, (std::string("Welcome to the ") + name + ".").c_str());
        CopyString(file.rewardItem, "Lantern");
        Add(file);
    }
    Load();
    LevelCollect* shed = Enter("Shed", "C1L1V1");
    LevelCollect* barn = Collect("Barn");
    LevelCollect::OnIntroCloseButton();
    ASSERT_FALSE(shed->IsWindowOpen());
    const int barnIntro = barn->GetWindow().window;
    ASSERT_TRUE(Canvas()->HasElement(barnIntro));

    Tick(3400);
    GameHud::OnHintButton();
    ASSERT_EQ(shed->GetWindowKind(), LevelCollect::WindowKind::Hint);
    const int hint = shed->GetWindow().window;
    LevelCollect::OnIntroCloseButton();
    EXPECT_EQ(shed->GetWindowKind(), LevelCollect::WindowKind::Hint);
    EXPECT_TRUE(Canvas()->HasElement(hint));
    LevelCollect::OnHintCloseButton();

    FindAll(shed);
    ASSERT_EQ(shed->GetWindowKind(), LevelCollect::WindowKind::End);
    const int end = shed->GetWindow().window;
    LevelCollect::OnIntroCloseButton();
    for (int tick = 0; tick < 5; ++tick) {
        shed->Update(1.0f);
    }
    EXPECT_EQ(shed->GetWindow().window, end);
    EXPECT_TRUE(Canvas()->HasElement(end));
    EXPECT_FALSE(shed->completed);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer1)), 1);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kWelldoneLayer2)), 1);
    EXPECT_TRUE(Canvas()->HasElement(barnIntro));

    shed->CompleteScene();
    shed->CompleteScene();
    EXPECT_EQ(Log(), (std::vector<std::string>{"3 Shed C1L1V1", "1 Lantern"}));
    EXPECT_EQ(manager->GetCurrentLevel(), Adventure("C1L1V1"));
}

// Two scenes with intro texts open both windows while the chapter loads, one over the other;
// their buttons do nothing while the current level is no hidden-object scene.
TEST_F(LevelCollectWindowsTest, IntroWindowsOpenWhileTheChapterLoads)
{
    AddEntranceView("C1L1V1", {"Shed", "Barn"});
    for (const char* name : {"Shed", "Barn"}) {
        SceneFile file = CollectScene(name, {"Key"});
        CopyString(file.introText, (std::string("Welcome to the ") + name + ".").c_str());
        Add(file);
    }
    Load();
    ASSERT_EQ(manager->GetCurrentLevel(), Adventure("C1L1V1"));
    LevelCollect* shed = Collect("Shed");
    LevelCollect* barn = Collect("Barn");
    EXPECT_EQ(TextOf(shed->GetWindow().text), "Welcome to the Shed.");
    EXPECT_EQ(TextOf(barn->GetWindow().text), "Welcome to the Barn.");
    EXPECT_GT(barn->GetWindow().window, shed->GetWindow().window);
    for (auto action : {LevelCollect::OnIntroCloseButton, LevelCollect::OnResumeGameButton,
                        LevelCollect::OnHintCloseButton, LevelCollect::OnEndCloseButton,
                        LevelCollect::OnQuitToMainMenuButton}) {
        action();
    }
    EXPECT_TRUE(Canvas()->HasElement(shed->GetWindow().window));
    EXPECT_TRUE(Canvas()->HasElement(barn->GetWindow().window));
    EXPECT_FALSE(shed->completed);
    EXPECT_TRUE(manager->IsActive());

    // Presses in the scene wait for its intro's Close.
    Enter("Shed", "C1L1V1");
    Find(shed, 0);
    EXPECT_NE(shed->GetObject(0)->active, 0);
    const int shedIntro = shed->GetWindow().window;
    LevelCollect::OnIntroCloseButton();
    EXPECT_TRUE(Gone(shedIntro));
    EXPECT_TRUE(Canvas()->HasElement(barn->GetWindow().window));
    Find(shed, 0);
    EXPECT_EQ(shed->GetObject(0)->active, 0);
}

}  // namespace
