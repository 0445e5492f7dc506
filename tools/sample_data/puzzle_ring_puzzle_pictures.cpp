// The ring lock: the wall behind the rings, the five ring bands each with its red mark, the
// frame over them with the gold line the marks must stand on, the lock's bolt that turns as
// the rings come right and its fixed pivot. Each mark lies in its band so that it reaches the
// line exactly when its ring stands at its target. The tree spells the folder "puzzles" once
// for every puzzle; the game's "Puzzles" finds it through the file layer.
#include "tools/sample_data/puzzle_ring_puzzle_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "puzzles/puzzle_solutions.h"
#include "puzzles/ring_puzzle.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBand = RingPuzzle::kRingHeight;
constexpr int kRingsBottom = RingPuzzle::kRingTop + RingPuzzle::kRingCount * kBand;
constexpr std::array<const char*, 5> kNumerals{"I", "II", "III", "IV", "V"};
constexpr double kNumeralSize = 30.0;

constexpr bool MarksOnTheirBands()
{
    for (int32_t target : puzzle_solutions::kRingTargetX) {
        const int32_t mark = puzzle_solutions::kRingMarkScreenX - target;
        if (mark < 20 || mark > RingPuzzle::kRingWidth - 20) {
            return false;
        }
    }
    return true;
}
static_assert(MarksOnTheirBands(), "every mark is drawn on its ring");

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    picture.FillRect(0, 0, 1024, 768, 0xFF2A2420u);
    // The dark slot the rings slide in.
    picture.FillRect(0, RingPuzzle::kRingTop - 6, 1024, kRingsBottom - RingPuzzle::kRingTop + 12,
                     0xFF0E0C0Au);
    return out.WritePicture("data/gfx/puzzles/RingPuzzle/Background.png", picture);
}

static_assert(kMenuPanel.y == kHintPanel.y, "both panels start at one height");

ScreenRect Rect(double x, double y, double w, double h)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)};
}

// Where a box drawn on ring i's band at (x, y) of the band passes on the screen as the ring is
// pushed from one end of its way to the other.
ScreenRect Swept(int i, double x, double y, double w, double h)
{
    return {static_cast<float>(x + RingPuzzle::kLeftmostX),
            static_cast<float>(RingPuzzle::kRingTop + kBand * i + y),
            static_cast<float>(w + RingPuzzle::kRightmostX - RingPuzzle::kLeftmostX),
            static_cast<float>(h)};
}

