// The letter-lock box game: the player picks one of the lock boxes still closed for them,
// it flies into a close-up, and lettered keys carried into its four keyholes open it. The
// scene has its own canvas and windows and shows itself from the moment it is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/flying_object.h"
#include "scenes/level.h"
#include "scenes/scene_records.h"
#include "scenes/scene_window.h"
#include "scenes/sound_rotation.h"
#include "scenes/animation_list.h"

class Layer;
class Mouse;
class SceneFactory;
class SpriteAnimation;
class UICanvas;

class LevelBoxAndKeys final : public Level {
public:
    static constexpr size_t kTextSize = 1024;
    static constexpr size_t kMaxBoxes = 1000;
    static constexpr size_t kMaxFlying = 1000;
    static constexpr size_t kMaxAnimations = 1000;
    // Boxes after the twelfth keep the active flag their record holds.
    static constexpr size_t kActivatedBoxes = 12;
    static constexpr int kKeyCount = 12;
    static constexpr int kKeyholeCount = 4;
    static constexpr int kBoxCount = 6;
    // A right key must land closer than this to its keyhole (Manhattan distance).
    static constexpr int kInsertDistance = 25;
    static constexpr float kOpenedAlphaEnd = 3.0f;

    static constexpr const char* kCanvasName = "LevelCollectCanvas";
    static constexpr int kCanvasDepth = 1500;
    static constexpr const char* kCanvasPicture = "./data/gfx/Common/UI/LevelUI.png";
    static constexpr const char* kCanvasFont = "./data/gfx/Common/Fonts/ClueFont.png";

    static constexpr const char* kBackgroundLayer = "LevelBackgroundLayer";
    static constexpr const char* kObjectLayer = "LevelObjectLayer";
    static constexpr const char* kHidingLayer = "LevelHidingLayer";
    static constexpr const char* kObjectUpperLayer = "LevelObjectLayerUpper";
    static constexpr const char* kAnimationLayer1 = "LevelAnimation1";
    static constexpr const char* kAnimationLayer2 = "LevelAnimation2";
    static constexpr const char* kClosedBoxLayer = "BoxesAndKeysClosedBoxLayer";
    static constexpr const char* kImagesLayer = "BoxesAndKeysImagesLayer";
    static constexpr const char* kKeysStraightLayer = "KeysStraightLayer";
    static constexpr const char* kKeysInsertedLayer = "KeysInsertedLayer";
    static constexpr const char* kKeysPickedLayer = "KeysPickedLayer";
    static constexpr const char* kOpenedBoxLayer = "BoxesAndKeysOpenedBoxLayer";
    static constexpr const char* kFoundLayer = "ObjectFoundAnimationLayer";
    static constexpr const char* kWrongLayer = "WrongClickAnimationLayer";
    static constexpr const char* kHintLayer = "HintLayer";
    static constexpr const char* kWelldoneLayer1 = "WelldoneAnimationLayer1";
    static constexpr const char* kWelldoneLayer2 = "WelldoneAnimationLayer2";

    // The only scene whose water drop and butterfly play: the top left corners of their
    // frames, each a 100-pixel square cut from a 1024 x 768 sheet, as every animation's here.
    static constexpr const char* kAnimatedScene = "Level01";
    static constexpr int kFrameSize = 100;
    static constexpr float kDropX = 620.0f;
    static constexpr float kDropY = 385.0f;
    static constexpr float kButterflyX = -15.0f;
    static constexpr float kButterflyY = 320.0f;
    static constexpr const char* kNoBoxHint = "Click on a box and try to open it!";

    struct BoxInfo {
        const char* name;
        float u;
        float v;
    };
    // In the order of the profile's lock-box flags; a box opens with its name in capitals.
    static constexpr std::array<BoxInfo, kBoxCount> kBoxes{{
        {"Amen", 0.3125f, 0.0f},
        {"Gold", 0.0f, 0.0f},
        {"King", 0.0f, 0.5f},
        {"Mage", 0.625f, 0.5f},
        {"Salt", 0.3125f, 0.5f},
        {"Seal", 0.625f, 0.0f},
    }};
    static constexpr float kBoxCellWidth = 0.3125f;
    static constexpr float kBoxCellHeight = 0.5f;

    struct Keyhole {
        int dropX;
        int dropY;
        float keyX;
        float keyY;
    };
    static constexpr std::array<Keyhole, kKeyholeCount> kKeyholes{{
        {384, 333, 215.0f, 166.0f},
        {428, 319, 259.0f, 152.0f},
        {480, 307, 311.0f, 140.0f},
        {523, 295, 354.0f, 128.0f},
    }};
    static constexpr std::array<char, kKeyCount> kKeyLetters{'A', 'T', 'S', 'O', 'N', 'M',
                                                             'L', 'K', 'I', 'G', 'E', 'D'};
    // Key i's cell in each of the three key sheets, 4 across and 3 down in the row's order.
    struct KeyCellUV {
        float u0, v0, u1, v1;
    };
    static constexpr KeyCellUV KeyCell(int index)
    {
        const float u = 0.25f * static_cast<float>(index % 4);
        const float v = static_cast<float>(index / 4) / 3.0f;
        return {u, v, u + 0.25f, v + 1.0f / 3.0f};
    }

    struct KeySprite {
        int32_t sprite = -1;
        char letter = ' ';
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        float rotation = 0.0f;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };

    struct LockKey {
        int index = 0;
        bool hover = false;
        // Flying back to its place in the row; it still counts as held until it lands.
        bool returning = false;
        KeySprite sprite;
    };

    // Reads the scene file and shows the scene with its intro window at once.
    explicit LevelBoxAndKeys(const char* path);
    ~LevelBoxAndKeys() override;

