// The UI sheets under data/gfx/Common/UI/ and data/gfx/MainMenu/ and what the tests may rely
// on in them: every picture lies in the cell that the canvas styles address.
#pragma once

namespace sample_data {

struct UISheetCell {
    const char* what = "";
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

constexpr int kUISheetWidth = 1024;
constexpr int kUISheetHeight = 768;

// Buttons in three sizes with their hovered row beneath, the round button and its hovered
// form, and the three window panels.
constexpr UISheetCell kUISheetCells[] = {
    {"small button", 0, 0, 75, 60},
    {"medium button", 75, 0, 274, 60},
    {"large button", 274, 0, 573, 60},
    {"small button hovered", 0, 60, 75, 120},
    {"medium button hovered", 75, 60, 274, 120},
    {"large button hovered", 274, 60, 573, 120},
    {"round button", 75, 150, 175, 250},
    {"round button hovered", 175, 150, 274, 250},
    {"small window", 768, 300, 1024, 500},
    {"medium window", 574, 0, 999, 300},
    {"large window", 0, 300, 768, 768},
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
// one flat colour throughout.
constexpr UISheetCell kUIStripCell{"strip", 992, 708, 1024, 768};

constexpr const char* kUISheets[] = {
    "data/gfx/Common/UI/LevelUI.png",
    "data/gfx/MainMenu/UI.png",
};

// Stretched whole behind every message, so it is flat with a thin rim.
constexpr const char* kMessagePicture = "data/gfx/Common/UI/MessageUI.png";
constexpr int kMessagePictureWidth = 256;
constexpr int kMessagePictureHeight = 64;

}  // namespace sample_data
