#include "tools/sample_data/scene_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/strings.h"
#include "game/level_code.h"
#include "puzzles/puzzle_scene.h"
#include "scenes/adventure/overlay_quads.h"
#include "scenes/level.h"
#include "scenes/place/level_place.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_paths.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/font_sheets.h"
#include "tools/sample_data/hint_pictures.h"
#include "tools/sample_data/items.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/table_names.h"

namespace sample_data {

namespace {

// Free pixels round every cell, so that the filtered edge of one object never shows another.
constexpr int kCellGap = 2;

// A fraction of the sheet's size whose product with the size, in float or in double and cut
// toward zero, gives the pixel back: the game finds an object's texels that way.
float SheetFraction(int pixel, int size)
{
    float f = static_cast<float>(pixel) / static_cast<float>(size);
    while (static_cast<double>(f) * size < pixel || f * static_cast<float>(size) < pixel) {
        f = std::nextafter(f, 2.0f);
    }
    return f;
}

// False when a text does not fit its field: the file would name something else.
bool MakeObject(const ObjectRow& row, const PixelRect& cell, ArtSize sheet, LevelObject* object)
{
    object->active = 1;
    object->x = row.rect.x;
    object->y = row.rect.y;
    object->width = row.rect.w;
    object->height = row.rect.h;
    object->rotation = row.rotation;
    object->u0 = SheetFraction(cell.x, sheet.width);
    object->v0 = SheetFraction(cell.y, sheet.height);
    object->u1 = SheetFraction(cell.x + cell.w, sheet.width);
    object->v1 = SheetFraction(cell.y + cell.h, sheet.height);
    return CopyString(object->internalName, row.internalName) &&
           CopyString(object->displayName, row.displayName);
}

bool MakeHotspot(const HotspotRow& row, Hotspot* hotspot)
{
    hotspot->active = 1;
    hotspot->kind = static_cast<int32_t>(row.kind);
    hotspot->direction = static_cast<int32_t>(row.direction);
    hotspot->x = row.rect.x;
    hotspot->y = row.rect.y;
    hotspot->width = row.rect.w;
    hotspot->height = row.rect.h;
    return CopyString(hotspot->firstText, row.first) &&
           CopyString(hotspot->secondText, row.second) &&
           CopyString(hotspot->thirdText, row.third);
}

// The title of the scene of that name in the chapter; "" for none, so that no label falls back
// on a code.
std::string TitleOf(const StoryChapter& chapter, const char* name)
{
    const SceneRow* row = FindScene(chapter, name);
    return row ? row->title : "";
}

void Outline(CairoPicture& picture, const ScreenRect& r, uint32_t argb)
{
    cairo_t* cr = picture.Context();
    picture.SetColor(argb);
    cairo_set_line_width(cr, 4.0);
    cairo_rectangle(cr, r.x + 2, r.y + 2, r.w - 4, r.h - 4);
    cairo_stroke(cr);
}

// The tile a match scene shows of an object or place with that rectangle.
ScreenRect MatchTileRect(const ScreenRect& r)
{
    const PixelRect t = MatchTile(PixelRect{static_cast<int>(r.x), static_cast<int>(r.y),
                                            static_cast<int>(r.w), static_cast<int>(r.h)});
    return {static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.w),
            static_cast<float>(t.h)};
}

// A place scene's slots at rest along the top.
ScreenRect PlaceSlots(const SceneRow& scene)
{
    const size_t slots = std::min(scene.objects.size(), LevelPlace::kMaxSlots);
    return {LevelPlace::kSlotLeft, LevelPlace::kSlotTop,
            LevelPlace::kSlotSize * static_cast<float>(slots), LevelPlace::kSlotSize};
}

// Where the scene's title goes, always below the banner's band: at the top of a view, below
// the hidden-object scenes' top band, right of a place scene's slots (below them when they
// reach that far), between a match scene's places and its objects, over the boxes of the box
// game (the last two are drawn at 800 x 600).
ScreenRect TitleBox(const SceneRow& scene)
{
    constexpr ScreenRect kBesideSlots{480.0f, 42.0f, 520.0f, 66.0f};
    const ScreenRect slots = PlaceSlots(scene);
    switch (scene.type) {
    case LevelType::Collect:
        return {212.0f, 44.0f, 600.0f, 90.0f};
    case LevelType::Place:
        return slots.x + slots.w <= kBesideSlots.x ? kBesideSlots
                                                   : ScreenRect{212.0f, 100.0f, 600.0f, 90.0f};
    case LevelType::Match:
        return {100.0f, 302.0f, 600.0f, 78.0f};
    case LevelType::MiniGame:
        return {100.0f, 44.0f, 600.0f, 80.0f};
    default:
        break;
    }
    return kTitleBox;
}

// The number of clues a match scene lists: one per display name among its first objects.
size_t MatchClueCount(const std::vector<ObjectRow>& objects)
{
    constexpr size_t kListed = 12;
    std::vector<std::string> names;
    for (size_t i = 0; i < objects.size() && i < kListed; ++i) {
        if (std::find(names.begin(), names.end(), objects[i].displayName) == names.end()) {
            names.push_back(objects[i].displayName);
        }
    }
    return names.size();
}

// A match scene's objects and places are carried as 256 x 256 squares: the picture is a
// labelled tile in the middle of its cell and the rest stays transparent, so that a click
// beside the tile misses and tiles near each other do not cover each other's clicks.
bool TileSheet(SampleWriter& out, const std::string& path, ArtSize size,
               const std::vector<ObjectRow>& rows, const std::vector<PixelRect>& cells,
               const std::vector<SheetCell>& read, uint32_t rim)
{
    CairoPicture picture(size.width, size.height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelRect t = MatchTile(cells[i]);
        picture.FillRect(t.x, t.y, t.w, t.h, rim);
        picture.FillRect(t.x + 4, t.y + 4, t.w - 8, t.h - 8, rows[i].colour);
        picture.CenteredText(rows[i].displayName, t.x + t.w / 2.0, t.y + t.h / 2.0, 18,
                             0xFF101010u, true, t.w - 10);
    }
    return WriteCellSheet(out, path, picture, read);
}

// Where each of a match scene's objects goes: an outline as large as the object's tile.
void TargetMarks(CairoPicture& picture, const std::vector<ObjectRow>& targets)
{
    for (const ObjectRow& row : targets) {
        const ScreenRect tile = MatchTileRect(row.rect);
        picture.FillRect(tile.x, tile.y, tile.w, tile.h, 0x40FFFFFFu);
        Outline(picture, tile, 0xFFF0E8D0u);
        picture.CenteredText("place:", tile.x + tile.w / 2, tile.y + tile.h / 2 - 12, 14,
                             0xFFF0E8D0u, false, tile.w - 10);
        picture.CenteredText(row.displayName, tile.x + tile.w / 2, tile.y + tile.h / 2 + 10, 16,
                             0xFFF0E8D0u, true, tile.w - 10);
    }
}

// The items that may lie in the scene of that name: its own, and those of every state of the
// place before it, whose items the game hands on to the next state (a solved puzzle's name
// change, an item used on a spot).
std::vector<PlacementRow> ItemsLyingIn(const StoryChapter& chapter, const char* name,
                                       int depth = 0)
{
    const SceneRow* scene = FindScene(chapter, name);
    std::vector<PlacementRow> items = scene ? scene->placements : std::vector<PlacementRow>{};
    // The states of one place are few; a loop in the table would otherwise never end.
    constexpr int kDeepest = 8;
    if (depth == kDeepest) {
        return items;
    }
    const auto addFrom = [&](const char* earlier) {
        for (const PlacementRow& row : ItemsLyingIn(chapter, earlier, depth + 1)) {
            items.push_back(row);
        }
    };
    for (const PuzzleScene& puzzle : kPuzzleScenes) {
        for (const PuzzleNameChange& change : puzzle.changes) {
            if (change.newName && !change.linksOnly && std::strcmp(change.newName, name) == 0) {
                addFrom(change.oldName);
            }
        }
    }
    for (const SceneRow& row : chapter.scenes) {
        for (const HotspotRow& h : row.hotspots) {
            if (h.kind == HotspotKind::ItemSpot && std::strcmp(h.third, name) == 0) {
                addFrom(row.name);
            }
        }
    }
    return items;
}

// The label in one line at its size when it fits the width, else in two lines split at the
// space nearest its middle; either way no wider than the box.
void BoxLabel(CairoPicture& picture, const std::string& text, const ScreenRect& r, double size,
              uint32_t argb)
{
    const double width = r.w - 12;
    const double cx = r.x + r.w / 2;
    const double cy = r.y + r.h / 2;
    const auto fromMiddle = [&text](size_t i) {
        return i > text.size() / 2 ? i - text.size() / 2 : text.size() / 2 - i;
    };
    size_t split = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && (split == std::string::npos || fromMiddle(i) < fromMiddle(split))) {
            split = i;
        }
    }
    if (picture.InkWidth(text.c_str(), size) <= width || split == std::string::npos ||
        r.h < 2.6 * size) {
        picture.CenteredText(text.c_str(), cx, cy, size, argb, true, width);
        return;
    }
    const std::string first = text.substr(0, split);
    const std::string second = text.substr(split + 1);
    // Both lines at one size, that of the wider.
    const double wider = std::max(picture.InkWidth(first.c_str(), size),
                                  picture.InkWidth(second.c_str(), size));
    const double fitted = wider > width ? size * width / wider : size;
    picture.CenteredText(first.c_str(), cx, cy - 0.6 * fitted, fitted, argb, true, width);
    picture.CenteredText(second.c_str(), cx, cy + 0.6 * fitted, fitted, argb, true, width);
}

