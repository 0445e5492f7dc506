/*
 * Turns names from the sample story's table into click points: chapter and level pick a scene row,
 * the target or item picks a rectangle in it, and its middle goes out through x and y. Links and
 * item spots share one hotspot search and differ only in the predicate, while laid items come from
 * the row's placements. A failed lookup returns false and leaves x and y as they were.
 */
#include "tests/harness/story_table_points.h"

#include <functional>
#include <string>

#include "tools/sample_data/story_table.h"

namespace {

// The float division keeps half pixels: x 100 with w 25 gives 112.5.
void Centre(const sample_data::ScreenRect& rect, float* x, float* y)
{
    *x = rect.x + rect.w / 2.0f;
    *y = rect.y + rect.h / 2.0f;
}

// The table's row of that level of that chapter, or null.
const sample_data::SceneRow* SampleSceneRow(const char* chapter, const char* level)
{
    // Null names are ruled out before the comparison, as a std::string cannot be compared with a
    // null pointer.
    for (const sample_data::StoryChapter& row : sample_data::kSampleChapters) {
        if (chapter && level && std::string(row.name) == chapter) {
            return sample_data::FindScene(row, level);
        }
    }
    return nullptr;
}

// The middle of the first hotspot of the level's row that `wanted` picks.
bool HotspotCentre(const char* chapter, const char* level,
                   const std::function<bool(const sample_data::HotspotRow&)>& wanted, float* x,
                   float* y)
{
    // A null row ends the loop before its first pass, so an unknown level gives false.
    const sample_data::SceneRow* scene = SampleSceneRow(chapter, level);
    for (size_t i = 0; scene && i < scene->hotspots.size(); ++i) {
        if (wanted(scene->hotspots[i])) {
            Centre(scene->hotspots[i].rect, x, y);
            return true;
        }
    }
    return false;
}

}  // namespace

bool SampleLinkCentre(const char* chapter, const char* level, const char* target, float* x,
                      float* y)
{
    // The null check comes first because the predicate compares a std::string with target.
    return target && HotspotCentre(
                         chapter, level,
                         [target](const sample_data::HotspotRow& spot) {
                             return (spot.kind == HotspotKind::Link ||
                                     spot.kind == HotspotKind::SceneEntrance) &&
                                    std::string(spot.first) == target;
                         },
                         x, y);
}

bool SamplePlacementCentre(const char* chapter, const char* level, const char* itemId, float* x,
                           float* y)
{
    // Of several placements of the same item, the first one wins.
    const sample_data::SceneRow* scene = SampleSceneRow(chapter, level);
    for (size_t i = 0; scene && itemId && i < scene->placements.size(); ++i) {
        if (std::string(scene->placements[i].itemId) == itemId) {
            Centre(scene->placements[i].rect, x, y);
            return true;
        }
    }
    return false;
}

bool SampleItemSpotCentre(const char* chapter, const char* level, const char* itemId, float* x,
                          float* y)
{
    return itemId && HotspotCentre(
                         chapter, level,
                         [itemId](const sample_data::HotspotRow& spot) {
                             // The accepted item is matched in the spot's second text, whereas
                             // links are matched by their first.
                             return spot.kind == HotspotKind::ItemSpot &&
                                    std::string(spot.second) == itemId;
                         },
                         x, y);
}
