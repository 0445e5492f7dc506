// The main menu's pictures and typing sounds: a dusk lake with drifting fog and a boat, the
// title, the plates behind the main buttons, the credits and the player dialogs' panels.
#include <cmath>
#include <utility>

#include "game/main_menu_sheets.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/main_menu_pictures.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto [at, argb] : {std::pair<double, uint32_t>{0.0, top}, {1.0, bottom}}) {
        cairo_pattern_add_color_stop_rgba(g, at, ((argb >> 16) & 0xFF) / 255.0,
                                          ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                          ((argb >> 24) & 0xFF) / 255.0);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A panel with a frame: the dialogs' backgrounds.
void Panel(cairo_t* cr, double w, double h, uint32_t fill, uint32_t frame)
{
    RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    Rgba(cr, frame);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

// The backdrop under everything: the water movie shows it with moving ripples, and this
// picture shows it until the movie's first frame.
bool FogGreen(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    PaintMenuBackdrop(picture.Context());
    return out.WritePicture("data/gfx/MainMenu/FogGreen.png", picture);
}

// Two screens of fog side by side, each half the picture; the band is periodic across the
// whole width, so the two halves join without a seam either way round. Where the second
// stands right of the first, as in the picture, filtering reads across their edge what the
// screen shows beside it, so the fog runs over it; the other way round they meet at the
// picture's own edges, which the renderer repeats.
bool FogAnim(SampleWriter& out)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 384;
    CairoPicture picture(kWidth, kHeight);
    cairo_t* cr = picture.Context();
    for (int band = 0; band < 3; ++band) {
        const double base = 170.0 + band * 60.0;
        cairo_move_to(cr, 0, kHeight);
        for (int x = 0; x <= kWidth; x += 4) {
            const double t = 2 * kPi * x / kWidth;
            cairo_line_to(cr, x, base - 28 * std::sin(t * (band + 1) + band) - 14 * std::sin(t * 5 + 2 * band));
        }
        cairo_line_to(cr, kWidth, kHeight);
        cairo_close_path(cr);
        Rgba(cr, 0x2CD8E8E0u);
        cairo_fill(cr);
    }
    return WriteCellSheet(out, "data/gfx/MainMenu/FogAnim.png", picture,
                          {CellOf("the first screen", kFogFirstScreen),
                           CellOf("the second screen", kFogSecondScreen)},
                          {{"the first screen", Beside::Right, "the second screen",
                            SeamKind::Fixed}});
}

// A small sailing boat on the water, the rest transparent.
bool Boat(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    // Hull.
    cairo_move_to(cr, 610, 560);
    cairo_line_to(cr, 850, 560);
    cairo_line_to(cr, 815, 600);
    cairo_line_to(cr, 645, 600);
    cairo_close_path(cr);
    Rgba(cr, 0xFF3A2616u);
    cairo_fill(cr);
    // Mast and sail.
    cairo_rectangle(cr, 724, 380, 6, 182);
    Rgba(cr, 0xFF2A1C10u);
    cairo_fill(cr);
    cairo_move_to(cr, 734, 392);
    cairo_curve_to(cr, 800, 440, 820, 500, 824, 548);
    cairo_line_to(cr, 734, 548);
    cairo_close_path(cr);
    Rgba(cr, 0xFFD8CCB0u);
    cairo_fill(cr);
    // Its reflection.
    cairo_rectangle(cr, 640, 604, 180, 6);
    Rgba(cr, 0x60101810u);
    cairo_fill(cr);
    return WriteCellSheet(out, "data/gfx/MainMenu/Boat.png", picture,
                          {CellOf("the boat", kBoatPart)});
}