// The scene's name at the top of its title box and its code small beneath, for whoever
// debugs: the chapter and the level name.
void Title(CairoPicture& picture, const char* chapter, const SceneRow& scene,
           const ScreenRect& box)
{
    const double cx = box.x + box.w / 2.0;
    picture.CenteredText(scene.title, cx, box.y + box.h * 0.38, box.h * 0.44, 0xFFF0E8D0u, true,
                         box.w);
    const std::string code = std::string(chapter) + " / " + scene.name;
    picture.CenteredText(code.c_str(), cx, box.y + box.h * 0.84, box.h * 0.18, 0xFFB8C0D0u,
                         false, box.w);
}

// A label's line needs this much height.
constexpr float kLeastLabelHeight = 26.0f;

// Where the game shows sparkles over a hotspot: an entrance's rising sparkles, the indicator
// of a close-up or an item spot; empty for the others.
ScreenRect WashedArea(const HotspotRow& row)
{
    if (row.kind == HotspotKind::SceneEntrance) {
        return SparkleArea(row.rect);
    }
    if (row.kind == HotspotKind::ItemSpot ||
        (row.kind == HotspotKind::Link && row.direction == LinkDirection::CloseUp)) {
        return IndicatorArea(row.rect);
    }
    return {};
}

// One line on standard error for a picture the builder cannot draw as the tables declare it.
void ReportMissing(const std::string& picture, const std::string& missing)
{
    std::fprintf(stderr, "velmora_sample_data: %s: %s\n", picture.c_str(), missing.c_str());
}

