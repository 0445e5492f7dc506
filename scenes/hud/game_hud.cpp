#include "scenes/hud/game_hud.h"

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/video_layer.h"
#include "scenes/chapter_host.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"

namespace {

constexpr const char* kUiPicture = "./data/gfx/Common/UI/LevelUI.png";
constexpr const char* kFontPicture = "./data/gfx/Common/Fonts/ClueFont.png";
constexpr int kCanvasDepth = 2000;
constexpr int kFontSheetWidth = 300;
constexpr int kFontSheetHeight = 150;

constexpr int kButtonSize = 100;
constexpr int kButtonTop = 662;
constexpr int kMenuLeft = 10;
constexpr int kHintLeft = 913;

constexpr const char* kRechargePicture = "./data/gfx/Common/UI/Recharge.png";
constexpr const char* kAvailablePicture = "./data/gfx/Anim/HintAvailable.png";
constexpr const char* kAvailableSound = "./data/sfx/Common/HintAvailable.ogg";
constexpr int32_t kRechargeDepth = 2100;
constexpr int32_t kAvailableDepth = 2500;
constexpr int32_t kCloudsDepth = 10;
constexpr float kRechargeX = 899.0f;
constexpr float kRechargeY = 643.0f;
constexpr float kAvailableX = 899.0f;
constexpr float kAvailableY = 653.0f;
// 48 frames of 70 ticks: the next hint waits 3,360 ticks.
constexpr int kRechargeTicksPerFrame = 70;
constexpr int kAvailableTicksPerFrame = 4;
constexpr int kFrameSize = 128;

constexpr float kCloudsScale = 0.5f;
// The movie gets this many 10 ms waits for its first picture, three times, and is made anew
// after each; the third new one is kept unwaited, so the display is usable after about 3 s
// whatever the movie does.
constexpr int kFirstFrameWaits = 100;
constexpr uint32_t kFirstFrameWaitMs = 10;
constexpr int kCloudsRemakes = 3;

constexpr const char* kRainPicture = "./data/gfx/Particles/RainDrop.png";
constexpr float kRainTop = -300.0f;
constexpr float kRainWidth = 1024.0f;
constexpr float kRainHeight = 300.0f;
// Rain falls in the scene: over its pictures, below the hidden-object panel, the bar and the
// display's canvas with its dialogs.
constexpr int32_t kRainDepth = 900;

// The buttons' actions are plain functions: they reach the display shown now.
GameHud* activeHud = nullptr;
ChapterHost* activeHost = nullptr;

void AddHudLayer(const char* name, const char* picture, int32_t depth)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        if (renderer->AddLayer(GameHud::kGroup, name, picture) == 0) {
            renderer->SetLayerDepth(GameHud::kGroup, name, depth);
        }
    }
}

Level* CurrentLevel()
{
    return activeHost ? activeHost->GetCurrentLevel() : nullptr;
}

}  // namespace

GameHud::GameHud(ChapterHost* owner) : host(owner)
{
    activeHud = this;
    activeHost = host;
    canvas = new UICanvas(kGroup, kCanvasName, kUiPicture, kFontPicture, kCanvasDepth,
                          kFontSheetWidth, kFontSheetHeight);
    AddButtons();
    AddHudLayer(kRechargeLayer, kRechargePicture, kRechargeDepth);
    MakeRecharge();
    AddHudLayer(kAvailableLayer, kAvailablePicture, kAvailableDepth);
    MakeClouds();
    MakeRain();
    // The bar's right cap stands under the HINT button and goes with it.
    if (Inventory* inventory = host ? host->GetInventory() : nullptr) {
        inventory->SetRightCapVisible(hintButtonShown);
    }
}

GameHud::~GameHud()
{
    // The animations take their sprites from the layers, so they go first.
    delete available;
    available = nullptr;
    delete recharge;
    recharge = nullptr;
    delete canvas;
    canvas = nullptr;
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(kGroup, kRechargeLayer);
        renderer->RemoveLayer(kGroup, kAvailableLayer);
        renderer->RemoveLayer(kGroup, kCloudsLayer);
    }
    if (ParticleSystem* particles = GetEngineServices().particleSystem; particles && rain != -1) {
        particles->StopEmitter(rain, false);
    }
    if (activeHud == this) {
        activeHud = nullptr;
        activeHost = nullptr;
    }
}

