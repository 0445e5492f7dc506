// The scepter puzzle: seven strips of a picture, one to a row, dragged sideways until the
// picture is whole, with a meter that creeps toward how close they are. A chapter of its own:
// shown and heard from construction, it ends its chapter once solved or skipped through its
// own dialogs.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/canvas_dialogs.h"
#include "puzzles/rect_drag.h"
#include "scenes/level.h"

class SceneFactory;

class BlockSlider : public Level {
public:
    static constexpr const char* kLevelName = "BLOCKSLIDER";
    static constexpr int32_t kStripCount = 7;
    static constexpr const char* kBackgroundLayer = "SliderBackground";
    static constexpr const char* kStripLayer = "Sliders";
    static constexpr const char* kForegroundLayer = "SliderForeground";
    static constexpr const char* kIndicatorLayer = "SliderIndicator";
    static constexpr const char* kMeterLayer = "SliderMeter";
    static constexpr const char* kBackgroundPicture = "./data/gfx/puzzles/Scepter/Background.png";
    static constexpr const char* kStripPicture = "./data/gfx/puzzles/Scepter/Sliders.png";
    static constexpr const char* kForegroundPicture = "./data/gfx/puzzles/Scepter/Foreground.png";
    static constexpr const char* kIndicatorPicture = "./data/gfx/puzzles/Scepter/Indicator.png";
    static constexpr const char* kMeterPicture = "./data/gfx/puzzles/Scepter/Meter.png";
    static constexpr const char* kScrollSound = "./data/sfx/Common/Scroll.ogg";
    static constexpr const char* kPianoSound = "./data/sfx/Ambient/MediumPiano.ogg";
    static constexpr const char* kSolvedText =
        "Excellent Work! The scepter has suddenly opened! There must be something inside that "
        "Joam has kept hidden and protected for so long.";
    // The indicator's travel: 222 pixels for a whole picture.
    static constexpr float kMeterPerPixel = 0.2775f;
    static constexpr float kMeterStep = 0.05f;

    BlockSlider();
    ~BlockSlider() override;

    int Update(float dt) override;
    UICanvas* GetCanvas() override { return dialogs.GetCanvas(); }
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnRightButton(Mouse* mouse, int pressed) override;
    bool IsModal() const override { return dialogs.IsDialogOpen(); }
    void OnMiddleButton(Mouse* mouse, int pressed) override;
    // Shows and hides nothing; only lets go of a strip, whose release would be lost.
    void OnLeave() override;

    // The sum over the strips of how far each stands from its target.
    int32_t Distance() const;
    // Where the meter heads for a total distance: 0 beyond 800 pixels.
    static float MeterTargetFor(int32_t distance);

    // The dialogs' button actions.
    using Buttons = CanvasDialogButtons<BlockSlider>;

    // Read access for tests and tools.
    const RectDrag& GetStrips() const { return strips; }
    const CanvasDialogs& GetDialogs() const { return dialogs; }
    float GetMeterTarget() const { return meterTarget; }
    float GetMeterValue() const { return meterValue; }
    int32_t GetIndicatorSprite() const { return indicatorSprite; }
    int32_t GetScrollSound() const { return scrollSound; }
    int32_t GetPianoSound() const { return piano; }
    bool IsSolved() const { return solved; }

private:
    friend Buttons;
    void AddLayers();
    void RemoveLayers();
    void StepMeter();

    int32_t savedAxis = 0;
    RectDrag strips;
    CanvasDialogs dialogs;
    bool solved = false;
    int32_t indicatorSprite = -1;
    float meterTarget = 0.0f;
    float meterValue = 0.0f;
    std::array<int32_t, kStripCount> targetX{};
    int32_t scrollSound = 0;
    int32_t piano = -1;
};

void RegisterBlockSlider(SceneFactory& factory);
