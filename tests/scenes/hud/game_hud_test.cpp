#include "scenes/hud/game_hud.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/video_layer.h"
#include "game/game.h"
#include "scenes/chapter_host.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

class CountingLevel : public Level {
public:
    CountingLevel() { SetName("C1L1V1"); }
    int Update(float /*dt*/) override { return 0; }
    void OpenPauseMenu() override { ++pauseMenus; }
    void RequestHint() override { ++hints; }
    bool IsModal() const override { return modal; }
    int pauseMenus = 0;
    int hints = 0;
    bool modal = false;
};

class FakeHudHost : public NullChapterHost {
public:
    Level* GetCurrentLevel() override { return current; }
    Inventory* GetInventory() override { return inventory; }
    CountingLevel level;
    // The level the player went on to, once a test moves there.
    CountingLevel nextLevel;
    CountingLevel* current = &level;
    Inventory* inventory = nullptr;
};

using Labels = std::vector<std::string>;
const std::string kMenu = "MENU 10,662";
const std::string kHint = "HINT 913,662";
const std::string kSkip = "SKIP 913,662";

}  // namespace

class GameHudTest : public ::testing::Test {
protected:
    static constexpr uint32_t kAvailableFrames = 4441;

    void SetUp() override
    {
        for (const char* picture :
             {"data/gfx/Common/UI/LevelUI.png", "data/gfx/Common/Fonts/ClueFont.png",
              "data/gfx/Common/UI/Recharge.png", "data/gfx/Anim/HintAvailable.png",
              "data/gfx/Particles/RainDrop.png", "data/gfx/Inventory/Inventory.png",
              "data/gfx/Inventory/Rope.png"}) {
            ASSERT_TRUE(tools::WriteAsset(
                data / picture, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
        const std::string rope = "Rope Rope ./data/gfx/Inventory/Rope.png";
        std::filesystem::create_directories(data / "data/inventory");
        ASSERT_TRUE(tools::WriteAsset(data / "data/inventory/Rope.ivn",
                                      std::vector<uint8_t>(rope.begin(), rope.end()), false));
        ASSERT_TRUE(fixtures::WriteToneOgg(data / "data/sfx/Common/HintAvailable.ogg",
                                           kAvailableFrames));
        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        ASSERT_TRUE(harness->Start());
        renderer = harness->GetRenderer();
        inventory = std::make_unique<Inventory>();
        host.inventory = inventory.get();
    }

    void TearDown() override
    {
        hud.reset();
        inventory.reset();
        harness.reset();
    }

    // The display as a level that answers its HINT has it: shown on entering.
    GameHud& Make()
    {
        MakeBare();
        hud->SetHintButtonVisible(true);
        return *hud;
    }

    // The display as the chapter makes it, before any level asks for its HINT.
    GameHud& MakeBare()
    {
        hud = std::make_unique<GameHud>(&host);
        return *hud;
    }

    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            hud->Update(1.0f);
        }
    }

    // The captions of the buttons left on the canvas once removals have gone through, each
    // with the top-left corner where it is drawn.
    std::vector<std::string> Buttons()
    {
        UICanvas* canvas = hud->GetCanvas();
        canvas->Update(0.0f);
        std::vector<std::string> shown;
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            auto* button = dynamic_cast<UIButton*>(canvas->GetElementAt(i));
            const FontText* text =
                button ? canvas->GetFontLayer()->FindText(button->GetLabelTextId()) : nullptr;
            const SpriteVertex* v =
                button ? canvas->GetSpriteLayer()->GetSpriteVertices(button->GetSpriteId()) : nullptr;
            if (text && v) {
                shown.push_back(std::string(text->text) + " " +
                                std::to_string(static_cast<int>(v[0].x - 0.5f)) + "," +
                                std::to_string(static_cast<int>(v[0].y - 0.5f)));
            }
        }
        return shown;
    }

    Layer* HudLayer(const char* name) { return renderer->FindLayer("GAMEHUD", name); }

