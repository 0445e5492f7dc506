// The scene where found objects are put back where they belong in a picture: a bar of up to
// twelve slots along the top of the screen, each holding one object's icon, which the player
// picks up, carries and drops on its place. Its windows lie on the heads-up display's canvas,
// and the display's hint offers to skip the scene instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/level.h"
#include "scenes/scene_records.h"
#include "scenes/scene_window.h"
#include "scenes/scrolling_strip.h"
#include "scenes/sound_rotation.h"
#include "scenes/animation_list.h"

class ChapterHost;
class Layer;
class Mouse;
class SpriteAnimation;
class UICanvas;

// One slot of the bar. The icon is the slot's own copy of its object: its rectangle is where
// the icon stands on the screen now, its sprite id the icon's sprite.
struct ItemSlot {
    int32_t index = 0;
    bool hover = false;
    bool returning = false;
    LevelObject* home = nullptr;
    LevelObject icon{};
};

class LevelPlace final : public Level {
public:
    static constexpr size_t kTextSize = 1024;
    static constexpr size_t kMaxObjects = 1000;
    static constexpr size_t kMaxSlots = 12;
    static constexpr size_t kMaxAnimations = 1000;

    static constexpr const char* kBackgroundLayer = "LevelBackgroundLayer";
    static constexpr const char* kBackAnimLayer = "LevelBackAnimLayer1";
    static constexpr const char* kObjectLayer = "LevelObjectLayer";
    static constexpr const char* kHidingLayer = "LevelHidingLayer";
    static constexpr const char* kSlotLayer = "LevelObjectSlotLayer";
    static constexpr const char* kPickedLayer = "LevelObjectPickedLayer";
    static constexpr const char* kClueFontLayer = "ClueFontLayer";
    static constexpr const char* kHintLayer = "HintLayer";
    static constexpr const char* kClueFont = "./data/gfx/Common/Fonts/ClueFont.png";

    static constexpr const char* kRainScene = "Level03";
    static constexpr const char* kTeddyScene = "Puzzle";
    static constexpr const char* kTeddyObject = "JewelTeddy";
    static constexpr const char* kTeddyNext = "TornTeddy";
    static constexpr const char* kNoObjectsScene = "SymbolMatch";

    static constexpr const char* kSuccessSounds[3] = {"./data/sfx/Common/ItemSuccess1.ogg",
                                                      "./data/sfx/Common/ItemSuccess2.ogg",
                                                      "./data/sfx/Common/ItemSuccess3.ogg"};
    static constexpr const char* kWrongDropSound = "./data/sfx/Common/WrongClick.ogg";
    static constexpr const char* kPickUpSound = "./data/sfx/Common/ButtonClick.ogg";
    static constexpr const char* kRainSound = "./data/sfx/Ambient/Rain.ogg";

    static constexpr const char* kNoOutroText = "Important item found, adding to inventory!";

    // Slot geometry on the 1024 x 768 screen.
    static constexpr float kSlotLeft = 50.0f;
    static constexpr float kSlotTop = 10.0f;
    static constexpr float kSlotSize = 75.0f;
    static constexpr float kHoverSize = 175.0f;
    static constexpr float kHeldSize = 256.0f;
    static constexpr int kSlotRowBottom = 185;
    static constexpr float kHoverTextY = -40.0f;
    static constexpr float kPlaceTolerance = 25.0f;
    static constexpr float kHeldAboveTolerance = 50.0f;
    static constexpr int kWrongDropsBeforeReturn = 3;

    // Reads the scene file and builds the layers, the bar and the sounds; opens the intro
    // window on the heads-up display's canvas when there is an intro text.
    LevelPlace(const char* chapterNameOrNull, const char* path);
    ~LevelPlace() override;

    int Update(float dt) override;
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnRightButton(Mouse* mouse, int pressed) override;
    // Twelve characters and a terminator: '1' for a slot whose object is placed or that the
    // scene does not have, '0' for one that still holds its object.
    void GetLevelCode(char* code) override;
    void OnEnter() override;
    void OnLeave() override;
    void OpenPauseMenu() override { ShowPauseMenu(); }
    void RequestHint() override { ShowSkipOffer(); }

    // The slot under the pointer by the bar's arithmetic, or -1; whether that slot still
    // holds an object is not asked.
    static int SlotAt(int px, int py);
    // Where slot i's icon rests.
    static float SlotX(int index) { return kSlotLeft + kSlotSize * static_cast<float>(index); }

    void ShowIntroWindow();
    void ShowPauseMenu();
    void ShowSkipOffer();
    void ShowEndWindow();
    // The intro window's Close and "Resume Game".
    void CloseWindow();
    void CloseSkipOffer();
    // The end window's Close.
    void CompleteScene();

