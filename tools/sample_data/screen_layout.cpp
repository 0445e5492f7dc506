#include "tools/sample_data/screen_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/emitter_hol.h"
#include "engine/renderer.h"
#include "engine/ui/ui_message.h"
#include "scenes/adventure/ambient_animations.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/collect/level_collect.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scrolling_strip.h"
#include "scenes/match/level_match.h"

namespace sample_data {

namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each tip's panel inside its 512 x 384 picture, clear of the windows that may open over it:
// the pause window (300, 234)-(725, 534) over a view or scene, the hint window
// (128, 100)-(896, 568) with its Close (412, 550)-(612, 610) over a hidden-object scene, and the
// bar from row 640 down. The first tip stands between the first view's title and the pause
// window, the second just above the bar it speaks of; tips 3 and 4 stand below the hint
// window, the third right of its Close, the fourth a low band under both. Each keeps two
// texels clear of its quarter's edges, which the quarter beside it reads.
constexpr std::array<ScreenRect, 4> kTipPanels{{
    {16.0f, 130.0f, 480.0f, 102.0f},
    {16.0f, 266.0f, 290.0f, 40.0f},
    {112.0f, 268.0f, 384.0f, 40.0f},
    {16.0f, 310.0f, 480.0f, 30.0f},
}};

}  // namespace

bool ScreenLayout::Add(const std::string& name, const ScreenRect& rect)
{
    for (const LayoutBox& box : boxes) {
        if (Overlap(box.rect, rect)) {
            if (clash.empty()) {
                clash = name + " over " + box.name;
            }
            return false;
        }
    }
    boxes.push_back(LayoutBox{name, rect});
    return true;
}

bool ScreenLayout::AddClearOf(const std::string& name, const ScreenRect& rect,
                             const std::vector<LayoutBox>& areas)
{
    for (const LayoutBox& area : areas) {
        if (Overlap(area.rect, rect)) {
            if (clash.empty()) {
                clash = name + " over " + area.name;
            }
            return false;
        }
    }
    return true;
}

void ScreenLayout::Add(const std::vector<LayoutBox>& more)
{
    for (const LayoutBox& box : more) {
        Add(box.name, box.rect);
    }
}

bool ScreenLayout::Report(const std::string& picture) const
{
    if (clash.empty()) {
        return true;
    }
    std::fprintf(stderr, "velmora_sample_data: %s: %s\n", picture.c_str(), clash.c_str());
    return false;
}

ScreenRect BannerBand()
{
    return {0.0f, 0.0f, static_cast<float>(Renderer::kLogicalWidth), UIMessage::kBannerHeight};
}

std::vector<LayoutBox> PuzzlePanels()
{
    // A puzzle's display shows SKIP where a view's shows HINT.
    return {{"the MENU panel", kMenuPanel}, {"the SKIP panel", kHintPanel}};
}

std::vector<LayoutBox> DisplayPanels(LevelType type)
{
    switch (type) {
    case LevelType::Adventure:
        return {{"the MENU panel", kMenuPanel}, {"the HINT panel", kHintPanel},
                {"the bar", kOpenBar}};
    case LevelType::Collect:
        return {{"the clue panel", kCluePanel}};
    default:
        break;
    }
    return {};
}

ScreenRect BandEndArea(const SceneRow& scene)
{
    if (scene.type != LevelType::Collect || scene.pictures.backAnim[0] == '\0') {
        return {};
    }
    constexpr float kLeft = LevelCollect::kBackAnimWidth;
    return {kLeft, static_cast<float>(scene.pictures.backAnimY),
            static_cast<float>(Renderer::kLogicalWidth) - kLeft, ScrollingStrip::kHeight};
}