// The title and the labelled boxes on the scene's colour; nothing is written when they do not
// lie apart from each other and from what the game shows over them, or a label is empty.
bool Background(SampleWriter& out, const std::string& folder, const StoryChapter& chapter,
                const SceneRow& scene)
{
    const ArtSize size = SceneArtSize(scene.type);
    CairoPicture picture(size.width, size.height);
    // A hue per chapter and a shade per scene, so that neighbouring views look different.
    size_t index = 0;
    for (const char* c = scene.name; *c != '\0'; ++c) {
        index += static_cast<unsigned char>(*c);
    }
    index %= 4;
    const uint32_t shade = static_cast<uint32_t>(0x30 + 0x18 * index);
    const uint32_t hue = static_cast<uint32_t>(std::string(chapter.name).size() * 23 % 0x60);
    picture.FillRect(0, 0, size.width, size.height,
                     0xFF000000u | (shade + hue) << 16 | shade << 8 | 0x40u);
    const std::string path = ScenePicturePath(folder, scene.pictures.background);
    ScreenLayout layout;
    layout.Add(DisplayPanels(scene.type));
    layout.Add(TipPlaces(scene.type, scene.name));
    layout.Add(ViewAnimations(scene.name));
    layout.Add(ViewMovie(scene));
    // What shows over the labels now and then and would wash them out: the save banner's band,
    // the sparkles of every entrance and the indicators of the close-ups and item spots.
    std::vector<LayoutBox> washed{{"the banner's band", BannerBand()}};
    for (const HotspotRow& row : scene.hotspots) {
        const ScreenRect area = WashedArea(row);
        if (area.w > 0.0f) {
            washed.push_back({"the sparkles of \"" + HotspotLabel(chapter, row) + "\"", area});
        }
    }
    const ScreenRect title = TitleBox(scene);
    layout.Add("the title", title);
    layout.AddClearOf("the title", title, washed);
    Title(picture, chapter.name, scene, title);
    if (scene.type == LevelType::Match) {
        layout.Add("the clue list", MatchClueList(MatchClueCount(scene.objects)));
    }
    // Each name the tables lack, told once however many fields hold it (a document's way back
    // is both its back scene and its first link's target).
    std::vector<std::string> missing = MissingNames(chapter, scene);
    const std::vector<PlacementRow> lying = ItemsLyingIn(chapter, scene.name);
    for (const PlacementRow& row : lying) {
        if (!SampleItemName(row.itemId)) {
            missing.push_back(std::string("no item \"") + row.itemId + "\"");
        }
    }
    std::set<std::string> told;
    for (const std::string& name : missing) {
        if (told.insert(name).second) {
            ReportMissing(path, name);
        }
    }
    bool whole = missing.empty();
    for (const HotspotRow& row : scene.hotspots) {
        const ScreenRect& r = row.rect;
        const std::string label = HotspotLabel(chapter, row);
        whole = !label.empty() && whole;
        const std::string name = "\"" + label + "\"";
        layout.Add(name, r);
        // A hotspot that sparkles names itself above its sparkles.
        const ScreenRect area = WashedArea(row);
        const ScreenRect text = area.w > 0.0f ? StripAbove(r, area) : r;
        layout.AddClearOf(name, text, washed);
        if (text.h < kLeastLabelHeight) {
            // No line fits above them: the label could only stand in them.
            layout.AddClearOf(name, r, {{"its sparkles", area}});
        }
        picture.FillRect(r.x, r.y, r.w, r.h, 0x60FFFFFFu);
        Outline(picture, r, 0xFFF0E8D0u);
        BoxLabel(picture, label, text, 22, 0xFF101010u);
    }
    // A place scene's objects go back onto their outlines; a placed object covers its own.
    if (scene.type == LevelType::Place) {
        layout.Add("the slots", PlaceSlots(scene));
        for (const ObjectRow& row : scene.objects) {
            const ScreenRect& r = row.rect;
            const std::string label = std::string("put back: ") + row.displayName;
            layout.Add(label, r);
            layout.AddClearOf(label, r, washed);
            Outline(picture, r, 0xFFF0E8D0u);
            BoxLabel(picture, label, r, 22, 0xFFF0E8D0u);
        }
    }
    // A hidden-object scene's objects keep clear of its tips too: the tips stay while the
    // player looks for the objects.
    if (scene.type == LevelType::Collect) {
        ScreenLayout objects;
        objects.Add(DisplayPanels(scene.type));
        objects.Add(TipPlaces(scene.type, scene.name));
        objects.Add("the title", title);
        // An object there would lie behind the wall over the band's end; the tips show over it.
        std::vector<LayoutBox> wall;
        if (BandEndArea(scene).w > 0.0f) {
            wall.push_back({"the wall over the band's end", BandEndArea(scene)});
        }
        for (const ObjectRow& row : scene.objects) {
            objects.Add(row.internalName, row.rect);
            objects.AddClearOf(row.internalName, row.rect, wall);
        }
        whole = objects.Report(folder + scene.pictures.background) && whole;
    }
    // The match scene's things and places as tiles, the box game's boxes whole.
    if (scene.type == LevelType::Match || scene.type == LevelType::MiniGame) {
        const bool match = scene.type == LevelType::Match;
        for (const ObjectRow& row : scene.objects) {
            layout.Add(row.displayName, match ? MatchTileRect(row.rect) : row.rect);
        }
    }
    for (const ObjectRow& row : scene.targets) {
        layout.Add(std::string("the place of ") + row.displayName, MatchTileRect(row.rect));
    }
    TargetMarks(picture, scene.targets);
    // An item lying in the view shows its own picture, with its name: nothing is painted under
    // it that would stay once it is taken. Items left lying in an earlier state of the place
    // move on with it and show here too.
    for (const PlacementRow& row : lying) {
        const char* name = SampleItemName(row.itemId);
        layout.Add(name ? name : row.itemId, LyingItemBox(row.rect));
    }
    if (!layout.Report(path) || !whole) {
        return false;
    }
    return out.WritePicture(path, picture);
}

