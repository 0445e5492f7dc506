#include <cmath>
#include <cstdio>

#include "scenes/inventory/bar_pieces.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCell = 128;
constexpr int kColumns = 8;
constexpr int kFrames = 48;
// The recharge shows 70 ticks of about 16.6 ms per frame.
constexpr double kSecondsPerRechargeFrame = 70 * 16.6 / 1000.0;

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void Outline(cairo_t* cr, double x, double y, double w, double h, uint32_t argb)
{
    Rgba(cr, argb);
    cairo_set_line_width(cr, 3.0);
    cairo_rectangle(cr, x + 1.5, y + 1.5, w - 3, h - 3);
    cairo_stroke(cr);
}

// The bar's three pieces as the game reads them. The sliding bar stands right beside the right
// cap: each reads the other's outline across their edge, where the screen shows it, and both
// outlines are of one colour all down, so the bar's edge keeps it wherever the bar has slid.
std::vector<SheetCell> BarPieces()
{
    const auto cell = [](const char* what, const BarPieceUV& uv) {
        return SheetCell{what, uv.u0, uv.v0, uv.u1, uv.v1};
    };
    return {cell("the left cap", kLeftCapUV), cell("the bar", kSlidingBarUV),
            cell("the right cap", kRightCapUV)};
}

// The bar's three pieces in the bottom 128 rows, each where it stands on the screen: the caps
// at the corners, the sliding bar between them with its slot marks 130 pixels apart and the
// bar button in its top strip, the part that shows while the bar is closed.
bool BarSheet(SampleWriter& out)
{
    CairoPicture sheet(1024, 768);
    cairo_t* cr = sheet.Context();
    const double top = 640;
    sheet.FillRect(0, top, 182, 128, 0xFF5B3A22u);
    Outline(cr, 0, top, 182, 128, 0xFF2A1A0Eu);
    sheet.FillRect(837, top, 187, 128, 0xFF5B3A22u);
    Outline(cr, 837, top, 187, 128, 0xFF2A1A0Eu);

    sheet.FillRect(187, top, 650, 128, 0xFF8A5C34u);
    Outline(cr, 187, top, 650, 128, 0xFF2A1A0Eu);
    for (int slot = 1; slot < 5; ++slot) {
        const double x = 187 + 130.0 * slot;
        Rgba(cr, 0x80301C0Eu);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, x, top + 44);
        cairo_line_to(cr, x, top + 124);
        cairo_stroke(cr);
    }
    // The button lies at x 451..564 of the screen; the closed bar shows rows 640..680. The
    // tab keeps to the top of that strip: on the open bar the hovered item's name is written
    // from y 655 down, and in the third slot it would cross a taller tab.
    sheet.FillRect(451, top + 1, 113, 17, 0xFFC89A4Au);
    Outline(cr, 451, top + 1, 113, 17, 0xFF2A1A0Eu);
    sheet.CenteredText("ITEMS", 507.5, top + 9.5, 11, 0xFF2A1A0Eu);

    sheet.CenteredText("Inventory bar: its pieces lie in the bottom 128 rows", 512, 320, 24,
                       0x80FFFFFFu, false);
    return WriteCellSheet(out, "data/gfx/Inventory/Inventory.png", sheet, BarPieces(),
                          {{"the bar", Beside::Right, "the right cap"}});
}

// The ring hugs the button (50 across the middle) and ends on the screen's last row, 56 below
// the button's middle.
constexpr double kRingWidth = 6.0;
constexpr double kRingRadius = 53.0;

// 48 frames round the HINT button: a ring that closes and the seconds left above the label.
bool RechargeSheet(SampleWriter& out)
{
    CairoPicture sheet(1024, 768);
    cairo_t* cr = sheet.Context();
    for (int frame = 0; frame < kFrames; ++frame) {
        // The button's centre (963, 712) relative to the sheet's corner at (899, 643).
        const double cx = (frame % kColumns) * kCell + 64.0;
        const double cy = (frame / kColumns) * kCell + 69.0;
        Rgba(cr, 0x60000000u);
        cairo_set_line_width(cr, kRingWidth);
        cairo_arc(cr, cx, cy, kRingRadius, 0, 2 * kPi);
        cairo_stroke(cr);
        const double done = static_cast<double>(frame + 1) / kFrames;
        Rgba(cr, 0xFF40C0F0u);
        cairo_arc(cr, cx, cy, kRingRadius, -kPi / 2, -kPi / 2 + done * 2 * kPi);
        cairo_stroke(cr);
        char seconds[8];
        std::snprintf(seconds, sizeof(seconds), "%d",
                      static_cast<int>(std::ceil((kFrames - frame) * kSecondsPerRechargeFrame)));
        Rgba(cr, 0xC0202020u);
        cairo_arc(cr, cx, cy - 30, 13, 0, 2 * kPi);
        cairo_fill(cr);
        sheet.CenteredText(seconds, cx, cy - 30, 14, 0xFFFFFFFFu);
    }
    return WriteCellSheet(out, "data/gfx/Common/UI/Recharge.png", sheet,
                          FrameCells(kCell, kFrames));
}

// The burst's centre stands 59 rows down its cell, so its rays reach out at most 57 pixels:
// there they keep a texel clear of the row beside the cell, which filtering reads.
constexpr double kRayStart = 30.0;
constexpr double kRayGrowth = 13.0;
constexpr double kRayLength = 14.0;

// A burst of rays round the button that grows and fades: a hint is ready.
bool HintAvailableSheet(SampleWriter& out)
{
    CairoPicture sheet(1024, 768);
    cairo_t* cr = sheet.Context();
    for (int frame = 0; frame < kFrames; ++frame) {
        const double cx = (frame % kColumns) * kCell + 64.0;
        const double cy = (frame / kColumns) * kCell + 59.0;
        const double t = static_cast<double>(frame) / (kFrames - 1);
        // The last frame still shows, faintly, so that every cell is a frame.
        const double alpha = 1.0 - 0.85 * t;
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, alpha);
        cairo_set_line_width(cr, 4.0);
        for (int ray = 0; ray < 12; ++ray) {
            const double a = ray * kPi / 6 + t * kPi / 3;
            const double inner = kRayStart + kRayGrowth * t;
            const double outer = inner + kRayLength;
            cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
            cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
        }
        cairo_stroke(cr);
        const uint32_t textAlpha = static_cast<uint32_t>(alpha * 255) << 24;
        // Below the button's label, which starts 38 rows down the button and holds one line.
        sheet.CenteredText("READY", cx, cy + 30, 12, textAlpha | 0xFFE060u);
    }
    return WriteCellSheet(out, "data/gfx/Anim/HintAvailable.png", sheet,
                          FrameCells(kCell, kFrames));
}

}  // namespace

bool BuildHudAndBarPictures(SampleWriter& out)
{
    bool ok = BarSheet(out);
    ok = RechargeSheet(out) && ok;
    ok = HintAvailableSheet(out) && ok;
    ok = WriteSoundSet(out, SoundSet::HudAndBar) && ok;
    return ok;
}

}  // namespace sample_data
