// Anna's box: the lid around the picture, the picture the 30 tiles are cut from and the grid
// laid over them. Every tile carries its home row in a corner, since a tile never leaves its
// column: the player sorts each column by those numbers while the picture takes shape.
#include <array>
#include <cmath>
#include <string>

#include "puzzles/anna_box.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPictureWidth = AnnaBox::kColumns * AnnaBox::kCell;
constexpr int kPictureHeight = AnnaBox::kRows * AnnaBox::kCell;

void SetRgb(cairo_t* cr, int r, int g, int b)
{
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 1024, 768, 0xFF3B2616u);
    // The lid's wood, its inlaid border and the recess the picture lies in.
    picture.FillRect(150, 60, 724, 600, 0xFF6B4226u);
    for (int grain = 0; grain < 24; ++grain) {
        picture.FillRect(150, 64 + 25.0 * grain, 724, 3, 0xFF5C371Eu);
    }
    cairo_set_line_width(cr, 6.0);
    SetRgb(cr, 214, 176, 96);
    cairo_rectangle(cr, 166, 76, 692, 568);
    cairo_stroke(cr);
    picture.FillRect(AnnaBox::kLeft - 8, AnnaBox::kTop - 8, kPictureWidth + 16,
                     kPictureHeight + 16, 0xFF20140Bu);
    // What to do, above the picture: the display covers the strip below it.
    picture.CenteredText("ANNA'S BOX", 512, 30, 30, 0xFFF0DCA8u);
    picture.CenteredText("Click a tile to swap it with the one below (bottom row: above).", 512,
                         92, 17, 0xFFF0DCA8u, true, 640);
    picture.CenteredText("Tiles stay in their column: sort each column by the numbers 1-5.",
                         512, 114, 17, 0xFFF0DCA8u, true, 640);
    // The band along the bottom leads back to the room.
    picture.FillRect(201, 669, 623, 98, 0xFF1C120Au);
    return WritePuzzleBackground(out, "data/gfx/puzzles/AnnaBox/Background.jpg", picture,
                                 "AnnaBox");
}

// A girl under a tree by the lake at dusk, with the lodge behind: each region distinct enough
// that a misplaced tile shows.
void DrawScene(cairo_t* cr)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 300);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.22, 0.48);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.96, 0.62, 0.40);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kPictureWidth, 300);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The sun going down behind the hills, and the hills.
    SetRgb(cr, 255, 220, 120);
    cairo_arc(cr, 420, 250, 60, 0, 2 * kPi);
    cairo_fill(cr);
    SetRgb(cr, 70, 90, 60);
    cairo_move_to(cr, 0, 300);
    for (int x = 0; x <= kPictureWidth; x += 20) {
        cairo_line_to(cr, x, 260 + 25 * std::sin(x / 70.0));
    }
    cairo_line_to(cr, kPictureWidth, 300);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The lake, and the meadow in front of it.
    SetRgb(cr, 50, 90, 140);
    cairo_rectangle(cr, 0, 300, kPictureWidth, 80);
    cairo_fill(cr);
    SetRgb(cr, 240, 200, 120);
    for (int ripple = 0; ripple < 5; ++ripple) {
        cairo_rectangle(cr, 370 + 8 * ripple, 312 + 14 * ripple, 100 - 16 * ripple, 4);
        cairo_fill(cr);
    }
    SetRgb(cr, 80, 140, 60);
    cairo_rectangle(cr, 0, 380, kPictureWidth, 120);
    cairo_fill(cr);
    // The lodge on the far left.
    SetRgb(cr, 120, 60, 40);
    cairo_rectangle(cr, 30, 170, 150, 110);
    cairo_fill(cr);
    SetRgb(cr, 60, 30, 20);
    cairo_move_to(cr, 15, 175);
    cairo_line_to(cr, 105, 95);
    cairo_line_to(cr, 195, 175);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetRgb(cr, 250, 230, 140);
    cairo_rectangle(cr, 60, 200, 30, 30);
    cairo_rectangle(cr, 120, 200, 30, 30);
    cairo_fill(cr);
    // The tree on the right, its trunk reaching down into the meadow.
    SetRgb(cr, 90, 60, 30);
    cairo_rectangle(cr, 470, 150, 34, 300);
    cairo_fill(cr);
    SetRgb(cr, 40, 110, 50);
    for (const auto& leaf : {std::array<double, 3>{487, 110, 80}, {440, 160, 55}, {540, 160, 55}}) {
        cairo_arc(cr, leaf[0], leaf[1], leaf[2], 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Anna in her red dress.
    SetRgb(cr, 250, 215, 180);
    cairo_arc(cr, 300, 330, 22, 0, 2 * kPi);
    cairo_fill(cr);
    SetRgb(cr, 110, 60, 30);
    cairo_arc(cr, 300, 322, 24, kPi, 2 * kPi);
    cairo_fill(cr);
    SetRgb(cr, 200, 40, 50);
    cairo_move_to(cr, 300, 350);
    cairo_line_to(cr, 250, 470);
    cairo_line_to(cr, 350, 470);
    cairo_close_path(cr);
    cairo_fill(cr);
    DrawCenteredText(cr, "Anna, summer at the lodge", 300, 40, 30, 0xFFFFF4D8u, true, 560);
}

bool BoxPicture(SampleWriter& out)
{
    CairoPicture picture(kPictureWidth, kPictureHeight);
    cairo_t* cr = picture.Context();
    DrawScene(cr);
    // Each tile's home row, on a small plate in its top-left corner.
    for (int r = 0; r < AnnaBox::kRows; ++r) {
        for (int c = 0; c < AnnaBox::kColumns; ++c) {
            const double x = AnnaBox::kCell * c;
            const double y = AnnaBox::kCell * r;
            picture.FillRect(x + 4, y + 4, 26, 26, 0xFF101010u);
            picture.CenteredText(std::to_string(r + 1).c_str(), x + 17, y + 17, 18,
                                 0xFFFFE890u);
        }
    }
    return out.WritePicture("data/gfx/puzzles/AnnaBox/BoxPicture.jpg", picture);
}

bool Grid(SampleWriter& out)
{
    CairoPicture picture(kPictureWidth, kPictureHeight);
    cairo_t* cr = picture.Context();
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 0.12, 0.08, 0.04, 0.9);
    for (int c = 0; c <= AnnaBox::kColumns; ++c) {
        cairo_move_to(cr, AnnaBox::kCell * c, 0);
        cairo_line_to(cr, AnnaBox::kCell * c, kPictureHeight);
    }
    for (int r = 0; r <= AnnaBox::kRows; ++r) {
        cairo_move_to(cr, 0, AnnaBox::kCell * r);
        cairo_line_to(cr, kPictureWidth, AnnaBox::kCell * r);
    }
    cairo_stroke(cr);
    return out.WritePicture("data/gfx/puzzles/AnnaBox/Grid.png", picture);
}

}  // namespace

bool BuildAnnaBoxPictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = BoxPicture(out) && ok;
    return Grid(out) && ok;
}

}  // namespace sample_data
