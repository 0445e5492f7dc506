// The engine-room door control: the door with the buttons' numbers showing through their
// rings and the scratched order to press them in, the button and lamp sheet, the lever and the
// handle, the four animation sheets; its two sounds.
#include <cmath>
#include <string>

#include "puzzles/flashing_lights.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFolder = "data/gfx/puzzles/Flashing_Lights/";

void Disc(cairo_t* cr, double x, double y, double r, uint32_t argb)
{
    SetSource(cr, argb);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    picture.FillRect(0, 0, 1024, 768, 0xFF3A4048u);
    picture.FillRect(280, 60, 390, 470, 0xFF22262Cu);
    // Clear of the banner along the top, which the closed door shows.
    picture.CenteredText("ENGINE", 158, 80, 28, 0xFFE0E0E0u);
    picture.CenteredText("ROOM DOOR", 158, 115, 28, 0xFFE0E0E0u);
    // Each button's number, seen through the open middle of its ring.
    for (int i = 0; i < 12; ++i) {
        const double cx = 300 + 135 * (i % 3) + 39.5;
        const double cy = 80 + 110 * (i / 3) + 43.5;
        picture.CenteredText(std::to_string(i + 1).c_str(), cx, cy, 26, 0xFFFFFFFFu);
    }
    // The order scratched beside the door, in the numbers on the buttons.
    picture.FillRect(700, 70, 300, 250, 0xFF50565Eu);
    picture.CenteredText("scratched here:", 850, 110, 22, 0xFFD0D0D0u, false);
    std::string order;
    for (int32_t button : puzzle_solutions::kLightSequence) {
        order += std::to_string(button + 1) + " - ";
    }
    order.resize(order.size() - 3);
    picture.CenteredText(order.c_str(), 850, 175, 36, 0xFFF0E060u, true, 280);
    picture.CenteredText("one button at a time,", 850, 240, 20, 0xFFD0D0D0u, false);
    picture.CenteredText("green lamp = right", 850, 275, 20, 0xFFD0D0D0u, false);
    picture.FillRect(327, 545, 285, 70, 0xFF101214u);
    picture.CenteredText("LAMPS 1 - 5", 470, 635, 20, 0xFFE0E0E0u);
    picture.FillRect(201, 676, 623, 84, 0xFF22262Cu);
    return WritePuzzleBackground(out, std::string(kFolder) + "bg.png", picture, "FlashingLights");
}

// 480 x 140: the unlit ring (0, 0)-(80, 87), the lit ring (80, 0)-(160, 87), the green lamp
// (0, 87)-(48, 140) and the red lamp (96, 87)-(144, 140).
bool Elements(SampleWriter& out)
{
    CairoPicture picture(480, 140);
    cairo_t* cr = picture.Context();
    for (int lit = 0; lit < 2; ++lit) {
        const double cx = 40 + 80 * lit;
        Disc(cr, cx, 43.5, 38, lit ? 0xFFF0D040u : 0xFF808890u);
        Disc(cr, cx, 43.5, 30, lit ? 0xFFFFF0A0u : 0xFF50565Eu);
    }
    // The middles stay open so that the door's numbers show.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int lit = 0; lit < 2; ++lit) {
        cairo_arc(cr, 40 + 80 * lit, 43.5, 22, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Disc(cr, 120, 43.5, 22, 0x60FFF080u);
    Disc(cr, 24, 113.5, 22, 0xFF30E040u);
    Disc(cr, 120, 113.5, 22, 0xFFE03030u);
    return WriteCellSheet(out, std::string(kFolder) + "elements.png", picture,
                          {CellOf("the unlit ring", FlashingLights::kUnlitRing),
                           CellOf("the lit ring", FlashingLights::kLitRing),
                           CellOf("the green lamp", FlashingLights::kGreenLamp),
                           CellOf("the red lamp", FlashingLights::kRedLamp)});
}

// 512 x 256: the lever at rest on the left half, the door handle on the right.
bool LeverHandle(SampleWriter& out)
{
    CairoPicture picture(512, 256);
    cairo_t* cr = picture.Context();
    picture.FillRect(96, 200, 64, 40, 0xFF60666Eu);
    SetSource(cr, 0xFFC0C4C8u);
    cairo_set_line_width(cr, 18);
    cairo_move_to(cr, 128, 210);
    cairo_line_to(cr, 128, 50);
    cairo_stroke(cr);
    Disc(cr, 128, 44, 22, 0xFFD03030u);
    picture.CenteredText("LEVER", 128, 248, 16, 0xFFFFFFFFu);
    Disc(cr, 384, 128, 40, 0xFF90969Eu);
    picture.FillRect(384, 112, 110, 32, 0xFFB0B4B8u);
    picture.CenteredText("HANDLE", 384, 200, 18, 0xFFFFFFFFu);
    return WriteCellSheet(out, std::string(kFolder) + "lever_handle.png", picture,
                          {CellOf("the lever", FlashingLights::kLever),
                           CellOf("the handle", FlashingLights::kHandle)});
}

}  // namespace

bool BuildFlashingLightsPictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Elements(out) && ok;
    ok = LeverHandle(out) && ok;
    ok = WriteFrameSheet(out, "data/gfx/Anim/Lever_anim_stuck.png", "JAMMED", 256, 0xFFE04040u) &&
         ok;
    ok = WriteFrameSheet(out, "data/gfx/Anim/Lever_anim_top.png", "LEVER", 256, 0xFF40E060u) && ok;
    ok = WriteFrameSheet(out, "data/gfx/Anim/handle_turn.png", "HANDLE", 256, 0xFF60A0F0u) && ok;
    ok = WriteFrameSheet(out, "data/gfx/Anim/Button_press.png", "PRESS", 128, 0xFFF0D040u) && ok;
    ok = WriteShortTone(out, "data/sfx/Cellar/ButtonPress.ogg", 660.0, 2205) && ok;
    ok = WriteShortTone(out, "data/sfx/Cellar/EngineDoorOpening.ogg", 140.0, 44100) && ok;
    return ok;
}

}  // namespace sample_data
