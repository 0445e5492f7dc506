/*
 * Draws three fixed test pictures with Cairo and writes them through the SampleWriter: an opaque
 * landscape, a sheet of sprite cells and a half-transparent panel. The path helpers only lay out
 * an outline; the caller then picks the colour and fills or strokes it. Colour, path and
 * antialiasing stay set in a picture's context from one step to the next, and later shapes cover
 * earlier ones, so the drawing order matters.
 */
#include "tools/sample_data/sample_pictures.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Leaves the outline as the current path. The four arcs run clockwise from the top right corner,
// and cairo_arc joins each to the end of the one before, which makes the straight edges. The
// radius must not exceed half the width or height, or the corners would overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, a current point left by earlier drawing would be joined to the first
    // arc by a stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Leaves a closed path of twice as many corners as points, alternating between the outer and inner
// radius. The first corner is an outer one straight up; with 5 points each step is 36 degrees
// clockwise.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + i * kPi / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// The colour is 0xRRGGBB and its top byte is ignored; opacity comes from the separate argument,
// from 0 to 1.
void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0,
                                      ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// A scene-like view with a ruler along two edges, to judge positions and scaling.
bool Backdrop(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 520);
    AddStop(sky, 0, 0x233863, 1);
    AddStop(sky, 1, 0xE8A86A, 1);
    cairo_set_source(cr, sky);
    // The gradient ends at y 520, but Cairo pads it with the last colour, so the paint still
    // covers the whole picture before the hills go over its foot.
    cairo_paint(cr);
    // The context holds its own reference to the source, so this one can be dropped at once.
    cairo_pattern_destroy(sky);

    // Solid out to radius 40, then fading to nothing at 160. The arc filled below has that same
    // radius, so the glow ends without an edge.
    cairo_pattern_t* sun = cairo_pattern_create_radial(760, 400, 40, 760, 400, 160);
    AddStop(sun, 0, 0xFFF1C0, 1);
    AddStop(sun, 1, 0xFFD080, 0);
    cairo_set_source(cr, sun);
    cairo_arc(cr, 760, 400, 160, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);

    picture.SetColor(0xFF4A5578);
    // Each hill runs down to both bottom corners, and the fill closes the path along the left
    // side.
    cairo_move_to(cr, 0, 520);
    cairo_curve_to(cr, 200, 400, 380, 430, 520, 480);
    cairo_curve_to(cr, 680, 530, 860, 420, 1024, 470);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_fill(cr);

    picture.SetColor(0xFF2E4A37);
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 300, 540, 620, 640, 1024, 570);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_fill(cr);

    // A cottage with a lit window and a tree beside it.
    picture.FillRect(200, 480, 180, 130, 0xFF6B4A35);
    // The roof overhangs the walls by 15 pixels on both sides and reaches 5 pixels below their
    // top, so no sky shows between them.
    picture.SetColor(0xFF3B2A25);
    cairo_move_to(cr, 185, 485);
    cairo_line_to(cr, 290, 400);
    cairo_line_to(cr, 395, 485);
    cairo_close_path(cr);
    cairo_fill(cr);
    picture.FillRect(230, 515, 44, 40, 0xFFFFD27A);
    picture.FillRect(310, 530, 40, 80, 0xFF2A1C16);
    picture.FillRect(452, 500, 16, 110, 0xFF3A2A1E);
    picture.SetColor(0xFF1F3A28);
    cairo_arc(cr, 460, 470, 55, 0, 2 * kPi);
    cairo_fill(cr);

    // Ruler: long ticks every 128 pixels, short ones every 32.
    for (int v = 0; v <= 1024; v += 32) {
        const double len = v % 128 == 0 ? 18 : 8;
        // The last pixel column is 1023, so the tick for 1024 moves in by one; the tick for 768
        // down the left edge does the same.
        picture.FillRect(v == 1024 ? 1023 : v, 0, 1, len, 0xFFFFFFFF);
        if (v <= 768) {
            picture.FillRect(0, v == 768 ? 767 : v, len, 1, 0xFFFFFFFF);
        }
        // Both ends go unlabelled, where the number would be cut off or crowd the corner. The top
        // edge still labels 768, while the left edge ends there.
        if (v % 128 == 0 && v > 0 && v < 1024) {
            const std::string label = std::to_string(v);
            picture.CenteredText(label.c_str(), v, 30, 12, 0xFFFFFFFF, false);
            if (v < 768) {
                picture.CenteredText(label.c_str(), 36, v, 12, 0xFFFFFFFF, false);
            }
        }
    }

    // A dark copy 2 pixels down and right goes first, as a shadow that keeps the title readable on
    // the sky.
    picture.CenteredText("Sample backdrop 1024 x 768", 514, 102, 40, 0xC0000000);
    picture.CenteredText("Sample backdrop 1024 x 768", 512, 100, 40, 0xFFFFFFFF);
    return out.WritePicture("data/gfx/Samples/Backdrop.jpg", picture);
}

