#include "tools/sample_data/welldone_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/sprite_sheet.h"
#include "scenes/welldone_flourish.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sheet_cuts.h"

namespace sample_data {

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 768;
constexpr int kLargeFrame = kCollectWelldone.frameSize;
constexpr int kSmallFrame = kCanvasGameWelldone.frameSize;
static_assert(kPlaceWelldone.frameSize == kLargeFrame, "the full-screen games cut alike");
constexpr float kClear = kSheetCutClear;
constexpr double kWordSize = 16.0;
constexpr uint32_t kWordColour = 0xFFF0E0A0u;

// Where along the axis a word of that length may start in a large frame and in one small
// frame both, its edges kept clear of theirs.
struct Choice {
    size_t small = 0;
    int first = 0;
    int last = 0;
};

// For each large frame along the axis, where its word starts: each in a small frame no other
// word takes, with the least spread of the word's place in its large frame, then in its small
// one. Empty when some large frame shares no part large enough with any small one.
std::vector<int> PlaceAlong(const std::vector<FrameSpan>& large,
                            const std::vector<FrameSpan>& small, float length)
{
    std::vector<std::vector<Choice>> choices(large.size());
    for (size_t i = 0; i < large.size(); ++i) {
        for (size_t j = 0; j < small.size(); ++j) {
            const float from = std::max(large[i].start, small[j].start) + kClear;
            const float to = std::min(large[i].start + large[i].size,
                                      small[j].start + small[j].size) - kClear - length;
            const int first = static_cast<int>(std::ceil(from));
            const int last = static_cast<int>(std::floor(to));
            if (first <= last) {
                choices[i].push_back({j, first, last});
            }
        }
        if (choices[i].empty()) {
            return {};
        }
    }
    std::vector<int> best;
    float bestLarge = 0.0f;
    float bestSmall = 0.0f;
    std::vector<const Choice*> picked(large.size(), nullptr);
    const auto spread = [&](const std::vector<int>& at, bool inLarge) {
        float low = 1e9f;
        float high = -1e9f;
        for (size_t i = 0; i < at.size(); ++i) {
            const FrameSpan& frame = inLarge ? large[i] : small[picked[i]->small];
            const float offset = static_cast<float>(at[i]) - frame.start;
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
        return high - low;
    };
    const auto judge = [&]() {
        // The place in its large frame nearest to one the others can all reach.
        int highestFirst = -1000000;
        int lowestLast = 1000000;
        for (size_t i = 0; i < large.size(); ++i) {
            const int offset = static_cast<int>(large[i].start);
            highestFirst = std::max(highestFirst, picked[i]->first - offset);
            lowestLast = std::min(lowestLast, picked[i]->last - offset);
        }
        const int aim = (highestFirst + lowestLast) / 2;
        std::vector<int> at;
        for (size_t i = 0; i < large.size(); ++i) {
            at.push_back(std::clamp(static_cast<int>(large[i].start) + aim, picked[i]->first,
                                    picked[i]->last));
        }
        const float inLarge = spread(at, true);
        const float inSmall = spread(at, false);
        if (best.empty() || inLarge < bestLarge || (inLarge == bestLarge && inSmall < bestSmall)) {
            best = at;
            bestLarge = inLarge;
            bestSmall = inSmall;
        }
    };
    // A large frame overlaps two small ones at most: a few hundred ways to try in all.
    std::function<void(size_t)> pick = [&](size_t i) {
        if (i == large.size()) {
            judge();
            return;
        }
        for (const Choice& choice : choices[i]) {
            const auto same = [&](const Choice* c) { return c->small == choice.small; };
            const bool taken =
                std::any_of(picked.begin(), picked.begin() + static_cast<long>(i), same);
            if (!taken) {
                picked[i] = &choice;
                pick(i + 1);
            }
        }
    };
    pick(0);
    return best;
}

void SelectWordFont(cairo_t* cr)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kWordSize);
}

bool WriteSheet(SampleWriter& out, const char* path, const char* word,
                const std::vector<ScreenRect>& boxes, double baseline)
{
    CairoPicture picture(kSheetWidth, kSheetHeight);
    cairo_t* cr = picture.Context();
    SelectWordFont(cr);
    cairo_text_extents_t ink{};
    cairo_text_extents(cr, word, &ink);
    picture.SetColor(kWordColour);
    for (const ScreenRect& box : boxes) {
        cairo_move_to(cr, box.x + (box.w - ink.width) / 2 - ink.x_bearing, box.y + baseline);
        cairo_show_text(cr, word);
        cairo_new_path(cr);
    }
    return WriteCellSheet(out, path, picture, CutCells({kLargeFrame, kSmallFrame}));
}

}  // namespace

std::vector<ScreenRect> WelldoneWordBoxes(float w, float h)
{
    const std::vector<int> xs =
        PlaceAlong(CutSpans(kLargeFrame, true), CutSpans(kSmallFrame, true), w);
    const std::vector<int> ys =
        PlaceAlong(CutSpans(kLargeFrame, false), CutSpans(kSmallFrame, false), h);
    std::vector<ScreenRect> boxes;
    if (xs.empty() || ys.empty()) {
        return boxes;
    }
    for (int y : ys) {
        for (int x : xs) {
            boxes.push_back({static_cast<float>(x), static_cast<float>(y), w, h});
        }
    }
    return boxes;
}

std::string WelldoneCutFault(const std::vector<ScreenRect>& boxes, int frameSize)
{
    return SheetCutFault(boxes, frameSize, "word");
}

bool BuildWelldoneSheets(SampleWriter& out)
{
    // One box for both words, as wide as the wider, their baselines level.
    CairoPicture measure(1, 1);
    SelectWordFont(measure.Context());
    double width = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    for (const char* word : {"Well", "Done"}) {
        cairo_text_extents_t ink{};
        cairo_text_extents(measure.Context(), word, &ink);
        width = std::max(width, ink.width);
        top = std::min(top, ink.y_bearing);
        bottom = std::max(bottom, ink.y_bearing + ink.height);
    }
    // A pixel more on each side for the letters' soft edges.
    const float w = static_cast<float>(std::ceil(width) + 2);
    const float h = static_cast<float>(std::ceil(bottom - top) + 2);
    const std::vector<ScreenRect> boxes = WelldoneWordBoxes(w, h);
    std::string fault = boxes.empty() ? "no part the two cuts share holds a word" : "";
    for (int frameSize : {kLargeFrame, kSmallFrame}) {
        if (fault.empty()) {
            fault = WelldoneCutFault(boxes, frameSize);
        }
    }
    if (!fault.empty()) {
        std::fprintf(stderr, "velmora_sample_data: data/gfx/Anim/Well.png, Done.png: %s\n",
                     fault.c_str());
        return false;
    }
    const double baseline = 1.0 - top;
    const bool ok = WriteSheet(out, "data/gfx/Anim/Well.png", "Well", boxes, baseline);
    return WriteSheet(out, "data/gfx/Anim/Done.png", "Done", boxes, baseline) && ok;
}

}  // namespace sample_data