// Plates behind the four main buttons, where the menu places them, and no labels: each button
// fades in over its plate with its own label drawn at once, so a label here would show as a
// second one through the fading button.
bool Buttons(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    for (const int y : {78, 173, 268, 363}) {
        RoundedRect(cr, 92, y - 8, 260, 76, 16);
        Rgba(cr, 0x80101C24u);
        cairo_fill_preserve(cr);
        Rgba(cr, 0xC0B8C4D4u);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    return out.WritePicture("data/gfx/MainMenu/Buttons.png", picture);
}

bool Title(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    // Above y 170, where the options and player windows begin, and right of the buttons.
    picture.CenteredText("VELMORA", 690, 72, 88, 0xFFF4E8C8u, true, 560);
    picture.CenteredText("a tale in eight chapters", 690, 142, 26, 0xFFB8C8BCu, false, 560);
    return out.WritePicture("data/gfx/MainMenu/Title.png", picture);
}

bool Credits(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    VerticalGradient(picture.Context(), 0, 768, 0xFF1C2A34u, 0xFF080E14u);
    picture.CenteredText("Credits", 512, 110, 64, 0xFFF4E8C8u);
    const char* const kLines[] = {"Story and design", "Pictures and animation", "Music and sound",
                                  "Programming", "Testing", "Thank you for playing"};
    double y = 220;
    for (const char* line : kLines) {
        picture.CenteredText(line, 512, y, 30, 0xFFD0DAE4u, false);
        y += 70;
    }
    return out.WritePicture("data/gfx/Common/Credits.png", picture);
}

// The bar under the selected name: stretched over (287, 303 + 46 r)-(742, 339 + 46 r).
bool ProfileHighlight(SampleWriter& out)
{
    CairoPicture picture(456, 36);
    cairo_t* cr = picture.Context();
    RoundedRect(cr, 1, 1, 454, 34, 10);
    // Dark enough that the name's gold reads on it.
    Rgba(cr, 0xFF6A3E12u);
    cairo_fill_preserve(cr);
    Rgba(cr, 0xFF2A1806u);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return out.WritePicture("data/gfx/MainMenu/ProfileHighlight.png", picture);
}

// The list's frame, drawn over the highlight bar (one depth above it): each of the five rows
// is left clear, so that the bar of the selected row shows through its hole.
bool ProfileBase(SampleWriter& out)
{
    CairoPicture picture(512, 300);
    cairo_t* cr = picture.Context();
    Panel(cr, 512, 300, 0xFF202C38u, 0xFFB8C4D4u);
    picture.CenteredText("Choose a player", 256, 32, 22, 0xFFD0DAE4u, false);
    for (int row = 0; row < kProfileRows; ++row) {
        const PixelRect hole = ProfileRowHole(row);
        RoundedRect(cr, hole.x - 2, hole.y - 2, hole.w + 4, hole.h + 4, 4);
        // Dark: a name's ink reaches past the hole's edge.
        Rgba(cr, 0xFF0E161Eu);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, hole.x, hole.y, hole.w, hole.h);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return out.WritePicture("data/gfx/MainMenu/ProfileBase.png", picture);
}

bool NewProfile(SampleWriter& out)
{
    CairoPicture picture(332, 196);
    cairo_t* cr = picture.Context();
    Panel(cr, 332, 196, 0xFF202C38u, 0xFFB8C4D4u);
    // The name field under the typed text.
    RoundedRect(cr, 40, 104, 252, 44, 8);
    Rgba(cr, 0xFF0E161Eu);
    cairo_fill(cr);
    return out.WritePicture("data/gfx/MainMenu/NewProfile.png", picture);
}

}  // namespace

void PaintMenuBackdrop(cairo_t* cr)
{
    VerticalGradient(cr, 0, 768, 0xFF2E4A3Cu, 0xFF0C1A16u);
    // Far hills on the horizon.
    Rgba(cr, 0xFF1A2C24u);
    cairo_move_to(cr, 0, 470);
    for (int x = 0; x <= 1024; x += 16) {
        cairo_line_to(cr, x, 455 - 35 * std::sin(x * 0.006) - 12 * std::sin(x * 0.021));
    }
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The lake below the hills, a little lighter towards the far shore.
    cairo_pattern_t* lake = cairo_pattern_create_linear(0, kMenuLakeTop, 0, 768);
    cairo_pattern_add_color_stop_rgb(lake, 0.0, 0x1C / 255.0, 0x3A / 255.0, 0x3A / 255.0);
    cairo_pattern_add_color_stop_rgb(lake, 1.0, 0x0A / 255.0, 0x1C / 255.0, 0x22 / 255.0);
    cairo_rectangle(cr, 0, kMenuLakeTop, 1024, 768 - kMenuLakeTop);
    cairo_set_source(cr, lake);
    cairo_fill(cr);
    cairo_pattern_destroy(lake);
}

PixelRect ProfileRowHole(int row)
{
    // The panel is drawn over (260, 242)-(770, 542), nearly at its own size; the bar of row r
    // covers (287, 303 + 46 r)-(742, 339 + 46 r), and the hole leaves two pixels round it for
    // the linear filter.
    return PixelRect{24, 59 + 46 * row, 464, 40};
}

bool BuildMainMenuPictures(SampleWriter& out)
{
    bool ok = FogGreen(out);
    ok = FogAnim(out) && ok;
    ok = Boat(out) && ok;
    ok = Buttons(out) && ok;
    ok = Title(out) && ok;
    ok = Credits(out) && ok;
    ok = ProfileHighlight(out) && ok;
    ok = ProfileBase(out) && ok;
    ok = NewProfile(out) && ok;
    ok = WriteSoundSet(out, SoundSet::MainMenu) && ok;
    return ok;
}

}  // namespace sample_data