// An ellipse filling the rectangle, in the colour.
void FillEllipse(CairoPicture& picture, double x, double y, double w, double h, uint32_t argb)
{
    cairo_t* cr = picture.Context();
    cairo_save(cr);
    cairo_translate(cr, x + w / 2.0, y + h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 6.283185307179586);
    cairo_restore(cr);
    picture.SetColor(argb);
    cairo_fill(cr);
}

// The cells on a transparent sheet: each an ellipse touching its cell's edges and named, the
// rim in the given colour so that the objects, hint and extra pictures can be told apart. The
// corners stay transparent, so a click there passes the object by.
bool CellSheet(SampleWriter& out, const std::string& path, ArtSize size,
               const std::vector<ObjectRow>& rows, const std::vector<PixelRect>& cells,
               const std::vector<SheetCell>& read, uint32_t rim, double textSize)
{
    CairoPicture picture(size.width, size.height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelRect& c = cells[i];
        FillEllipse(picture, c.x, c.y, c.w, c.h, rim);
        FillEllipse(picture, c.x + 3, c.y + 3, c.w - 6, c.h - 6, rows[i].colour);
        picture.CenteredText(rows[i].displayName, c.x + c.w / 2.0, c.y + c.h / 2.0, textSize,
                             0xFF101010u, true, c.w * 0.7);
    }
    return WriteCellSheet(out, path, picture, read);
}