bool Rings(SampleWriter& out)
{
    CairoPicture picture(RingPuzzle::kRingWidth, RingPuzzle::kRingCount * kBand);
    cairo_t* cr = picture.Context();
    // Where each ring's numerals and mark lie on the picture, and where they pass on the screen.
    ScreenLayout onBand;
    ScreenLayout onScreen;
    for (int i = 0; i < RingPuzzle::kRingCount; ++i) {
        const double top = kBand * i;
        const int clear = RingClearRows(i);
        const std::string ring = std::string("ring ") + kNumerals[static_cast<size_t>(i)];
        // A brass band with rivets, lighter at its middle like a rounded ring.
        cairo_pattern_t* metal = cairo_pattern_create_linear(0, top + 4, 0, top + kBand - 4);
        cairo_pattern_add_color_stop_rgb(metal, 0, 0.45, 0.34, 0.16);
        cairo_pattern_add_color_stop_rgb(metal, 0.5, 0.86, 0.72, 0.42);
        cairo_pattern_add_color_stop_rgb(metal, 1, 0.40, 0.30, 0.14);
        cairo_set_source(cr, metal);
        cairo_rectangle(cr, 0, top + 4, RingPuzzle::kRingWidth, kBand - 8);
        cairo_fill(cr);
        cairo_pattern_destroy(metal);
        for (int x = 32; x < RingPuzzle::kRingWidth; x += 64) {
            cairo_set_source_rgb(cr, 0.3, 0.22, 0.1);
            cairo_arc(cr, x, top + 14, 4, 0, 2 * kPi);
            cairo_arc(cr, x, top + kBand - 14, 4, 0, 2 * kPi);
            cairo_fill(cr);
        }
        // Its red mark, and its numeral at both ends, where it can be read whichever way it is
        // pushed, beside the mark; all in the rows the panels never cover.
        const double mark = puzzle_solutions::kRingMarkScreenX -
                            puzzle_solutions::kRingTargetX[static_cast<size_t>(i)];
        onBand.Add(ring + "'s mark", Rect(mark - 16, top + 4, 32, clear - 8));
        onScreen.AddClearOf(ring + "'s mark", Swept(i, mark - 16, 4, 32, clear - 8),
                            PuzzlePanels());
        const char* numeral = kNumerals[static_cast<size_t>(i)];
        const double half = (picture.InkWidth(numeral, kNumeralSize) + 4) / 2;
        for (double end : {60.0, RingPuzzle::kRingWidth - 60.0}) {
            const double apart = 16 + half + 8;
            const double x = std::abs(end - mark) >= apart ? end
                             : end < mark             ? mark - apart
                                                      : mark + apart;
            const double y = clear / 2.0 - kNumeralSize / 2;
            picture.CenteredText(numeral, x, top + clear / 2.0, kNumeralSize, 0xFF2A1A08u);
            onBand.Add(ring + "'s numeral", Rect(x - half, top + y, 2 * half, kNumeralSize));
            onScreen.AddClearOf(ring + "'s numeral", Swept(i, x - half, y, 2 * half, kNumeralSize),
                                PuzzlePanels());
        }
        picture.FillRect(mark - 5, top + 6, 10, clear - 12, 0xFFD01818u);
        cairo_set_source_rgb(cr, 0.82, 0.08, 0.08);
        cairo_move_to(cr, mark - 16, top + 4);
        cairo_line_to(cr, mark + 16, top + 4);
        cairo_line_to(cr, mark, top + 22);
        cairo_close_path(cr);
        cairo_move_to(cr, mark - 16, top + clear - 4);
        cairo_line_to(cr, mark + 16, top + clear - 4);
        cairo_line_to(cr, mark, top + clear - 22);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    const char* path = "data/gfx/puzzles/RingPuzzle/Rings.png";
    const bool apart = onBand.Report(path);
    return onScreen.Report(path) && apart &&
           WriteCellSheet(out, path, picture, GridCells(1, RingPuzzle::kRingCount, "ring"));
}

bool Foreground(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    // The frame above the rings with what to do.
    picture.FillRect(0, 0, 1024, RingPuzzle::kRingTop - 8, 0xFF4A3A2Au);
    picture.CenteredText("THE RING LOCK", 512, 60, 38, 0xFFF0DCA8u);
    picture.CenteredText("Drag each ring sideways until its red mark stands on the gold line.",
                         640, 130, 19, 0xFFF0DCA8u, true, 700);
    picture.CenteredText("The bolt turns further the closer they come; let go to open.", 640,
                         170, 19, 0xFFF0DCA8u, true, 700);
    // The gold line across all five rings.
    const double line = puzzle_solutions::kRingMarkScreenX;
    picture.FillRect(line - 2, RingPuzzle::kRingTop - 30, 4,
                     kRingsBottom - RingPuzzle::kRingTop + 40, 0xFFFFD040u);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.25);
    cairo_move_to(cr, line - 18, RingPuzzle::kRingTop - 40);
    cairo_line_to(cr, line + 18, RingPuzzle::kRingTop - 40);
    cairo_line_to(cr, line, RingPuzzle::kRingTop - 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The band along the bottom leads back to the landing.
    picture.FillRect(201, kRingsBottom + 4, 623, 768 - kRingsBottom - 4, 0xE0141008u);
    return WritePuzzleBackground(out, "data/gfx/puzzles/RingPuzzle/Foreground.png", picture,
                                 "RingPuzzle");
}

bool Lock(SampleWriter& out)
{
    const int w = static_cast<int>(RingPuzzle::kLockX1 - RingPuzzle::kLockX0);
    const int h = static_cast<int>(RingPuzzle::kLockY1 - RingPuzzle::kLockY0);
    CairoPicture picture(w, h);
    picture.FillRect(0, 18, w, h - 36, 0xFF8A8F96u);
    picture.FillRect(0, 18, w, 6, 0xFFC8CDD4u);
    picture.FillRect(w - 40, 6, 40, h - 12, 0xFF6A6F76u);
    picture.CenteredText("BOLT", w / 2.0, h / 2.0, 26, 0xFF202428u);
    return out.WritePicture("data/gfx/puzzles/RingPuzzle/Lock.png", picture);
}

bool LockTop(SampleWriter& out)
{
    CairoPicture picture(65, 128);
    cairo_t* cr = picture.Context();
    cairo_set_source_rgb(cr, 0.72, 0.58, 0.28);
    cairo_arc(cr, 32.5, 64, 30, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.22, 0.1);
    cairo_arc(cr, 32.5, 64, 9, 0, 2 * kPi);
    cairo_fill(cr);
    return out.WritePicture("data/gfx/puzzles/RingPuzzle/Lock_Top.png", picture);
}

}  // namespace

int RingClearRows(int i)
{
    const int top = RingPuzzle::kRingTop + kBand * i;
    return std::min(kBand, static_cast<int>(kMenuPanel.y) - top);
}

bool BuildRingPuzzlePictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Rings(out) && ok;
    ok = Foreground(out) && ok;
    ok = Lock(out) && ok;
    ok = LockTop(out) && ok;
    return WriteSoundSet(out, SoundSet::RingPuzzle) && ok;
}

}  // namespace sample_data