// A sheet of 128 x 128 cells: soft alpha, a numbered flip-book, colour-keyed shapes and ramps.
bool Sprites(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    constexpr double kCell = kSheetCell;
    // These carry no alpha: AddStop takes it separately, and the keyed shapes add 0xFF themselves.
    constexpr std::array<uint32_t, 8> kColors{0xFF0000, 0xFF8000, 0xFFE000, 0x30D040,
                                             0x20D0E0, 0x3050FF, 0xA040E0, 0xFFFFFF};

    for (int i = 0; i < 8; ++i) {
        const double cx = i * kCell + kCell / 2;
        const double cy = kSoftDiscRow * kCell + kCell / 2;
        // A radius of 60 in a cell of half-width 64 keeps 4 clear pixels at each side, so
        // neighbouring cells don't bleed into one another when scaled.
        cairo_pattern_t* disc = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 60);
        AddStop(disc, 0, kColors[i], 1);
        AddStop(disc, 1, kColors[i], 0);
        cairo_set_source(cr, disc);
        cairo_arc(cr, cx, cy, 60, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(disc);
    }

    // Row 1: stars with a soft glow, growing from left to right.
    for (int i = 0; i < 8; ++i) {
        const double cx = i * kCell + kCell / 2;
        const double cy = kCell + kCell / 2;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 62);
        AddStop(glow, 0, 0xFFF0A0, 0.8);
        AddStop(glow, 1, 0xFFF0A0, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, 62, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // The outer radius grows from 20 to 55 and the inner from 8 to 22, so even the largest
        // star stays within its glow of 62.
        StarPath(cr, cx, cy, 20 + i * 5, 8 + i * 2, 5);
        picture.SetColor(0xFFFFFFF0);
        cairo_fill(cr);
    }

    // Row 2: an eight-frame flip-book, a dot going round with the frame number in the middle.
    for (int i = 0; i < 8; ++i) {
        const double cx = i * kCell + kCell / 2;
        const double cy = 2 * kCell + kCell / 2;
        picture.SetColor(0x80203040);
        RoundedRect(cr, i * kCell + 6, 2 * kCell + 6, kCell - 12, kCell - 12, 16);
        cairo_fill(cr);
        // Frame 0 has the dot at the top and each frame moves it 45 degrees clockwise, so frame 2
        // has it on the right and frame 7 leads back to frame 0.
        const double a = -kPi / 2 + i * kPi / 4;
        picture.SetColor(0xFFFFC040);
        cairo_arc(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a), 12, 0, 2 * kPi);
        cairo_fill(cr);
        const std::string label = std::to_string(i);
        picture.CenteredText(label.c_str(), cx, cy, 30, 0xFFFFFFFF);
    }

    // Row 3: hard-edged shapes on the colour key, as sprites without an alpha channel are drawn.
    picture.FillRect(0, kKeyedShapeRow * kCell, 1024, kCell, 0xFFFF00FF);
    // Smoothed edges would mix the shape's colour with the magenta, and those pixels would no
    // longer match the key, leaving a pink fringe.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int i = 0; i < 8; ++i) {
        const double cx = i * kCell + kCell / 2;
        const double cy = kKeyedShapeRow * kCell + kCell / 2;
        picture.SetColor(0xFF000000u | kColors[i]);
        // The four shapes come round twice, so columns 0 and 4 are both discs but in different
        // colours.
        switch (i % 4) {
        case 0:
            cairo_arc(cr, cx, cy, 44, 0, 2 * kPi);
            break;
        case 1:
            cairo_rectangle(cr, cx - 40, cy - 40, 80, 80);
            break;
        case 2:
            cairo_move_to(cr, cx, cy - 46);
            cairo_line_to(cr, cx + 46, cy + 40);
            cairo_line_to(cr, cx - 46, cy + 40);
            cairo_close_path(cr);
            break;
        default:
            StarPath(cr, cx, cy, 48, 20, 5);
            break;
        }
        cairo_fill(cr);
    }
    // The setting would otherwise last for the rest of the sheet and roughen the text below.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);

    // Rows 4 and 5, six cells wide: alpha ramps from transparent to opaque.
    for (int row = 0; row < 2; ++row) {
        const double y = (4 + row) * kCell;
        // Drawn from x 0 to 768, so alpha is one half at x 384. Both rows use the same span and
        // differ only in colour.
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 6 * kCell, 0);
        const uint32_t rgb = row == 0 ? 0xFFFFFF : 0x3050FF;
        AddStop(ramp, 0, rgb, 0);
        AddStop(ramp, 1, rgb, 1);
        cairo_set_source(cr, ramp);
        cairo_rectangle(cr, 0, y + 16, 6 * kCell, kCell - 32);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
    }
    picture.CenteredText("alpha 0 to 1", 3 * kCell, 5 * kCell + kCell / 2, 28, 0xFF000000);

    // Filled last, so the key colour replaces whatever was drawn in this area.
    const PixelRect& key = kSpritesKeyArea;
    picture.FillRect(key.x, key.y, key.w, key.h, 0xFFFF00FF);
    return out.WritePicture("data/gfx/Samples/Sprites.png", picture);
}

