#include "tools/sample_data/screen_layout.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace sample_data {

namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Tip {
    // Where the game shows the tip's 512 x 384 picture.
    float screenX;
    float screenY;
    // The panel drawn inside that picture.
    ScreenRect panel;
};

// The second tip stands just above the bar it speaks of; tips 3 and 4 share the hidden-object
// scenes, their panels one above the other.
constexpr std::array<Tip, 4> kTips{{
    {250.0f, 0.0f, {16.0f, 200.0f, 480.0f, 168.0f}},
    {480.0f, 330.0f, {16.0f, 266.0f, 290.0f, 40.0f}},
    {512.0f, 300.0f, {16.0f, 176.0f, 480.0f, 160.0f}},
    {256.0f, 300.0f, {16.0f, 16.0f, 480.0f, 156.0f}},
}};

struct ViewAnimation {
    const char* view;
    const char* name;
    ScreenRect frame;
};

constexpr std::array<ViewAnimation, 8> kViewAnimations{{
    {"C1L1V1", "the flag", {8.0f, 77.0f, 128.0f, 128.0f}},
    {"C1L2V1", "the flag", {16.0f, 52.0f, 128.0f, 128.0f}},
    {"C1L6V2", "the ringing", {280.0f, 278.0f, 128.0f, 128.0f}},
    {"FishBowl", "the fish", {420.0f, 384.0f, 128.0f, 128.0f}},
    {"C5L4V1", "the sparks", {790.0f, 510.0f, 128.0f, 128.0f}},
    {"C4BoilerV3", "the rotor", {533.0f, 336.0f, 256.0f, 256.0f}},
    {"C4BoilerV4", "the rotor", {533.0f, 336.0f, 256.0f, 256.0f}},
    {"C4BoilerV5", "the rotor", {533.0f, 336.0f, 256.0f, 256.0f}},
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

std::vector<LayoutBox> PuzzlePanels()
{
    return {{"the MENU panel", kMenuPanel}, {"the HINT panel", kHintPanel}};
}

std::vector<LayoutBox> DisplayPanels(LevelType type)
{
    switch (type) {
    case LevelType::Adventure: {
        std::vector<LayoutBox> panels = PuzzlePanels();
        panels.push_back({"the bar", kOpenBar});
        return panels;
    }
    case LevelType::Collect:
        return {{"the clue panel", kCluePanel}};
    default:
        break;
    }
    return {};
}

ScreenRect TipPlace(int tip)
{
    if (tip < 1 || tip > static_cast<int>(kTips.size())) {
        return {};
    }
    const Tip& q = kTips[static_cast<size_t>(tip - 1)];
    return {q.screenX + q.panel.x, q.screenY + q.panel.y, q.panel.w, q.panel.h};
}

ScreenRect TipQuarter(int tip)
{
    if (tip < 1 || tip > static_cast<int>(kTips.size())) {
        return {};
    }
    const Tip& q = kTips[static_cast<size_t>(tip - 1)];
    return {q.screenX, q.screenY, 512.0f, 384.0f};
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
    for (const ViewAnimation& a : kViewAnimations) {
        if (std::strcmp(a.view, view) == 0) {
            boxes.push_back({a.name, a.frame});
        }
    }
    return boxes;
}

ScreenRect LyingItemBox(const ScreenRect& placement)
{
    return {placement.x + (placement.w - kLyingItemWidth) / 2.0f,
            placement.y + (placement.h - kLyingItemHeight) / 2.0f, kLyingItemWidth,
            kLyingItemHeight};
}

}  // namespace sample_data