    float RightCapLeft()
    {
        Layer* bar = renderer->FindLayer("INVENTORY", "AdventureUILayer");
        return bar->GetSpriteVertices(inventory->GetRightCap())[0].x - 0.5f;
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Renderer* renderer = nullptr;
    FakeHudHost host;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<GameHud> hud;
};

TEST_F(GameHudTest, AHintIsGrantedOnlyOnceTheRechargeHasRun3360Ticks)
{
    Make();
    EXPECT_EQ(HudLayer("HintRechargeLayer")->GetDepth(), 2100);
    EXPECT_EQ(HudLayer("HintAvailableLayer")->GetDepth(), 2500);
    GameHud::OnHintButton();
    Run(3000);
    GameHud::OnHintButton();
    Run(359);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 0);
    EXPECT_EQ(hud->GetAvailableAnimation(), nullptr);

    Run(2);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 1);
    // The flourish comes once and stays for as long as the hint is ready.
    ASSERT_NE(hud->GetAvailableAnimation(), nullptr);
    const int32_t firstFrame = hud->GetAvailableAnimation()->GetFrame();
    Run(500);
    ASSERT_NE(hud->GetAvailableAnimation(), nullptr);
    EXPECT_GT(hud->GetAvailableAnimation()->GetFrame(), firstFrame);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 2);

    // A used hint starts the wait again and takes the flourish away.
    hud->RestartHintRecharge();
    Run(1);
    EXPECT_EQ(hud->GetAvailableAnimation(), nullptr);
    GameHud::OnHintButton();
    Run(3000);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 2);
    // Rewound on the way, the wait starts over.
    hud->RewindHintRecharge();
    Run(400);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 2);
    Run(2961);
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.hints, 3);
}

// Beside HINT the recharge runs; when it has run out the flourish shows over it with its
// sound, once each time.
TEST_F(GameHudTest, TheRunOutRechargeShowsTheFlourishWithItsSoundOnce)
{
    Make();
    const auto available = [this] { return harness->sound.FindByFrames(kAvailableFrames); };
    const auto drawnOn = [this](const char* layer) {
        return DrawnSprites(renderer, "GAMEHUD", layer);
    };
    // One 128-pixel frame of the layer, drawn with its top-left corner there.
    const auto expectOneFrame = [&](const char* layer, float y, int32_t depth) {
        const std::vector<DrawnSprite> drawn = drawnOn(layer);
        ASSERT_EQ(drawn.size(), 1u) << layer;
        EXPECT_FLOAT_EQ(drawn[0].x0, 899.0f) << layer;
        EXPECT_FLOAT_EQ(drawn[0].y0, y) << layer;
        EXPECT_FLOAT_EQ(drawn[0].Width(), 128.0f) << layer;
        EXPECT_EQ(drawn[0].depth, depth) << layer;
    };
    Run(1);
    expectOneFrame("HintRechargeLayer", 643.0f, 2100);
    EXPECT_TRUE(drawnOn("HintAvailableLayer").empty());
    Run(3360);
    expectOneFrame("HintAvailableLayer", 653.0f, 2500);
    ASSERT_NE(available(), nullptr);
    EXPECT_TRUE(available()->playing);
    EXPECT_EQ(available()->starts, 1);
    Run(500);
    EXPECT_EQ(available()->starts, 1);

    hud->RestartHintRecharge();
    Run(1);
    EXPECT_TRUE(drawnOn("HintAvailableLayer").empty());
    Run(3360);
    EXPECT_EQ(drawnOn("HintAvailableLayer").size(), 1u);
    ASSERT_NE(available(), nullptr);
    EXPECT_TRUE(available()->playing);
    EXPECT_EQ(available()->starts, 1) << "the new flourish's own sound";
}

TEST_F(GameHudTest, MenuWaitsWhileAnItemFliesToTheBar)
{
    Make();
    InventoryItem* rope = inventory->FindItem("Rope");
    ASSERT_NE(rope, nullptr);
    rope->SetState(InventoryItemState::InScene);
    rope->SetRect(100, 100, 612, 484, 0);
    rope->SetState(InventoryItemState::PickedUp);
    inventory->Update(1.0f);
    ASSERT_TRUE(inventory->IsItemFlying());
    GameHud::OnMenuButton();
    EXPECT_EQ(host.level.pauseMenus, 0);
    for (int i = 0; i < 2000 && inventory->IsItemFlying(); ++i) {
        inventory->Update(1.0f);
    }
    GameHud::OnMenuButton();
    EXPECT_EQ(host.level.pauseMenus, 1);
}