    static void OnCloseWindowButton();
    static void OnEndCloseButton();
    static void OnSkipYesButton();
    static void OnSkipNoButton();

    // Read access for tests.
    const char* GetIntroText() const { return introText; }
    const char* GetOutroText() const { return outroText; }
    int32_t GetObjectCount() const { return static_cast<int32_t>(objects.size()); }
    const LevelObject* GetObject(int32_t index) const;
    int32_t GetSlotCount() const { return slotCount; }
    // Null for a slot whose object is placed, or beyond the bar.
    const ItemSlot* GetSlot(int32_t index) const;
    const ItemSlot* GetHeldSlot() const { return held; }
    int32_t GetPlacedCount() const { return placedCount; }
    int32_t GetWrongDropCount() const { return wrongDrops; }
    int32_t GetHoverText() const { return hoverText; }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations.size()); }
    int32_t GetWindow() const { return windowIds.window; }
    int32_t GetButton() const { return windowIds.button; }
    int32_t GetSecondButton() const { return windowIds.secondButton; }
    int32_t GetTextElement() const { return windowIds.text; }
    int32_t GetRainSound() const { return rainSound; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    const SoundRotation& GetSuccessSounds() const { return successSounds; }
    const SoundRotation& GetWrongDropSounds() const { return wrongSounds; }
    int32_t GetPickUpSound() const { return pickUpSound; }
    bool IsBackAnimOn() const { return backAnim.IsOn(); }
    float GetBackAnimOffset() const { return backAnim.GetOffset(); }

    // Which of the scene's windows is open.
    enum class WindowKind {
        None,
        Intro,
        Pause,
        SkipOffer,
        End,
    };
    WindowKind GetWindowKind() const { return windowKind; }
    bool IsModal() const override { return windowKind != WindowKind::None; }

private:
    void ReadSceneFile(const char* chapterNameOrNull, const char* path);
    void CreateBackgroundLayer(const char* picturePath);
    void CreateObjectLayers(const char* picturePath);
    void CreateHidingLayer(const char* picturePath);
    void CreateSlotLayer(const char* picturePath);
    void CreateHintLayer(const char* picturePath);
    void CreateBackAnimation(const char* picturePath);
    void MakeSlots();
    void LoadSounds();
    void SetLayersVisible(bool visible);
    // What leaving the scene gives back: the inventory bar enabled, the hint button hidden.
    static void RestoreBarAndHint(ChapterHost* manager);

    void UpdateSlot(ItemSlot& slot, float dt);
    void PickUp(ItemSlot* slot);
    void Drop(int px, int py);
    bool IsRightDrop(const ItemSlot& slot) const;
    void Place(int px, int py);
    void MissDrop(int px, int py);
    // The one slot still holding an object when exactly one does, else null.
    const ItemSlot* LastSlotLeft() const;
    // Adds a one-shot or looping animation on a layer of the level manager, when it exists.
    void AddManagerAnimation(const char* layerName, float x, float y, bool loop,
                             int ticksPerFrame);
    void ClearAnimations();

    static UICanvas* HudCanvas();
    // Opens one of the scene's windows on the heads-up display's canvas.
    void OpenWindow(WindowKind kind, const WindowBox& box, const WindowButton* buttons,
                    int buttonCount, const WindowText* place, const char* windowText);
    // The window just opened, of that kind; none when it could not be opened.
    void TakeWindow(WindowKind kind, const SceneWindowIds& ids);
    // Removes the open window's elements; the ids go back to 0.
    void RemoveWindowElements();

    char introText[kTextSize] = {};
    char outroText[kTextSize] = {};
    std::vector<LevelObject> objects;
    int32_t slotCount = 0;
    std::array<std::unique_ptr<ItemSlot>, kMaxSlots> slots{};
    ItemSlot* held = nullptr;
    int32_t placedCount = 0;
    int32_t backgroundSprite = -1;
    int32_t hidingSprite = -1;
    int32_t hoverText = -1;
    AnimationList animations{kMaxAnimations};
    SoundRotation successSounds;
    SoundRotation wrongSounds;
    int32_t pickUpSound = 0;
    int32_t rainSound = -1;
    int32_t welldoneSound = 0;
    int32_t backAnimY = 0;
    float backAnimSpeed = 0.0f;
    // The band moves with the software renderer too.
    ScrollingStrip backAnim{1024.0f, false};
    SceneWindowIds windowIds;
    WindowKind windowKind = WindowKind::None;
    int32_t wrongDrops = 0;
};

// Registers the scene with the scene factory under its class name.
class SceneFactory;
void RegisterLevelPlace(SceneFactory& factory);