// Over the objects: bands at the top and bottom that leave the middle of the scene open, and a
// wall over where the band behind the scene may end (wall empty for none), so that the band is
// seen as through a window it always fills.
bool Hiding(SampleWriter& out, const std::string& path, ArtSize size, const ScreenRect& wall)
{
    CairoPicture picture(size.width, size.height);
    picture.FillRect(0, 0, size.width, 40, 0xC0302418u);
    picture.FillRect(0, size.height - 40, size.width, 40, 0xC0302418u);
    if (wall.w > 0.0f) {
        picture.FillRect(wall.x, wall.y, wall.w, wall.h, 0xFF302418u);
        // The window's edge.
        picture.FillRect(wall.x, wall.y, 6, wall.h, 0xFF806040u);
    }
    return out.WritePicture(path, picture);
}

// Far hills in two tiles that join end to end and loop, over a faint sky. The band shows its
// halves side by side, each the whole width of its tile, so a tile's row next to the other's
// is read into its edge: each leaves its first and last rows clear. Left and right the tiles
// end at the picture's own edge, which the renderer repeats, and are drawn to it.
bool BackAnim(SampleWriter& out, const std::string& path, ArtSize size)
{
    CairoPicture picture(size.width, size.height);
    const std::vector<SheetCell> halves = {{"the band's first half", 0.0f, 0.0f, 1.0f, 0.5f},
                                           {"the band's second half", 0.0f, 0.5f, 1.0f, 1.0f}};
    const int tile = size.height / 2;
    cairo_t* cr = picture.Context();
    for (int half = 0; half < 2; ++half) {
        const CellArea area = DrawArea(halves[static_cast<size_t>(half)], size.width, size.height);
        const double top = half * tile;
        picture.FillRect(0, area.y0, size.width, area.Height(), 0x40A0B8D0u);
        picture.SetColor(0xFF2A3A30u);
        cairo_move_to(cr, 0, area.y1);
        for (int x = 0; x <= size.width; x += 8) {
            // Whole waves over both tiles, so the band loops without a step.
            const double t = 6.283185307179586 * (half * size.width + x) / (2.0 * size.width);
            cairo_line_to(cr, x, top + tile * (0.6 - 0.2 * std::sin(3 * t)));
        }
        cairo_line_to(cr, size.width, area.y1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    picture.CenteredText("back animation", size.width / 2.0, tile - 30.0, 28, 0xFFF0E8D0u);
    return WriteCellSheet(out, path, picture, halves);
}

// The quarters of the overlay the view's world changes show, each named by its place in the
// picture.
std::vector<SheetCell> OverlayQuarters(const char* scene)
{
    std::vector<SheetCell> quarters;
    for (const OverlayState& state : kOverlayStates) {
        for (int i = 0; i < state.count && std::strcmp(state.view, scene) == 0; ++i) {
            const OverlayQuad& q = state.quads[static_cast<size_t>(i)];
            const std::string what = std::string("the quarter at (") +
                                     std::to_string(static_cast<int>(q.u0 * 1024)) + ", " +
                                     std::to_string(static_cast<int>(q.v0 * 768)) + ")";
            const auto same = [&what](const SheetCell& c) { return c.what == what; };
            if (std::none_of(quarters.begin(), quarters.end(), same)) {
                quarters.push_back({what, q.u0, q.v0, q.u1, q.v1});
            }
        }
    }
    return quarters;
}

// Four quarters, each framed and named, so that whichever quarter a world change shows can be
// told from the others; the frames keep 40 pixels inside the quarters the view reads.
bool Overlay(SampleWriter& out, const std::string& path, const char* scene)
{
    constexpr int kQuarterWidth = 512;
    constexpr int kQuarterHeight = 384;
    CairoPicture picture(2 * kQuarterWidth, 2 * kQuarterHeight);
    for (int q = 0; q < 4; ++q) {
        const ScreenRect r{static_cast<float>(q % 2 * kQuarterWidth),
                           static_cast<float>(q / 2 * kQuarterHeight), kQuarterWidth,
                           kQuarterHeight};
        picture.FillRect(r.x + 40, r.y + 40, r.w - 80, r.h - 80, 0x90E0C070u);
        Outline(picture, ScreenRect{r.x + 40, r.y + 40, r.w - 80, r.h - 80}, 0xFF503010u);
        const std::string label = std::string(scene) + " overlay " + std::to_string(q + 1);
        picture.CenteredText(label.c_str(), r.x + r.w / 2, r.y + r.h / 2, 28, 0xFF201008u, true,
                             r.w - 100);
    }
    return WriteCellSheet(out, path, picture, OverlayQuarters(scene));
}

// The cells the game reads of a sheet laid out like the records: each record's UVs as the
// scene file hands them to it.
std::vector<SheetCell> RecordCells(const std::vector<LevelObject>& records)
{
    std::vector<SheetCell> cells;
    for (const LevelObject& r : records) {
        cells.push_back({r.internalName, r.u0, r.v0, r.u1, r.v1});
    }
    return cells;
}

// Records for the rows at their packed cells; false when they do not fit or a name is cut.
bool MakeObjects(const std::vector<ObjectRow>& rows, ArtSize sheet, std::vector<LevelObject>* out)
{
    const std::vector<PixelRect> cells = PackObjectCells(rows, sheet);
    if (cells.size() != rows.size()) {
        return false;
    }
    out->resize(cells.size());
    bool whole = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        whole = MakeObject(rows[i], cells[i], sheet, &(*out)[i]) && whole;
    }
    return whole;
}

// The texts the game draws with its fonts: the scene's windows (a view's banner), its objects'
// names (the clues, a place scene's name under the pointer) and its spots' tooltips. Every
// text is looked at, so that one run names all that would lose a character.
bool FontsDrawScene(const std::string& file, const SceneRow& scene)
{
    bool ok = FontsDraw(file, scene.introText);
    ok = FontsDraw(file, scene.outroText) && ok;
    for (const ObjectRow& row : scene.objects) {
        ok = FontsDraw(file, row.displayName) && ok;
    }
    for (const HotspotRow& row : scene.hotspots) {
        if (row.kind == HotspotKind::InfoSpot || row.kind == HotspotKind::ItemSpot) {
            ok = FontsDraw(file, row.first) && ok;
        }
    }
    return ok;
}

// A hidden-object scene keeps its finds over a resume as one character an object, in the code
// the scene writes and the profile stores: an object past the code's end would be hidden again
// every time the player comes back.
bool LevelCodeHoldsScene(const std::string& file, const SceneRow& scene)
{
    const size_t kept = std::min(Level::kLevelCodeSize - 1, LevelCode::kCodeLength);
    if (scene.type != LevelType::Collect || scene.objects.size() <= kept) {
        return true;
    }
    std::fprintf(stderr, "velmora_sample_data: %s: %zu objects, but a level code keeps %zu\n",
                 file.c_str(), scene.objects.size(), kept);
    return false;
}

// A band behind the scene shows only where the scene is. Over an 800 x 600 match scene its two
// halves of 800, following each other across 1600 pixels, always stand partly right of the
// frame; over a hidden-object scene they end short of the screen's edge, where the scene's
// hiding picture must wall them off.
bool BandFitsScene(const std::string& file, const SceneRow& scene)
{
    const char* why = nullptr;
    if (scene.pictures.backAnim[0] == '\0') {
        return true;
    }
    if (scene.type == LevelType::Match) {
        why = "a band would reach past the scene's 800 x 600 frame";
    } else if (BandEndArea(scene).w > 0.0f && scene.pictures.hiding[0] == '\0') {
        why = "no hiding picture walls off where the band ends";
    }
    if (!why) {
        return true;
    }
    std::fprintf(stderr, "velmora_sample_data: %s: %s\n", file.c_str(), why);
    return false;
}

}  // namespace