// MENU and HINT open nothing under the level's own dialog, and a press made before its level
// was left opens nothing in the next one when its click effect ends, even when a dialog's
// button of the same canvas is pressed meanwhile.
TEST_F(GameHudTest, MenuAndHintDoNothingUnderADialogOrOnceTheirLevelWasLeft)
{
    Make();
    Run(3361);
    host.level.modal = true;
    GameHud::OnMenuButton();
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.pauseMenus, 0);
    EXPECT_EQ(host.level.hints, 0);
    host.level.modal = false;
    GameHud::OnMenuButton();
    GameHud::OnHintButton();
    EXPECT_EQ(host.level.pauseMenus, 1);
    EXPECT_EQ(host.level.hints, 1);

    // The game runs queued actions once its logos are over.
    ASSERT_TRUE(harness->SkipLogos());
    Mouse* mouse = harness->GetGame()->GetMouse();
    // A dialog's button on the display's canvas, as the scenes' windows put there.
    hud->GetCanvas()->AddButton(400, 300, 200, 60, "Close", "MEDIUM", nullptr, 0);
    const auto press = [&](float x, float y) {
        harness->MovePointerToLogical(x, y);
        mouse->Poll();
        return hud->OnLeftButton(mouse, 1);
    };
    struct Case {
        float x;
        const int* count;
    };
    struct Order {
        bool left;
        bool thenClose;
    };
    for (const Case& c : {Case{60.0f, &host.level.pauseMenus}, Case{963.0f, &host.level.hints}}) {
        SCOPED_TRACE(c.x);
        for (const Order& o : {Order{true, false}, Order{false, false}, Order{true, true}}) {
            const int before = *c.count;
            ASSERT_EQ(press(c.x, 712.0f), 1);
            if (o.left) {
                hud->OnLevelLeft();
            }
            if (o.thenClose) {
                ASSERT_EQ(press(500.0f, 330.0f), 1);
            }
            // The click effect ends and the game runs the action it queued.
            Run(20);
            harness->Step();
            EXPECT_EQ(*c.count, o.left ? before : before + 1) << o.left << o.thenClose;
        }
    }
}

// MENU pressed, its level left inside MENU's click effect, then HINT pressed in the next level:
// the hint is asked for there, and MENU's old press opens no pause menu over it.
TEST_F(GameHudTest, AMenuPressOfTheLevelLeftStaysOutdatedWhenHintIsPressedInTheNext)
{
    Make();
    Run(3361);
    ASSERT_TRUE(harness->SkipLogos());
    Mouse* mouse = harness->GetGame()->GetMouse();
    const auto click = [&](float x, float y) {
        harness->MovePointerToLogical(x, y);
        mouse->Poll();
        ASSERT_EQ(hud->OnLeftButton(mouse, 1), 1);
        hud->OnLeftButton(mouse, 0);
    };
    // Frame by frame: the click effects end one after the other, MENU's first, and the game
    // runs each action as it is queued.
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Run(1);
            harness->Step();
        }
    };
    click(60.0f, 712.0f);
    play(4);
    hud->OnLevelLeft();
    host.current = &host.nextLevel;
    click(963.0f, 712.0f);
    play(30);
    EXPECT_EQ(host.nextLevel.hints, 1);
    EXPECT_EQ(host.nextLevel.pauseMenus, 0) << "MENU of the level left opened the pause menu";
    EXPECT_EQ(host.level.pauseMenus, 0);

    // MENU pressed in this level now opens its pause menu as ever.
    click(60.0f, 712.0f);
    play(30);
    EXPECT_EQ(host.nextLevel.pauseMenus, 1);
}