ScreenRect MatchClueList(size_t clues)
{
    const size_t columns = static_cast<size_t>(LevelMatch::kClueColumns);
    const size_t rows = (clues + columns - 1) / columns;
    // The last row's letters reach one row below its line.
    return {LevelMatch::kClueX, LevelMatch::kClueY,
            LevelMatch::kClueColumn * static_cast<float>(columns),
            LevelMatch::kClueRow * static_cast<float>(rows + 1)};
}

ScreenRect SparkleArea(const ScreenRect& entrance)
{
    const float size = Emitter::kFadingSizeSmallest + Emitter::kFadingSizeGrowth;
    const float rise = EmitterHOL::LongestRise();
    return {std::trunc(entrance.x),
            std::trunc(entrance.y) + static_cast<float>(LevelAdventure::kSparkleDrop) - rise,
            LevelAdventure::kSparkleWidth + EmitterHOL::LongestDrift() + size,
            LevelAdventure::kSparkleHeight + rise + size};
}

ScreenRect IndicatorArea(const ScreenRect& hotspot)
{
    const float size = static_cast<float>(LevelAdventure::kIndicatorSize);
    return {std::trunc(hotspot.x + hotspot.w / 2.0f) - LevelAdventure::kIndicatorLeft,
            std::trunc(hotspot.y + hotspot.h / 2.0f) - LevelAdventure::kIndicatorUp, size, size};
}

ScreenRect StripAbove(const ScreenRect& box, const ScreenRect& area)
{
    const float bottom = std::min(area.y, box.y + box.h);
    return bottom > box.y ? ScreenRect{box.x, box.y, box.w, bottom - box.y} : ScreenRect{};
}

ScreenRect TipQuarter(int tip)
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    if (!LevelManager::GetTipRect(tip, &x0, &y0, &x1, &y1)) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenRect TipPlace(int tip)
{
    const ScreenRect quarter = TipQuarter(tip);
    if (quarter.w <= 0.0f) {
        return {};
    }
    const ScreenRect& panel = kTipPanels[static_cast<size_t>(tip - 1)];
    return {quarter.x + panel.x, quarter.y + panel.y, panel.w, panel.h};
}

std::vector<LayoutBox> TipPlaces(LevelType type, const char* scene)
{
    // The second tip shows in whichever view an item reaches the bar, or the player hovers
    // over one there, until the bar's button is pressed while it shows.
    if (type == LevelType::Adventure && std::strcmp(scene, "C1L1V1") == 0) {
        return {{"the first tip", TipPlace(1)}, {"the second tip", TipPlace(2)}};
    }
    if (type == LevelType::Adventure) {
        return {{"the second tip", TipPlace(2)}};
    }
    if (type == LevelType::Collect) {
        return {{"the third tip", TipPlace(3)}, {"the fourth tip", TipPlace(4)}};
    }
    return {};
}

std::vector<LayoutBox> ViewAnimations(const char* view)
{
    std::vector<LayoutBox> boxes;
    for (const AmbientAnimation& a : kAmbientAnimations) {
        if (std::strcmp(a.view, view) == 0) {
            const float size = static_cast<float>(a.frameSize);
            boxes.push_back({a.what, {a.x, a.y, size, size}});
        }
    }
    return boxes;
}

std::vector<LayoutBox> ViewMovie(const SceneRow& scene)
{
    if (scene.type != LevelType::Adventure || scene.initialMovie[0] == '\0') {
        return {};
    }
    constexpr float kWidth = static_cast<float>(kViewMovieWidth);
    constexpr float kHeight = static_cast<float>(kViewMovieHeight);
    return {{"the first-visit movie",
             {(Renderer::kLogicalWidth - kWidth) / 2.0f, (Renderer::kLogicalHeight - kHeight) / 2.0f,
              kWidth, kHeight}}};
}

ScreenRect LyingItemBox(const ScreenRect& placement)
{
    return {placement.x + (placement.w - kLyingItemWidth) / 2.0f,
            placement.y + (placement.h - kLyingItemHeight) / 2.0f, kLyingItemWidth,
            kLyingItemHeight};
}

}  // namespace sample_data