std::string HotspotLabel(const StoryChapter& chapter, const HotspotRow& row)
{
    if (row.label) {
        return row.label;
    }
    switch (row.kind) {
    case HotspotKind::Link: {
        if (std::strcmp(row.first, kChapterEnd) == 0) {
            return "on to the next chapter";
        }
        const std::string title = TitleOf(chapter, row.first);
        if (title.empty() || row.direction == LinkDirection::CloseUp) {
            return title;
        }
        return "to " + title;
    }
    case HotspotKind::SceneEntrance:
        return TitleOf(chapter, row.first);
    case HotspotKind::ItemSpot: {
        const char* item = SampleItemName(row.second);
        return item ? std::string(row.first) + " (" + item + ")" : "";
    }
    case HotspotKind::InfoSpot:
        break;
    }
    return row.first;
}

PixelRect MatchTile(const PixelRect& cell)
{
    constexpr int kLargest = 96;
    const int side = std::min(kLargest, std::min(cell.w, cell.h) * 3 / 5);
    return PixelRect{cell.x + (cell.w - side) / 2, cell.y + (cell.h - side) / 2, side, side};
}

ArtSize SceneArtSize(LevelType type)
{
    return type == LevelType::Match || type == LevelType::MiniGame ? ArtSize{800, 600}
                                                                    : ArtSize{};
}