// A chapter whose levels have HINT buttons of their own, or none, never shows the display's:
// no button, no recharge ring, no flourish and no right cap of the bar, until a level asks.
TEST_F(GameHudTest, ANewDisplayShowsNoHintUntilALevelAsksForIt)
{
    MakeBare();
    EXPECT_EQ(Buttons(), Labels{kMenu});
    EXPECT_FLOAT_EQ(RightCapLeft(), 1337.0f);
    const auto seen = [this](const char* layer) {
        int count = 0;
        for (const DrawnSprite& sprite : DrawnSprites(renderer, "GAMEHUD", layer)) {
            count += IsOnScreen(sprite);
        }
        return count;
    };
    for (int ticks : {1, 3400}) {
        SCOPED_TRACE(ticks);
        Run(ticks);
        EXPECT_EQ(seen("HintRechargeLayer"), 0);
        EXPECT_EQ(seen("HintAvailableLayer"), 0);
    }
    // The game's own canvas holds nothing at HINT's place for a click to land on.
    ASSERT_TRUE(harness->SkipLogos());
    Mouse* mouse = harness->GetGame()->GetMouse();
    harness->MovePointerToLogical(963.0f, 712.0f);
    mouse->Poll();
    EXPECT_EQ(hud->OnLeftButton(mouse, 1), 0);

    // A puzzle entered first asks for skip mode and then shows the button: it reads SKIP, and
    // the ring starts counting there.
    hud->SetSkipMode(true);
    EXPECT_EQ(Buttons(), Labels{kMenu});
    hud->SetHintButtonVisible(true);
    EXPECT_EQ(Buttons(), (Labels{kMenu, kSkip}));
    EXPECT_FLOAT_EQ(RightCapLeft(), 837.0f);
    Run(1);
    EXPECT_EQ(seen("HintRechargeLayer"), 1);
}

TEST_F(GameHudTest, HidingTheHintButtonHidesTheRechargeAndTheBarsRightCap)
{
    Make();
    const int32_t first = hud->GetHintButton();
    ASSERT_EQ(Buttons(), (Labels{kMenu, kHint}));
    hud->SetHintButtonVisible(false);
    EXPECT_EQ(Buttons(), Labels{kMenu});
    EXPECT_FALSE(hud->GetCanvas()->HasElement(first));
    EXPECT_FLOAT_EQ(RightCapLeft(), 1337.0f);
    Run(1);
    const SpriteAnimation* recharge = hud->GetRechargeAnimation();
    EXPECT_LT(HudLayer("HintRechargeLayer")->GetSpriteVertices(recharge->GetSprite())[0].x, 0);

    // Skip mode changes the caption of a hidden button for when it comes back.
    hud->SetSkipMode(true);
    EXPECT_EQ(Buttons(), Labels{kMenu});
    hud->SetHintButtonVisible(true);
    EXPECT_EQ(Buttons(), (Labels{kMenu, kSkip}));
    EXPECT_FLOAT_EQ(RightCapLeft(), 837.0f);
    Run(1);
    EXPECT_FLOAT_EQ(
        HudLayer("HintRechargeLayer")->GetSpriteVertices(recharge->GetSprite())[0].x, 899.5f);
}

TEST_F(GameHudTest, SkipModeReplacesTheHintButtonOnceAndARebuildReadsHint)
{
    Make();
    hud->SetSkipMode(true);
    const int32_t skip = hud->GetHintButton();
    hud->SetSkipMode(true);
    EXPECT_EQ(hud->GetHintButton(), skip);
    EXPECT_EQ(Buttons(), (Labels{kMenu, kSkip}));
    hud->GetCanvas()->AddMessage("A dialog");
    hud->Rebuild();
    EXPECT_EQ(Buttons(), (Labels{kMenu, kHint}));
    EXPECT_EQ(hud->GetCanvas()->GetElementCount(), 2);
}

// A display switch builds the buttons again as the level wants them, and the clouds are drawn
// over the whole screen.
TEST_F(GameHudTest, ADisplaySwitchKeepsAHiddenHintHiddenAndSpreadsTheClouds)
{
    harness->movies.Add("./data/gfx/Videos/Clouds.avi", {});
    Make();
    hud->SetHintButtonVisible(false);
    hud->Rebuild();
    EXPECT_EQ(Buttons(), Labels{kMenu});
    hud->SetHintButtonVisible(true);
    EXPECT_EQ(Buttons(), (Labels{kMenu, kHint}));

    Layer* clouds = hud->GetCloudsMovie();
    ASSERT_NE(clouds, nullptr);
    std::vector<std::array<float, 4>> drawn;
    for (int32_t i = 0; i < clouds->GetUsedSlots(); ++i) {
        const SpriteSlot* slot = clouds->GetSlot(i);
        const SpriteVertex* v = slot && slot->id >= 0 ? clouds->GetSpriteVertices(slot->id) : nullptr;
        if (v) {
            drawn.push_back({v[0].x - 0.5f, v[0].y - 0.5f, v[4].x - 0.5f, v[4].y - 0.5f});
        }
    }
    EXPECT_EQ(drawn, (std::vector<std::array<float, 4>>{{0.0f, 0.0f, 1024.0f, 768.0f}}));
}

