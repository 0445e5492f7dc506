// The door lock of the lower lounge: thirteen steel plates in a frame over a keyhole, dragged
// one at a time along one axis; they stop against each other and the frame, and a release with
// the keyhole uncovered opens the lock.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_banner.h"
#include "puzzles/rect_drag.h"

class SceneFactory;

class LowerLoungeDoor : public Puzzle {
public:
    static constexpr const char* kLevelName = "LowerLoungeDoor";
    static constexpr const char* kGroup = "LowerLoungeDoor";
    static constexpr const char* kBackgroundLayer = "LLD_Background";
    static constexpr const char* kPlatesLayer = "Plates";
    static constexpr const char* kBackgroundPicture =
        "./data/gfx/puzzles/LowerLoungeDoor/LLD_Background.png";
    static constexpr const char* kPlatesPicture = "./data/gfx/puzzles/LowerLoungeDoor/Plates.png";
    static constexpr const char* kEntryText =
        "There is a keyhole in the center. I need to uncover it by moving the steel plates...";
    static constexpr const char* kSolved =
        "There is a strange keyhole of some sort here. I wonder what goes in here.";

    // A plate is laid at its table position plus this.
    static constexpr int32_t kOffsetX = 235;
    static constexpr int32_t kOffsetY = 60;
    static constexpr RectDrag::Bounds kFrame{260, 100, 775, 615};
    static constexpr RectDrag::Piece kKeyhole{477, 313, 40, 40, 0, -1};
    static constexpr int32_t kMaxStep = 5;
    // A plate's axis between drags.
    static constexpr int32_t kUndecided = 2;

    struct PlateKind {
        int32_t w = 0;
        int32_t h = 0;
        // Where its picture lies on the plate sheet, as fractions of the sheet.
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };
    // Kinds 1 to 5; a 500 x 600 sheet holds each at its own size.
    static constexpr std::array<PlateKind, 5> kPlateKinds{{
        {400, 50, 0.2f, 1.0f / 3.0f, 1.0f, 5.0f / 12.0f},
        {50, 200, 0.0f, 2.0f / 3.0f, 0.1f, 1.0f},
        {200, 50, 0.2f, 0.0f, 0.6f, 1.0f / 12.0f},
        {50, 300, 0.0f, 0.0f, 0.1f, 0.5f},
        {300, 50, 0.2f, 1.0f / 6.0f, 0.8f, 0.25f},
    }};

    LowerLoungeDoor();
    ~LowerLoungeDoor() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // Appends a plate of that kind (1 to 5) at (a + 235, b + 60); any other kind adds nothing.
    void AddPlate(int32_t kind, int32_t a, int32_t b);
    // No plate touches the keyhole, edges counted in.
    bool IsKeyholeClear() const;

    static Level* Make(const char* chapterNameOrNull, const char* path);

    // Read access for tests.
    const RectDrag& GetPlates() const { return plates; }
    int32_t GetEntryBanner() const { return entryBanner.GetId(); }

private:
    void EndDrag();

    RectDrag plates;
    PuzzleBanner entryBanner;
};

void RegisterLowerLoungeDoor(SceneFactory& factory);
