// The captain's safe: its door with the keypad at rest, and the sheet of the same keys lit,
// cut by the game into one 92 x 94 cell per key. Every key carries its label, and the door
// says what to type and where the number is found.
#include <array>
#include <cmath>
#include <string>

#include "puzzles/captain_safe.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr std::array<const char*, 12> kKeyLabels{"1", "2", "3", "4",     "5", "6",
                                                  "7", "8", "9", "CLEAR", "0", "ENTER"};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Fill(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
    cairo_fill(cr);
}

// One key in its cell whose top-left corner is (x, y); a lit key glows.
void DrawKey(CairoPicture& picture, double x, double y, int key, bool lit)
{
    cairo_t* cr = picture.Context();
    const double w = CaptainSafe::kKeyWidth;
    const double h = CaptainSafe::kKeyHeight;
    picture.FillRect(x, y, w, h, 0xFF23272Bu);
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, 12);
    const bool command = key == CaptainSafe::kClearKey || key == CaptainSafe::kEnterKey;
    uint32_t face = command ? 0xFF6E4A2Eu : 0xFF8C949Cu;
    if (lit) {
        face = command ? 0xFFFFB860u : 0xFFFFF2A0u;
    }
    Fill(cr, face);
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, 12);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, lit ? 1.0 : 0.2, lit ? 0.8 : 0.22, lit ? 0.2 : 0.25, 1.0);
    cairo_stroke(cr);
    const char* label = kKeyLabels[static_cast<size_t>(key - 1)];
    picture.CenteredText(label, x + w / 2, y + h / 2, command ? 20 : 40,
                         lit ? 0xFF3A1E00u : 0xFF101418u, true, w - 20);
}

void DrawKeys(CairoPicture& picture, double left, double top, bool lit)
{
    for (int row = 0; row < CaptainSafe::kRows; ++row) {
        for (int column = 0; column < CaptainSafe::kColumns; ++column) {
            DrawKey(picture, left + CaptainSafe::kKeyWidth * column,
                    top + CaptainSafe::kKeyHeight * row, 3 * row + column + 1, lit);
        }
    }
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 1024, 768, 0xFF2E3338u);
    // The door, its hinges on the left and its wheel beside the keypad.
    RoundedRect(cr, 120, 150, 800, 500, 24);
    Fill(cr, 0xFF59616Au);
    RoundedRect(cr, 140, 170, 760, 460, 18);
    Fill(cr, 0xFF4A5159u);
    for (double y : {210.0, 540.0}) {
        picture.FillRect(100, y, 40, 70, 0xFF30353Au);
    }
    cairo_set_line_width(cr, 14.0);
    cairo_set_source_rgba(cr, 0.75, 0.7, 0.55, 1.0);
    cairo_arc(cr, 840, 440, 44, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int spoke = 0; spoke < 3; ++spoke) {
        const double a = spoke * kPi / 3;
        cairo_move_to(cr, 840 - 44 * std::cos(a), 440 - 44 * std::sin(a));
        cairo_line_to(cr, 840 + 44 * std::cos(a), 440 + 44 * std::sin(a));
    }
    cairo_stroke(cr);

    picture.CenteredText("THE CAPTAIN'S SAFE", 512, 105, 40, 0xFFE8D8A8u);
    // The keypad's frame, then its keys at rest.
    picture.FillRect(CaptainSafe::kLeft - 12, CaptainSafe::kTop - 12,
                     CaptainSafe::kRight - CaptainSafe::kLeft + 24,
                     CaptainSafe::kBottom - CaptainSafe::kTop + 24, 0xFF15181Bu);
    DrawKeys(picture, CaptainSafe::kLeft, CaptainSafe::kTop, false);

    // What to do, on a brass plate left of the keypad.
    RoundedRect(cr, 165, 260, 280, 300, 10);
    Fill(cr, 0xFFB39452u);
    const char* lines[] = {"Type the 8 digits", "of the combination,", "then press ENTER.",
                           "CLEAR starts over.", "", "The number shows", "in the telescope."};
    for (size_t i = 0; i < std::size(lines); ++i) {
        picture.CenteredText(lines[i], 305, 295 + 38.0 * static_cast<double>(i), 22,
                             0xFF2A1E0Au, true, 260);
    }

    // The band along the bottom leads back to the cabin.
    picture.FillRect(201, 669, 623, 98, 0xFF1C2024u);
    return WritePuzzleBackground(out, "data/gfx/puzzles/CaptainSafe/Background.jpg", picture,
                                 "CaptainSafe");
}

bool Pressed(SampleWriter& out)
{
    CairoPicture picture(CaptainSafe::kColumns * CaptainSafe::kKeyWidth,
                         CaptainSafe::kRows * CaptainSafe::kKeyHeight);
    DrawKeys(picture, 0, 0, true);
    return out.WritePicture("data/gfx/puzzles/CaptainSafe/Pressed.jpg", picture);
}

}  // namespace

bool BuildCaptainSafePictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Pressed(out) && ok;
    return WriteSoundSet(out, SoundSet::CaptainSafe) && ok;
}

}  // namespace sample_data
