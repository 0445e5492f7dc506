// The UI sheets under data/gfx/Common/UI/ and data/gfx/MainMenu/ and what the tests may rely
// on in them: every picture lies in the cell that the canvas styles address.
#pragma once

namespace sample_data {

// A rectangle a canvas style reads, in fractions of the sheet exactly as the canvas gives
// them.
struct UISheetCell {
    const char* what = "";
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

constexpr int kUISheetWidth = 1024;
constexpr int kUISheetHeight = 768;

// Buttons in three sizes with their hovered row beneath, the round button and its hovered
// form, and the three window panels. The windows' edges fall between texels (row 300.3), so
// each picture keeps clear of the rows and columns either side of the edge that filtering
// reads (cell_margins.h).
constexpr UISheetCell kUISheetCells[] = {
    {"small button", 0.0f, 0.0f, 0.073f, 0.078f},
    {"medium button", 0.073f, 0.0f, 0.268f, 0.078f},
    {"large button", 0.268f, 0.0f, 0.56f, 0.078f},
    {"small button hovered", 0.0f, 0.078f, 0.073f, 0.156f},
    {"medium button hovered", 0.073f, 0.078f, 0.268f, 0.156f},
    {"large button hovered", 0.268f, 0.078f, 0.56f, 0.156f},
    {"round button", 0.073f, 0.195f, 0.171f, 0.325f},
    {"round button hovered", 0.171f, 0.195f, 0.268f, 0.325f},
    {"small window", 0.75f, 0.391f, 1.0f, 0.651f},
    {"medium window", 0.561f, 0.0f, 0.976f, 0.391f},
    {"large window", 0.0f, 0.391f, 0.75f, 1.0f},
};

// The options page stretches the menu's large window over (128, 170)-(896, 656); its title
// stands in the panel's top band, centred at (512, 262) on the screen, where the
// change-player dialog's list panel (260, 242)-(770, 542) covers it. In sheet pixels:
struct LargeWindowTitle {
    double x = 0.0;
    double y = 0.0;
    double size = 0.0;
};
constexpr LargeWindowTitle kLargeWindowTitle{384.0, 388.6, 28.0};

// The buttons' sliding strips read two slightly different rectangles of this area, so it is
// one flat colour throughout; the wider of the two is this one.
constexpr UISheetCell kUIStripCell{"strip", 0.96875f, 0.921875f, 1.0f, 1.0f};

constexpr const char* kUISheets[] = {
    "data/gfx/Common/UI/LevelUI.png",
    "data/gfx/MainMenu/UI.png",
};

// Stretched whole behind every message, so it is flat with a thin rim.
constexpr const char* kMessagePicture = "data/gfx/Common/UI/MessageUI.png";
constexpr int kMessagePictureWidth = 256;
constexpr int kMessagePictureHeight = 64;

}  // namespace sample_data
