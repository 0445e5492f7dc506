#include "tools/sample_data/cell_margins.h"

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/platform/image.h"
#include "engine/ui/ui_canvas.h"
#include "game/cursor_states.h"
#include "puzzles/block_slider.h"
#include "scenes/inventory/bar_pieces.h"
#include "scenes/manager/tutorial_tips.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/ui_pictures.h"

namespace {

using sample_data::Beside;
using sample_data::CellArea;
using sample_data::CellSeam;
using sample_data::CellMarginFault;
using sample_data::SeamKind;
using sample_data::SheetCell;

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Two cells side by side over a third; the row between them and the third falls at 10.3,
// the column between the two at 20.
const std::vector<SheetCell> kCells = {
    {"top left", 0.0f, 0.0f, 20.0f / kWidth, 10.3f / kHeight},
    {"top right", 20.0f / kWidth, 0.0f, 1.0f, 10.3f / kHeight},
    {"bottom", 0.0f, 10.3f / kHeight, 1.0f, 1.0f},
};

std::vector<uint32_t> Clear()
{
    return std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0u);
}

void Ink(std::vector<uint32_t>& pixels, int width, int x, int y, uint32_t alpha = 0xFFu)
{
    pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
        alpha << 24 | 0x804020u;
}

void InkArea(std::vector<uint32_t>& pixels, int width, const CellArea& area)
{
    for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y) {
        for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
            Ink(pixels, width, x, y);
        }
    }
}

}  // namespace

// A cell ending at row 10.3 reads row 10, the cell below it row 9: a dot on either, however
// faint, is refused and the cell that reads it named; a column edge on a whole texel reads the
// texel either side of it. Beyond the sheet's edge there is nothing to read.
TEST(CellMargins, RefusesDrawingOnTheTexelsFilteringReadsBesideACell)
{
    struct Case {
        int x;
        int y;
        const char* fault;  // "" for none, else the cell named
    };
    const Case cases[] = {
        {5, 8, ""},          {5, 9, "bottom"},    {5, 10, "top left"}, {5, 11, ""},
        {40, 9, "bottom"},   {40, 10, "top right"}, {18, 5, ""},       {19, 5, "top right"},
        {20, 5, "top left"}, {21, 5, ""},         {0, 0, ""},          {63, 31, ""},
        {0, 20, ""},         {63, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        for (uint32_t alpha : {0xFFu, 0x01u}) {
            std::vector<uint32_t> pixels = Clear();
            Ink(pixels, kWidth, c.x, c.y, alpha);
            const std::string fault = CellMarginFault(pixels, kWidth, kHeight, kCells);
            if (c.fault[0] == '\0') {
                EXPECT_EQ(fault, "");
            } else {
                EXPECT_EQ(fault.rfind(std::string(c.fault) + ": drawn at (" + std::to_string(c.x) +
                                          ", " + std::to_string(c.y) + ")",
                                      0),
                          0u)
                    << fault;
            }
        }
    }
}

// Each cell drawn all over the area it is given leaves every margin clear, on the small
// sheet, the UI sheets' cells and both frame cuts of the animation sheets (the 100-pixel one
// with its edges between texels).
TEST(CellMargins, CellsDrawnAllOverTheirAreasLeaveTheMarginsClear)
{
    std::vector<SheetCell> ui;
    for (const sample_data::UISheetCell& cell : sample_data::kUISheetCells) {
        ui.push_back({cell.what, cell.u0, cell.v0, cell.u1, cell.v1});
    }
    struct Layout {
        const char* what;
        int width;
        int height;
        std::vector<SheetCell> cells;
    };
    const Layout layouts[] = {
        {"small sheet", kWidth, kHeight, kCells},
        {"UI sheet", sample_data::kUISheetWidth, sample_data::kUISheetHeight, ui},
        {"128-pixel frames", 1024, 768, sample_data::FrameCells(128, 48)},
        {"100-pixel frames", 1024, 768, sample_data::FrameCells(100, 70)},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * layout.height, 0u);
        for (const SheetCell& cell : layout.cells) {
            const CellArea area = sample_data::DrawArea(cell, layout.width, layout.height);
            EXPECT_GT(area.Width(), 0.0) << cell.what;
            EXPECT_GT(area.Height(), 0.0) << cell.what;
            InkArea(pixels, layout.width, area);
        }
        EXPECT_EQ(CellMarginFault(pixels, layout.width, layout.height, layout.cells), "");
    }
}

