/*
 * Turns the game's own cell arithmetic into pixel spans and frames on a 1024 x 768 sheet, and
 * tests picture boxes against those frames. Both functions scale the texture coordinates that
 * GetSheetCellUV gives, so they follow its cut without repeating the formula.
 */
#include "tools/sample_data/sheet_cuts.h"

#include "engine/sprite_sheet.h"

namespace sample_data {

namespace {

constexpr float kSheetWidth = 1024.0f;
constexpr float kSheetHeight = 768.0f;
constexpr float kClear = kSheetCutClear;

bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

std::vector<FrameSpan> CutSpans(int frameSize, bool across)
{
    std::vector<FrameSpan> spans;
    // Frames are numbered row by row, so i * columns is the leftmost frame of row i: 100-pixel
    // frames give 10 columns and 7 rows, and row 2 starts at frame 20. frameSize must not be zero.
    const int columns = 1024 / frameSize;
    const int count = across ? columns : 768 / frameSize;
    for (int i = 0; i < count; ++i) {
        float u = 0.0f;
        float v = 0.0f;
        float du = 0.0f;
        float dv = 0.0f;
        GetSheetCellUV(across ? i : i * columns, &u, &v, &du, &dv, frameSize);
        spans.push_back(across ? FrameSpan{u * kSheetWidth, du * kSheetWidth}
                               : FrameSpan{v * kSheetHeight, dv * kSheetHeight});
    }
    return spans;
}

std::string SheetCutFault(const std::vector<ScreenRect>& boxes, int frameSize, const char* what)
{
    const int frames = GetSheetFrameCount(frameSize);
    for (int n = 0; n < frames; ++n) {
        float u = 0.0f;
        float v = 0.0f;
        float du = 0.0f;
        float dv = 0.0f;
        GetSheetCellUV(n, &u, &v, &du, &dv, frameSize);
        const ScreenRect frame{u * kSheetWidth, v * kSheetHeight, du * kSheetWidth,
                               dv * kSheetHeight};
        int shown = 0;
        for (const ScreenRect& box : boxes) {
            // A box at x 10, 50 wide, claims 9 to 61, so a frame edge in that margin counts as a
            // cut.
            const ScreenRect reach{box.x - kClear, box.y - kClear, box.w + 2 * kClear,
                                   box.h + 2 * kClear};
            if (!Overlap(reach, frame)) {
                continue;
            }
            const std::string which = "frame " + std::to_string(n) + " of the " +
                                      std::to_string(frameSize) + "-pixel cut";
            // Tested before the count, so a cut box is named ahead of a second one.
            if (!Inside(reach, frame)) {
                return which + " cuts a " + what;
            }
            if (++shown > 1) {
                return which + " shows two " + what + "s";
            }
        }
    }
    return "";
}

}  // namespace sample_data
