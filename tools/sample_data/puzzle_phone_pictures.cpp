// The garden telephone: the table with the number plate, the note with the number to dial and
// the lamp row's label, and the sheet with the dial (holes cut through to the plate), the
// finger stop and the two lamps; its three sounds.
#include <array>
#include <cmath>
#include <string>

#include "puzzles/phone_puzzle.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFolder = "data/gfx/puzzles/Phone_puzzle/";

// Where the dial lies on the screen and the middle of each finger hole there, by digit.
constexpr double kDialX = 381.0;
constexpr double kDialY = 163.0;
constexpr double kDialCentreX = 516.5;
constexpr double kDialCentreY = 298.0;
constexpr double kHoleRadius = 19.0;
constexpr std::array<std::array<double, 2>, 10> kHoles{{
    {549, 381}, {608, 277}, {586, 231}, {543, 202}, {497, 202},
    {454, 226}, {432, 270}, {432, 320}, {454, 361}, {499, 381},
}};

void Disc(cairo_t* cr, double x, double y, double r, uint32_t argb)
{
    SetSource(cr, argb);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 1024, 768, 0xFF4A2E1Cu);
    picture.FillRect(300, 120, 430, 480, 0xFF1E1E22u);
    // Below the entry banner along the top.
    picture.CenteredText("THE GARDEN TELEPHONE", 512, 80, 30, 0xFFF2E3C2u);
    // The number plate under the dial: each digit shows through its hole at rest.
    Disc(cr, kDialCentreX, kDialCentreY, 140, 0xFFE8E0C8u);
    for (int digit = 0; digit < 10; ++digit) {
        Disc(cr, kHoles[digit][0], kHoles[digit][1], kHoleRadius + 2, 0xFFFFFFFFu);
        picture.CenteredText(std::to_string(digit).c_str(), kHoles[digit][0], kHoles[digit][1],
                             24, 0xFF101010u);
    }
    // The torn note with the number that someone hid.
    picture.FillRect(40, 130, 230, 190, 0xFFF4EBC8u);
    picture.CenteredText("hidden note:", 155, 165, 20, 0xFF503020u, false);
    std::string number;
    for (int32_t digit : puzzle_solutions::kPhoneDigits) {
        number += std::to_string(digit) + " ";
    }
    number.pop_back();
    picture.CenteredText(number.c_str(), 155, 225, 38, 0xFF1A1A60u, true, 210);
    picture.CenteredText("dial it", 155, 285, 20, 0xFF503020u, false);
    picture.FillRect(760, 130, 240, 190, 0xFF2A1A10u);
    picture.CenteredText("Press a hole,", 880, 170, 20, 0xFFF2E3C2u, false);
    picture.CenteredText("pull it round a little:", 880, 200, 20, 0xFFF2E3C2u, false, 220);
    picture.CenteredText("the dial runs on.", 880, 230, 20, 0xFFF2E3C2u, false);
    picture.CenteredText("Middle: CLEAR", 880, 280, 20, 0xFFF0D060u);
    // The lamp row: one lamp per digit dialled, green when right.
    picture.FillRect(395, 532, 230, 49, 0xFF101010u);
    picture.CenteredText("DIGITS 1 - 5", 510, 605, 20, 0xFFF2E3C2u);
    picture.FillRect(201, 676, 623, 84, 0xFF2A1A10u);
    return WritePuzzleBackground(out, std::string(kFolder) + "bg.png", picture, "Phone_Puzzle");
}

// The dial fills (0, 0)-(270, 269) of the sheet, the finger stop (982, 0)-(1024, 34), the
// green lamp (268, 0)-(314, 33) and the red one (314, 0)-(360, 33).
bool Items(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    const double sx = 270.0 / 271.0;
    const double sy = 269.0 / 270.0;
    const double cx = (kDialCentreX - kDialX) * sx;
    const double cy = (kDialCentreY - kDialY) * sy;
    Disc(cr, cx, cy, 133, 0xFF202024u);
    Disc(cr, cx, cy, 128, 0xFF3C3C44u);
    // The holes are cut through, so the plate's digits show.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const auto& hole : kHoles) {
        cairo_arc(cr, (hole[0] - kDialX) * sx, (hole[1] - kDialY) * sy, kHoleRadius, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Disc(cr, (514.5 - kDialX) * sx, (306.5 - kDialY) * sy, 36, 0xFFE8E0C8u);
    picture.CenteredText("CLEAR", (514.5 - kDialX) * sx, (306.5 - kDialY) * sy, 16,
                         0xFF802020u);
    picture.FillRect(982, 0, 42, 34, 0xFFC0C0C8u);
    picture.CenteredText("STOP", 1003, 17, 11, 0xFF101010u);
    Disc(cr, 291, 16.5, 15, 0xFF30E040u);
    Disc(cr, 337, 16.5, 15, 0xFFE03030u);
    return WriteCellSheet(out, std::string(kFolder) + "items.png", picture,
                          {CellOf("the dial", Phone_Puzzle::kDial),
                           CellOf("the finger stop", Phone_Puzzle::kStop),
                           CellOf("the green lamp", Phone_Puzzle::kGreenLamp),
                           CellOf("the red lamp", Phone_Puzzle::kRedLamp)});
}

}  // namespace

bool BuildPhonePuzzlePictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Items(out) && ok;
    ok = WriteShortTone(out, "data/sfx/Garden/Dial.ogg", 180.0, 22050) && ok;
    ok = WriteShortTone(out, "data/sfx/Garden/Stop1.ogg", 1400.0, 2205) && ok;
    ok = WriteShortTone(out, "data/sfx/Garden/Stop2.ogg", 1100.0, 2205) && ok;
    return ok;
}

}  // namespace sample_data