// A refused sheet is not written, and standard error names the sheet and the frame: one that
// runs into its neighbour, and the last frame of a strip, whose right edge no neighbour reads,
// drawn a texel past it.
TEST(CellMargins, TheBuilderRefusesASheetAndSaysWhichCell)
{
    struct Case {
        const char* path;
        int frameSize;
        int frames;
        double x, y, w, h;
        const char* said;
    };
    const Case cases[] = {
        // Over the edge between frame 22 (x 768..896, y 256..384) and frame 30 below it.
        {"data/gfx/Anim/Burst.png", 128, 48, 800, 380, 10, 10,
         "frame 22: drawn at (800, 384)"},
        // Frame 69, the last (x 921.6..1021.6, y 658.3..758.3), onto column 1022 beside it.
        {"data/gfx/Anim/Ring.png", 100, 70, 1012, 700, 11, 4, "frame 69: drawn at (1022, 700)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fixtures::TempDir dir;
        sample_data::SampleWriter out(dir.Path());
        sample_data::CairoPicture sheet(1024, 768);
        sheet.FillRect(c.x, c.y, c.w, c.h, 0xFFFFFFFFu);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(sample_data::WriteCellSheet(out, c.path, sheet,
                                                 sample_data::FrameCells(c.frameSize, c.frames)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, std::string("velmora_sample_data: ") + c.path + ": " + c.said +
                            ", on the row or column next to it that filtering reads\n");
        EXPECT_TRUE(out.Written().empty());
        struct stat st {};
        EXPECT_NE(stat((dir / c.path).c_str(), &st), 0);
    }
}

// The sheets the builder writes, read back, leave clear what the game's own rectangles read
// beside each cell: every UI style, the strips' area and every frame of the hint sheets.
TEST(CellMargins, TheSampleSheetsLeaveTheirCellsMarginsClear)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    bool built = sample_data::BuildUIPictures(out);
    built = sample_data::BuildHudAndBarPictures(out) && built;
    cairo_debug_reset_static_data();
    FcFini();
    EXPECT_TRUE(built);

    std::vector<SheetCell> styles;
    for (int code : {kStyleSmall, kStyleMedium, kStyleLarge, kStyleRound, kStyleSmallHovered,
                     kStyleMediumHovered, kStyleLargeHovered, kStyleRoundHovered,
                     kStyleWindowSmall, kStyleWindowMedium, kStyleWindowLarge, kStyleLargeSpare}) {
        SheetCell cell{"style " + std::to_string(code)};
        UICanvas::GetStyleUV(code, &cell.u0, &cell.v0, &cell.u1, &cell.v1);
        styles.push_back(cell);
    }
    // The strips read from (0.96875, 0.921875) to the sheet's corner.
    styles.push_back({"strips", 0.96875f, 0.921875f, 1.0f, 1.0f});
    struct Sheet {
        const char* path;
        std::vector<SheetCell> cells;
    };
    const Sheet sheets[] = {
        {"data/gfx/Common/UI/LevelUI.png", styles},
        {"data/gfx/MainMenu/UI.png", styles},
        {"data/gfx/Common/UI/Recharge.png", sample_data::FrameCells(128, 48)},
        {"data/gfx/Anim/HintAvailable.png", sample_data::FrameCells(128, 48)},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.path);
        struct stat st {};
        ASSERT_EQ(stat((dir / sheet.path).c_str(), &st), 0) << "not written";
        const platform::Image picture = fixtures::DecodePicture(dir / sheet.path);
        EXPECT_EQ(CellMarginFault(picture.pixels, picture.width, picture.height, sheet.cells), "");
    }
}

// The pictures the game reads in parts as the sample tree holds them, each against the
// rectangles the game reads: the scrolling band's two halves, which stand side by side, and the
// tips' quarters of their atlas.
TEST(CellMargins, TheSampleBandsAndTipsLeaveTheirPartsMarginsClear)
{
    const std::vector<SheetCell> halves = {{"the first half", 0.0f, 0.0f, 1.0f, 0.5f},
                                           {"the second half", 0.0f, 0.5f, 1.0f, 1.0f}};
    std::vector<SheetCell> tips;
    for (const TutorialTip& t : kTutorialTips) {
        tips.push_back({"tip " + std::to_string(tips.size() + 1), t.u0, t.v0, t.u1, t.v1});
    }
    struct Picture {
        const char* path;
        std::vector<SheetCell> cells;
    };
    const Picture pictures[] = {
        {"data/gfx/AnnaTeddys/Level05/Clouds.png", halves},
        {"data/gfx/LodgeGround/Level03/Clouds.png", halves},
        {"data/gfx/Common/Tutorial.png", tips},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        const platform::Image picture = fixtures::DecodePicture(fixtures::SampleFile(p.path));
        ASSERT_GT(picture.width, 0);
        EXPECT_EQ(CellMarginFault(picture.pixels, picture.width, picture.height, p.cells), "");
    }
}