void GameHud::AddButtons()
{
    menuButton = canvas->AddButton(kMenuLeft, kButtonTop, kButtonSize, kButtonSize, "MENU",
                                   "ROUND", OnMenuButton, 0);
    hintCaption = "HINT";
    // A level that hid the hint button keeps it hidden through a display-mode change; the
    // old id names nothing any more.
    if (hintButtonShown) {
        hintButton = canvas->AddButton(kHintLeft, kButtonTop, kButtonSize, kButtonSize,
                                       hintCaption, "ROUND", OnHintButton, 0);
    }
}

void GameHud::AddHintButton()
{
    canvas->RemoveElement(hintButton);
    hintCaption = skipMode ? "SKIP" : "HINT";
    hintButton = canvas->AddButton(kHintLeft, kButtonTop, kButtonSize, kButtonSize, hintCaption,
                                   "ROUND", OnHintButton, 0);
}

void GameHud::MakeRecharge()
{
    recharge = new SpriteAnimation(kRechargeX, kRechargeY, false, kRechargeTicksPerFrame,
                                   kFrameSize, 0, FindGroupLayer(kGroup, kRechargeLayer));
    recharge->SetVisible(hintButtonShown);
}

VideoLayer* GameHud::GetCloudsMovie() const
{
    Renderer* renderer = GetEngineServices().renderer;
    return renderer ? renderer->FindVideoLayer(kGroup, kCloudsLayer) : nullptr;
}

void GameHud::MakeClouds()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    platform::Clock* clock = platform::Get().clock;
    for (int made = 0;; ++made) {
        renderer->AddVideoLayer(kGroup, kCloudsLayer, kCloudsMovie, true, kCloudsScale, 0.0f,
                                0.0f);
        renderer->SetLayerDepth(kGroup, kCloudsLayer, kCloudsDepth);
        VideoLayer* movie = GetCloudsMovie();
        if (!movie || made == kCloudsRemakes) {
            return;
        }
        for (int wait = 0; wait < kFirstFrameWaits; ++wait) {
            movie->Update(1.0f);
            // A movie that cannot run never shows a picture: waiting longer changes nothing.
            if (movie->HasFirstFrame() || !movie->IsReady() || movie->IsFinished()) {
                return;
            }
            if (clock) {
                clock->Sleep(kFirstFrameWaitMs);
            }
        }
        renderer->RemoveLayer(kGroup, kCloudsLayer);
    }
}

void GameHud::MakeRain()
{
    ParticleSystem* particles = GetEngineServices().particleSystem;
    rain = particles ? particles->CreateEmitter(kRainEmitterType) : -1;
    if (rain == -1) {
        return;
    }
    particles->SetEmitterTextureAndDepth(rain, kRainPicture, kRainDepth);
    particles->SetEmitterOrigin(rain, 0.0f, kRainTop);
    particles->SetEmitterArea(rain, kRainWidth, kRainHeight);
    particles->SetEmitterVisible(rain, false);
}

int GameHud::Update(float dt)
{
    canvas->Update(dt);
    if (available) {
        available->Update(dt);
    }
    if (recharge) {
        recharge->Update(dt);
        if (!recharge->IsFinished()) {
            delete available;
            available = nullptr;
        } else if (!available) {
            if (Layer* layer = FindGroupLayer(kGroup, kAvailableLayer)) {
                available = new SpriteAnimation(kAvailableX, kAvailableY, false,
                                                kAvailableTicksPerFrame, kFrameSize, 0, layer);
                available->SetSound(kAvailableSound);
                available->SetVisible(hintButtonShown);
            }
        }
    }
    if (VideoLayer* clouds = GetCloudsMovie()) {
        clouds->Update(dt);
    }
    return 0;
}

void GameHud::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    canvas->OnMouseMove(mouse, dx, dy);
}

int GameHud::OnLeftButton(Mouse* mouse, int pressed)
{
    const OwnButton own = pressed == 1 ? OwnButtonAt(mouse) : kOwnButtonCount;
    const int consumed = canvas->OnLeftButton(mouse, pressed);
    if (own != kOwnButtonCount && consumed == 1) {
        ownPresses[own] = OwnPress{true, false};
    }
    return consumed;
}