ArtSize BackAnimSize(LevelType type)
{
    return ArtSize{type == LevelType::Place ? 1024 : 800, 600};
}

std::vector<PixelRect> PackObjectCells(const std::vector<ObjectRow>& objects, ArtSize sheet)
{
    // Shelves from the top-left corner, in object order.
    std::vector<PixelRect> cells;
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (const ObjectRow& object : objects) {
        const int w = static_cast<int>(std::ceil(object.rect.w));
        const int h = static_cast<int>(std::ceil(object.rect.h));
        if (x + w > sheet.width) {
            x = 0;
            y += shelf + kCellGap;
            shelf = 0;
        }
        if (w <= 0 || h <= 0 || x + w > sheet.width || y + h > sheet.height) {
            return {};
        }
        cells.push_back(PixelRect{x, y, w, h});
        x += w + kCellGap;
        shelf = std::max(shelf, h);
    }
    return cells;
}

std::string SceneFilePath(const char* chapter, const char* scene)
{
    return std::string("data/levels/") + chapter + "/" + scene + ".lvl";
}

std::string RowFilePath(const char* chapter, const SceneRow& scene)
{
    return scene.fixedPath[0] != '\0' ? std::string(scene.fixedPath)
                                      : SceneFilePath(chapter, scene.name);
}

std::string RowPictureFolder(const char* chapter, const SceneRow& scene)
{
    return RowFileLayout(scene) == SceneFileLayout::BoxAndKeys
               ? BoxAndKeysPictureFolder(scene.name)
               : ScenePictureFolder(chapter, scene.name);
}

const char* RowFixedClass(const SceneRow& scene)
{
    return scene.fixedPath[0] != '\0'
               ? SceneFactory::FixedPathClass(std::string("./") + scene.fixedPath)
               : nullptr;
}

namespace {

bool IsBoxGame(const char* fixedClass)
{
    return fixedClass && std::strcmp(fixedClass, "LevelBoxAndKeys") == 0;
}

}  // namespace

bool RowIsSelfDrawnGame(const SceneRow& scene)
{
    const char* fixed = RowFixedClass(scene);
    return fixed && !IsBoxGame(fixed);
}

SceneFileLayout RowFileLayout(const SceneRow& scene)
{
    return IsBoxGame(RowFixedClass(scene)) ? SceneFileLayout::BoxAndKeys
                                           : SceneFileLayout::ByTypeWord;
}