    // 0 to 5 by the box table, exact and case-sensitive; -1 for any other name or null.
    static int GetBoxIndex(const char* boxName);
    // Where key i of the row rests and the cell of its picture in the key sheets.
    static KeySprite RestingKey(int index);
    // The slot of the row under the pointer, -1 when none (an empty slot is none).
    int KeyUnderPointer(int px, int py) const;
    // The hint of an open box: its first and last letters with two gaps between them.
    static void FormatHintLine(const char (&letters)[kKeyholeCount], char (&line)[23]);

    int Update(float dt) override;
    UICanvas* GetCanvas() override { return canvas.get(); }
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnRightButton(Mouse* mouse, int pressed) override;
    bool IsModal() const override { return dialog.IsOpen(); }
    void OnMiddleButton(Mouse* mouse, int pressed) override;
    void OnKey(int scanCode, int pressed) override;

    // 1, or -1 when the file cannot be opened (the scene then has no pictures of its own and
    // no box).
    int ReadSceneFile(const char* path);
    void OpenBox(const char* boxName);
    void ShowBox(const char (&letters)[kKeyholeCount], float u, float v);
    void CloseBox();
    void UpdateKeys(float dt);
    void ShowIntro();
    void ShowPauseMenu();
    void ClosePauseMenu();
    void ShowHint();
    void CloseHint();
    void ShowEndWindow();
    void CloseEndWindow();

    // Button actions: each works on the current level when it is a box game.
    static void OnMenuButton();
    static void OnHintButton();
    static void OnSelectAnotherBoxButton();
    static void OnResumeGameButton();
    static void OnEndCloseButton();
    static void OnHintCloseButton();

    // Read access for tests.
    const char* GetIntroText() const { return introText; }
    const char* GetOutroText() const { return outroText; }
    int32_t GetBoxCount() const { return static_cast<int32_t>(boxes.size()); }
    // Null outside 0..count-1.
    const LevelObject* GetBox(int32_t index) const;
    int32_t GetFlyingCount() const { return static_cast<int32_t>(flying.size()); }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations.size()); }
    // The key in a slot of the row, null for an empty slot or one outside 0..11.
    const LockKey* GetKey(int slot) const;
    int32_t GetKeyCount() const;
    // The slot of the held key, -1 when none.
    int GetHeldSlot() const { return heldSlot; }
    bool IsBoxOpen() const { return boxOpen; }
    bool IsBoxFlying() const { return boxFlying; }
    bool IsBoxOpened() const { return boxOpened; }
    bool IsDialogShown() const { return dialogShown; }
    int GetInsertedCount() const { return insertedCount; }
    float GetOpenedAlpha() const { return openedAlpha; }
    int32_t GetOpenedSprite() const { return openedSprite; }
    const char* GetCurrentBox() const { return currentBox; }
    const char* GetKeyholeLetters() const { return keyholeLetters; }
    const SceneWindowIds& GetDialog() const { return dialog; }
    int32_t GetSelectButton() const { return selectButton; }
    int32_t GetMenuButton() const { return menuButton; }
    int32_t GetHintButton() const { return hintButton; }
    int32_t GetMusicSound() const { return musicSound; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    int32_t GetBackgroundSprite() const { return backgroundSprite; }
    int32_t GetHidingSprite() const { return hidingSprite; }

private:
    void RemoveLayers();
    void CreateLayer(const char* layerName, const char* picture, int32_t depth);
    void TakeBoxes(std::vector<LevelObject>& records);
    void AddAmbientAnimations();
    void AddClickAnimation(const char* layerName, int px, int py);
    void UpdateOpening(float dt);
    void UpdateFlying(float dt);
    void PickBox(int px, int py);
    void LaunchBox(const LevelObject& box);
    void PickKey(int px, int py);
    void DropKey(int px, int py);
    void InsertKey(int keyhole, int px, int py);
    void SendKeyHome();
    // Moves a key's sprite from one key layer to another at its rectangle.
    void MoveKeySprite(KeySprite& key, const char* from, const char* to);
    void SetKeySprite(const KeySprite& key, const char* layerName);
    void FreeKeys();
    bool DialogWindowExists() const { return dialog.IsOpen(); }

    char introText[kTextSize] = {};
    char outroText[kTextSize] = {};
    std::vector<LevelObject> boxes;
    FlyingObjectList flying;
    std::array<std::unique_ptr<LockKey>, kKeyCount> keys{};
    int heldSlot = -1;
    int32_t backgroundSprite = -1;
    int32_t hidingSprite = -1;
    Layer* foundLayer = nullptr;
    AnimationList animations{kMaxAnimations};
    std::unique_ptr<UICanvas> canvas;
    SoundRotation successSounds;
    SoundRotation wrongSounds;
    int32_t pickSound = 0;
    int32_t musicSound = -1;
    bool dialogShown = false;
    int32_t menuButton = 0;
    int32_t hintButton = 0;
    // The open window: its first button, its text or the pause menu's second button.
    SceneWindowIds dialog;
    int32_t selectButton = 0;
    int32_t welldoneSound = 0;
    bool boxOpen = false;
    bool boxFlying = false;
    char keyholeLetters[kKeyholeCount + 1] = {' ', ' ', ' ', ' ', '\0'};
    int wrongKeyCount = 0;
    int insertedCount = 0;
    bool boxOpened = false;
    int32_t openedSprite = -1;
    float openedAlpha = 0.0f;
    char currentBox[kNameSize] = {};
};

// Registers the box game with the scene factory under its class name.
void RegisterLevelBoxAndKeys(SceneFactory& factory);