GameHud::OwnButton GameHud::OwnButtonAt(const Mouse* mouse) const
{
    const int32_t ids[kOwnButtonCount] = {menuButton, hintButton};
    for (int i = 0; i < kOwnButtonCount; ++i) {
        // Every element of these ids is a button the display added.
        const auto* button = static_cast<const UIButton*>(canvas->FindElement(ids[i]));
        if (button && button->Contains(mouse)) {
            return static_cast<OwnButton>(i);
        }
    }
    return kOwnButtonCount;
}

void GameHud::OnLevelLeft()
{
    // A button's action runs when its click effect is over, which may be after the way out
    // that a quick second click took.
    for (OwnPress& press : ownPresses) {
        press.outdated = press.pressed;
    }
}

bool GameHud::TakeButtonAction(OwnButton button)
{
    if (!activeHud) {
        return true;
    }
    const bool outdated = activeHud->ownPresses[button].outdated;
    activeHud->ownPresses[button] = OwnPress{};
    return !outdated;
}

int GameHud::OnRightButton(Mouse* mouse, int pressed)
{
    return canvas->OnRightButton(mouse, pressed);
}

void GameHud::OnKey(int scanCode, int pressed)
{
    canvas->OnKey(scanCode, pressed);
}

void GameHud::OnMenuButton()
{
    if (!TakeButtonAction(kMenuPress)) {
        return;
    }
    Inventory* inventory = activeHost ? activeHost->GetInventory() : nullptr;
    // A picked-up item on its way to the bar would be left hanging under the menu.
    if (inventory && inventory->IsItemFlying()) {
        return;
    }
    Level* level = CurrentLevel();
    if (level && !level->IsModal()) {
        level->OpenPauseMenu();
    }
}

void GameHud::OnHintButton()
{
    if (!TakeButtonAction(kHintPress)) {
        return;
    }
    if (activeHud && SpriteAnimation::IsRunning(activeHud->recharge)) {
        return;
    }
    Level* level = CurrentLevel();
    if (level && !level->IsModal()) {
        level->RequestHint();
    }
}

void GameHud::RestartHintRecharge()
{
    if (recharge) {
        delete recharge;
        MakeRecharge();
    }
}

void GameHud::RewindHintRecharge()
{
    if (recharge) {
        recharge->Rewind();
    }
}

void GameHud::SetVisible(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(kGroup, kRechargeLayer, visible);
        renderer->SetLayerVisible(kGroup, kAvailableLayer, visible);
    }
    canvas->SetVisible(visible);
}

void GameHud::SetSkipMode(bool skip)
{
    // Also before the button was first shown: a puzzle asks for skip mode just before it.
    if (skip == skipMode) {
        return;
    }
    skipMode = skip;
    // A hidden button only changes its caption for when it is shown again.
    if (hintButtonShown) {
        AddHintButton();
    }
}

void GameHud::SetHintButtonVisible(bool visible)
{
    if (visible == hintButtonShown) {
        return;
    }
    hintButtonShown = visible;
    if (visible) {
        AddHintButton();
    } else {
        canvas->RemoveElement(hintButton);
    }
    if (available) {
        available->SetVisible(visible);
    }
    if (recharge) {
        recharge->SetVisible(visible);
    }
    if (Inventory* inventory = host ? host->GetInventory() : nullptr) {
        inventory->SetRightCapVisible(visible);
    }
}

void GameHud::SetRainVisible(bool visible)
{
    if (ParticleSystem* particles = GetEngineServices().particleSystem; particles && rain != -1) {
        particles->SetEmitterVisible(rain, visible);
    }
}

void GameHud::RecreateRain()
{
    if (ParticleSystem* particles = GetEngineServices().particleSystem; particles && rain != -1) {
        particles->StopEmitter(rain, false);
    }
    MakeRain();
}

void GameHud::Rebuild()
{
    canvas->RemoveAll();
    AddButtons();
    if (VideoLayer* clouds = GetCloudsMovie()) {
        clouds->RemoveAllSprites();
        AddFullScreenSprite(clouds);
    }
}