bool MakeSceneFile(const SceneRow& scene, SceneFile* out)
{
    SceneFile file;
    file.type = static_cast<int32_t>(scene.type);
    const ScenePictures& pictures = scene.pictures;
    bool whole = CopyString(file.rewardItem, scene.rewardItem) &&
                 CopyString(file.levelName, scene.name) &&
                 CopyString(file.introText, scene.introText) &&
                 CopyString(file.outroText, scene.outroText) &&
                 CopyString(file.backgroundPicture, pictures.background) &&
                 CopyString(file.objectsPicture, pictures.objects) &&
                 CopyString(file.hidingPicture, pictures.hiding) &&
                 CopyString(file.extraPicture, pictures.extra) &&
                 CopyString(file.backAnimPicture, pictures.backAnim) &&
                 CopyString(file.initialMovie, scene.initialMovie);
    file.backAnimSpeed = pictures.backAnimSpeed;
    file.backAnimY = pictures.backAnimY;
    const ArtSize sheet = SceneArtSize(scene.type);
    whole = MakeObjects(scene.objects, sheet, &file.objects) && whole;
    whole = MakeObjects(scene.targets, sheet, &file.targets) && whole;
    file.hotspots.resize(scene.hotspots.size());
    for (size_t i = 0; i < scene.hotspots.size(); ++i) {
        whole = MakeHotspot(scene.hotspots[i], &file.hotspots[i]) && whole;
    }
    for (const PlacementRow& row : scene.placements) {
        ItemPlacement placement;
        whole = CopyString(placement.itemId, row.itemId) && whole;
        placement.x = row.rect.x;
        placement.y = row.rect.y;
        placement.width = row.rect.w;
        placement.height = row.rect.h;
        file.placements.push_back(placement);
    }
    if (whole) {
        *out = file;
    }
    return whole;
}

bool WriteScene(SampleWriter& out, const StoryChapter& story, const SceneRow& scene)
{
    const char* chapter = story.name;
    const std::string path = RowFilePath(chapter, scene);
    bool playable = FontsDrawScene(path, scene);
    playable = LevelCodeHoldsScene(path, scene) && playable;
    playable = BandFitsScene(path, scene) && playable;
    SceneFile file;
    if (!playable || !MakeSceneFile(scene, &file)) {
        return false;
    }
    // The folder the game builds from the chapter and level names, without its "./".
    std::string folder = RowPictureFolder(chapter, scene);
    if (folder.size() < 2) {
        return false;
    }
    folder.erase(0, 2);
    const ArtSize size = SceneArtSize(scene.type);
    const std::vector<PixelRect> cells = PackObjectCells(scene.objects, size);
    bool ok = out.WritePlain(path, EncodeSceneFile(file, RowFileLayout(scene)));
    const ScenePictures& pictures = scene.pictures;
    if (pictures.background[0] != '\0') {
        ok = Background(out, folder, story, scene) && ok;
    }
    const bool match = scene.type == LevelType::Match;
    // A place scene's objects also show as small icons in its bar: their names are written
    // large enough to read there.
    const double nameSize = scene.type == LevelType::Place ? 40.0 : 18.0;
    const std::vector<SheetCell> objectCells = RecordCells(file.objects);
    const auto sheet = [&](const std::string& path, const std::vector<ObjectRow>& rows,
                           const std::vector<PixelRect>& at, const std::vector<SheetCell>& read,
                           uint32_t rim) {
        return match ? TileSheet(out, path, size, rows, at, read, rim)
                     : CellSheet(out, path, size, rows, at, read, rim, nameSize);
    };
    if (pictures.objects[0] != '\0') {
        ok = sheet(folder + pictures.objects, scene.objects, cells, objectCells, 0xFF303030u) &&
             ok;
    }
    // Every scene type but the views loads a hint picture laid out like its objects; a
    // hidden-object scene's also says where each object lies.
    if (scene.type == LevelType::Collect) {
        ok = WriteHintSheet(out, folder + "Hint.png", size.width, size.height, scene.objects,
                            cells, objectCells) &&
             ok;
    } else if (scene.type != LevelType::Adventure) {
        ok = sheet(folder + "Hint.png", scene.objects, cells, objectCells, 0xFFFFF2A0u) && ok;
    }
    if (pictures.extra[0] != '\0') {
        const std::vector<ObjectRow>& rows = match ? scene.targets : scene.objects;
        ok = sheet(folder + pictures.extra, rows, match ? PackObjectCells(rows, size) : cells,
                   RecordCells(match ? file.targets : file.objects), 0xFFA0C8FFu) &&
             ok;
    }
    if (pictures.hiding[0] != '\0') {
        ok = Hiding(out, folder + pictures.hiding, size, BandEndArea(scene)) && ok;
    }
    if (pictures.overlay) {
        ok = Overlay(out, folder + "Overlay.png", scene.name) && ok;
    }
    if (pictures.backAnim[0] != '\0') {
        ok = BackAnim(out, folder + pictures.backAnim, BackAnimSize(scene.type)) && ok;
    }
    return ok;
}

}  // namespace sample_data