// Two cells drawn up to an edge they share: allowed only as a seam, and only where the cells
// meet along the whole edge, each line of texels beside it of one colour, since the game may
// slide one along the other; a fixed seam, whose cells always stand as in the sheet, may be
// drawn over in any colour. A seam lets nothing else through.
TEST(CellMargins, ASeamAllowsDrawingUpToItsEdgeOnlyWhereBothSidesAreOneColourAllAlong)
{
    // A bar over columns 0..20 and a cap over 20..64 beside it, the rows 0..10.3 as above.
    const SheetCell bar{"bar", 0.0f, 0.0f, 20.0f / kWidth, 10.3f / kHeight};
    const SheetCell cap{"cap", 20.0f / kWidth, 0.0f, 1.0f, 10.3f / kHeight};
    const SheetCell lowCap{"cap", 20.0f / kWidth, 1.0f / kHeight, 1.0f, 10.3f / kHeight};
    const std::vector<CellSeam> seam = {{"bar", Beside::Right, "cap"}};
    const std::vector<CellSeam> fixed = {{"bar", Beside::Right, "cap", SeamKind::Fixed}};
    struct Case {
        const char* what;
        std::vector<SheetCell> cells;
        std::vector<CellSeam> seams;
        int dotX, dotY;  // a second colour, or (-1, -1)
        const char* fault;  // the start of the fault, "" for none
    };
    const Case cases[] = {
        {"a seam", {bar, cap}, seam, -1, -1, ""},
        {"no seam", {bar, cap}, {}, -1, -1, "bar: drawn at (20, 0)"},
        {"the cap one row lower", {bar, lowCap}, seam, -1, -1,
         "bar and cap: not edge to edge along the whole edge"},
        {"the bar's edge with a dot", {bar, cap}, seam, 19, 4,
         "bar and cap: column 19 along their edge is not one colour"},
        {"the cap's edge with a dot", {bar, cap}, seam, 20, 4,
         "bar and cap: column 20 along their edge is not one colour"},
        {"the row below the bar drawn", {bar, cap}, seam, 5, 10, "bar: drawn at (5, 10)"},
        {"a fixed seam, the bar's edge with a dot", {bar, cap}, fixed, 19, 4, ""},
        {"a fixed seam, the cap's edge with a dot", {bar, cap}, fixed, 20, 4, ""},
        {"a fixed seam, the cap one row lower", {bar, lowCap}, fixed, -1, -1,
         "bar and cap: not edge to edge along the whole edge"},
        {"a fixed seam, the row below the bar drawn", {bar, cap}, fixed, 5, 10,
         "bar: drawn at (5, 10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> pixels = Clear();
        // Both pieces drawn up to the shared column, ending a row clear of row 10.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < kWidth - 1; ++x) {
                Ink(pixels, kWidth, x, y);
            }
        }
        if (c.dotX >= 0) {
            pixels[static_cast<size_t>(c.dotY) * kWidth + static_cast<size_t>(c.dotX)] =
                0xFFFFFFFFu;
        }
        const std::string fault = CellMarginFault(pixels, kWidth, kHeight, c.cells, c.seams);
        if (c.fault[0] == '\0') {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        }
    }
}

// The sample sheets whose drawing the check refused until they were mended, against the
// rectangles the game reads: the cursor's cells (a mitred pointer tip reached the row above
// the cell below it), and the pieces that slide along each other, the bar beside its right
// cap and the scepter's strips, each drawn up to the edge it shares.
TEST(CellMargins, TheSampleCursorBarAndStripsLeaveTheirPartsMarginsClear)
{
    std::vector<SheetCell> cursor;
    for (const CursorStateRow& row : kCursorStates) {
        cursor.push_back({row.keyword, row.u0, row.v0, row.u1, row.v1});
    }
    const auto piece = [](const char* what, const BarPieceUV& uv) {
        return SheetCell{what, uv.u0, uv.v0, uv.u1, uv.v1};
    };
    const std::vector<SheetCell> bar = {piece("the left cap", kLeftCapUV),
                                        piece("the bar", kSlidingBarUV),
                                        piece("the right cap", kRightCapUV)};
    std::vector<CellSeam> strips;
    for (int i = 1; i < BlockSlider::kStripCount; ++i) {
        strips.push_back({"strip " + std::to_string(i), Beside::Below,
                          "strip " + std::to_string(i + 1)});
    }
    struct Picture {
        const char* path;
        std::vector<SheetCell> cells;
        std::vector<CellSeam> seams;
    };
    const Picture pictures[] = {
        {"data/gfx/Common/Cursor.png", cursor, {}},
        {"data/gfx/Inventory/Inventory.png", bar, {{"the bar", Beside::Right, "the right cap"}}},
        {"data/gfx/puzzles/Scepter/Sliders.png",
         sample_data::GridCells(1, BlockSlider::kStripCount, "strip"), strips},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        const platform::Image picture = fixtures::DecodePicture(fixtures::SampleFile(p.path));
        ASSERT_GT(picture.width, 0);
        EXPECT_EQ(CellMarginFault(picture.pixels, picture.width, picture.height, p.cells, p.seams),
                  "");
    }
}
