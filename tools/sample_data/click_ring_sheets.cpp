#include "tools/sample_data/click_ring_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/sprite_sheet.h"
#include "scenes/box/level_box_and_keys.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sheet_cuts.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Where the click lies in a frame of any cut, across and down.
constexpr float kClick = 50.0f;
constexpr int kFullScreenCut = 128;
// The box and match games cut all their animations alike.
constexpr int kSmallCut = LevelBoxAndKeys::kFrameSize;
// A ring that grows to fill this square: small enough to fit the parts of a 128-pixel and a
// 100-pixel frame that overlap (63 pixels down at the least).
constexpr float kRingSide = 44.0f;
constexpr double kLineWidth = 4.0;

struct ClickSheet {
    const char* path;
    uint32_t colour;
    std::vector<int> cuts;
};

const ClickSheet kSheets[] = {
    {"data/gfx/Anim/WrongClick.png", 0xFFE05040u, {kFullScreenCut, kSmallCut}},
    {"data/gfx/Anim/ObjectFoundAnimation.png", 0xFFF0D060u, {kFullScreenCut, kSmallCut}},
    {"data/gfx/Anim/ObjectMatchAnimation.png", 0xFF80E070u, {kSmallCut}},
};

// Along one axis, where each box of that side starts: in a frame of the large cut and in a
// frame of the small cut no other box takes, so that the farthest any box lies from the
// click's place in either of its frames is least.
std::vector<int> PlaceAlong(const std::vector<FrameSpan>& large,
                            const std::vector<FrameSpan>& small, float side)
{
    struct Choice {
        float smallStart = 0.0f;
        size_t small = 0;
        int first = 0;
        int last = 0;
    };
    std::vector<std::vector<Choice>> choices(large.size());
    for (size_t i = 0; i < large.size(); ++i) {
        for (size_t j = 0; j < small.size(); ++j) {
            const float from = std::max(large[i].start, small[j].start) + kSheetCutClear;
            const float to = std::min(large[i].start + large[i].size,
                                      small[j].start + small[j].size) - kSheetCutClear - side;
            if (std::ceil(from) <= std::floor(to)) {
                choices[i].push_back({small[j].start, j, static_cast<int>(std::ceil(from)),
                                      static_cast<int>(std::floor(to))});
            }
        }
        if (choices[i].empty()) {
            return {};
        }
    }
    std::vector<int> best;
    float bestWorst = 0.0f;
    std::vector<int> at(large.size(), 0);
    std::vector<size_t> taken(large.size(), 0);
    // A large frame overlaps two small ones at most: a few hundred ways to try in all.
    std::function<void(size_t, float)> pick = [&](size_t i, float worst) {
        if (i == large.size()) {
            if (best.empty() || worst < bestWorst) {
                best = at;
                bestWorst = worst;
            }
            return;
        }
        for (const Choice& c : choices[i]) {
            if (std::find(taken.begin(), taken.begin() + static_cast<long>(i), c.small) !=
                taken.begin() + static_cast<long>(i)) {
                continue;
            }
            const float inLarge = large[i].start + kClick - side / 2.0f;
            const float inSmall = c.smallStart + kClick - side / 2.0f;
            at[i] = std::clamp(static_cast<int>(std::lround((inLarge + inSmall) / 2.0f)),
                               c.first, c.last);
            const float x = static_cast<float>(at[i]);
            taken[i] = c.small;
            pick(i + 1, std::max({worst, std::fabs(x - inLarge), std::fabs(x - inSmall)}));
        }
    };
    pick(0, 0.0f);
    return best;
}

bool DrawSheet(SampleWriter& out, const ClickSheet& sheet)
{
    const std::vector<ScreenRect> boxes = ClickRingBoxes(sheet.cuts, kRingSide);
    std::string fault = boxes.empty() ? "no part the cuts share holds a ring" : "";
    for (int cut : sheet.cuts) {
        if (fault.empty()) {
            fault = SheetCutFault(boxes, cut, "ring");
        }
    }
    if (!fault.empty()) {
        std::fprintf(stderr, "velmora_sample_data: %s: %s\n", sheet.path, fault.c_str());
        return false;
    }
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.SetColor(sheet.colour);
    cairo_set_line_width(cr, kLineWidth);
    // The ring's ink and its soft edge stay inside the box.
    const double largest = kRingSide / 2.0 - kLineWidth / 2.0 - 1.0;
    const double smallest = 6.0;
    for (size_t n = 0; n < boxes.size(); ++n) {
        const ScreenRect& box = boxes[n];
        const double t = static_cast<double>(n) / static_cast<double>(boxes.size() - 1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, box.x + box.w / 2.0, box.y + box.h / 2.0,
                  smallest + (largest - smallest) * t, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    return WriteCellSheet(out, sheet.path, picture, CutCells(sheet.cuts));
}

}  // namespace

std::vector<ScreenRect> ClickRingBoxes(const std::vector<int>& frameSizes, float side)
{
    std::vector<ScreenRect> boxes;
    if (frameSizes.empty() || frameSizes.size() > 2) {
        return boxes;
    }
    std::vector<int> xs;
    std::vector<int> ys;
    if (frameSizes.size() == 1) {
        for (const FrameSpan& span : CutSpans(frameSizes[0], true)) {
            xs.push_back(static_cast<int>(std::lround(span.start + kClick - side / 2.0f)));
        }
        for (const FrameSpan& span : CutSpans(frameSizes[0], false)) {
            ys.push_back(static_cast<int>(std::lround(span.start + kClick - side / 2.0f)));
        }
    } else {
        xs = PlaceAlong(CutSpans(frameSizes[0], true), CutSpans(frameSizes[1], true), side);
        ys = PlaceAlong(CutSpans(frameSizes[0], false), CutSpans(frameSizes[1], false), side);
    }
    if (xs.empty() || ys.empty()) {
        return boxes;
    }
    for (int y : ys) {
        for (int x : xs) {
            boxes.push_back({static_cast<float>(x), static_cast<float>(y), side, side});
        }
    }
    return boxes;
}

bool BuildClickRingSheets(SampleWriter& out)
{
    bool ok = true;
    for (const ClickSheet& sheet : kSheets) {
        ok = DrawSheet(out, sheet) && ok;
    }
    return ok;
}

}  // namespace sample_data