TEST_F(GameHudTest, HidingTheDisplayLeavesTheCloudsAndTheRain)
{
    Make();
    ASSERT_NE(hud->GetCloudsMovie(), nullptr);
    EXPECT_EQ(hud->GetCloudsMovie()->GetDepth(), 10);
    hud->SetRainVisible(true);
    hud->SetVisible(false);
    EXPECT_FALSE(HudLayer("HintRechargeLayer")->IsVisible());
    EXPECT_FALSE(HudLayer("HintAvailableLayer")->IsVisible());
    EXPECT_FALSE(hud->GetCanvas()->GetSpriteLayer()->IsVisible());
    EXPECT_TRUE(hud->GetCloudsMovie()->IsVisible());
    ParticleSystem* particles = harness->GetGame()->GetParticleSystem();
    EXPECT_TRUE(particles->FindEmitter(hud->GetRainEmitter())->IsVisible());
    hud->SetVisible(true);
    EXPECT_TRUE(HudLayer("HintRechargeLayer")->IsVisible());
    EXPECT_TRUE(hud->GetCanvas()->GetSpriteLayer()->IsVisible());
}

TEST_F(GameHudTest, AMissingCloudsMovieDoesNotHoldTheGameUp)
{
    const uint32_t before = harness->clock.GetTicks();
    const int32_t opens = harness->movies.opens;
    Make();
    EXPECT_EQ(harness->clock.GetTicks(), before);
    EXPECT_EQ(harness->movies.opens, opens + 1);
    hud.reset();

    harness->movies.Add("./data/gfx/Videos/Clouds.avi", {});
    Make();
    ASSERT_NE(hud->GetCloudsMovie(), nullptr);
    EXPECT_TRUE(hud->GetCloudsMovie()->HasFirstFrame());
    EXPECT_TRUE(hud->GetCloudsMovie()->IsLooping());
    EXPECT_FLOAT_EQ(hud->GetCloudsMovie()->GetScale(), 0.5f);
}

// Three rounds of a hundred 10 ms waits, a new movie after each; the last one is kept as it
// is, so the game goes on about 3 s after a movie that never shows a picture.
TEST_F(GameHudTest, AStalledCloudsMovieHoldsTheGameThreeSeconds)
{
    platform::HeadlessMovieSpec stalled;
    stalled.stalled = true;
    harness->movies.Add("./data/gfx/Videos/Clouds.avi", stalled);
    const uint32_t before = harness->clock.GetTicks();
    const int32_t opens = harness->movies.opens;
    Make();
    EXPECT_EQ(harness->clock.GetTicks() - before, 3000u);
    EXPECT_EQ(harness->movies.opens - opens, 4);
    ASSERT_NE(hud->GetCloudsMovie(), nullptr);
    EXPECT_FALSE(hud->GetCloudsMovie()->HasFirstFrame());
    EXPECT_EQ(hud->GetCloudsMovie()->GetDepth(), 10);
}

TEST_F(GameHudTest, TheRainStartsHiddenAndARecreatedRainLetsTheOldOneFade)
{
    Make();
    ParticleSystem* particles = harness->GetGame()->GetParticleSystem();
    const Emitter* first = particles->FindEmitter(hud->GetRainEmitter());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), 4);
    EXPECT_FALSE(first->IsVisible());
    hud->RecreateRain();
    EXPECT_TRUE(first->IsStopped());
    const Emitter* second = particles->FindEmitter(hud->GetRainEmitter());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsVisible());
}

TEST_F(GameHudTest, TheDisplayTakesItsLayersAndTheFlourishWithIt)
{
    Make();
    Run(3400);
    ASSERT_NE(hud->GetAvailableAnimation(), nullptr);
    hud.reset();
    for (const char* layer : {"HintRechargeLayer", "HintAvailableLayer", "TheoraVideoLayer"}) {
        EXPECT_EQ(HudLayer(layer), nullptr) << layer;
    }
    // Without a display the buttons' actions do nothing.
    GameHud::OnHintButton();
    GameHud::OnMenuButton();
    EXPECT_EQ(host.level.hints + host.level.pauseMenus, 0);
}