// A half-transparent panel in the size of the 800 x 600 scene art.
bool Panel(SampleWriter& out)
{
    CairoPicture picture(800, 600);
    cairo_t* cr = picture.Context();
    RoundedRect(cr, 10, 10, 780, 580, 40);
    picture.SetColor(0x80182840);
    // Keeps the outline so that the border can be stroked along the same path; a plain fill would
    // clear it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    picture.SetColor(0xE0C8B070);
    cairo_stroke(cr);

    picture.CenteredText("Sample panel 800 x 600", 400, 70, 36, 0xFFF0E0C0);
    picture.FillRect(60, 110, 680, 2, 0xC0C8B070);
    picture.CenteredText("Half-transparent: the layers below show through.", 400, 300, 22,
                         0xFFFFFFFF, false);

    const std::array<const char*, 3> kButtons{"One", "Two", "Three"};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // Buttons start at 100, 320 and 540 and are 160 wide, leaving gaps of 60 and an equal 100
        // pixels at either side of the panel.
        const double x = 100 + 220 * static_cast<double>(i);
        RoundedRect(cr, x, 480, 160, 60, 14);
        picture.SetColor(0xD0506890);
        cairo_fill(cr);
        picture.CenteredText(kButtons[i], x + 80, 510, 24, 0xFFFFFFFF);
    }
    return out.WritePicture("data/gfx/Samples/Panel.png", picture);
}

}  // namespace

bool BuildSamplePictures(SampleWriter& out)
{
    bool ok = Backdrop(out);
    // The call stands before the && so that a failed picture doesn't keep the later ones from
    // being written; the result is true only if all three succeed.
    ok = Sprites(out) && ok;
    ok = Panel(out) && ok;
    return ok;
}

}  // namespace sample_data
