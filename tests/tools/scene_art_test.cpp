#include "tools/sample_data/scene_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "scenes/level.h"
#include "scenes/match/level_match.h"
#include "scenes/scene_paths.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/font_sheets.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/story_table.h"
#include "tools/sample_data/view_movies.h"

namespace {

using sample_data::ArtSize;

// The objects whose finds a hidden-object scene keeps in its level code.
constexpr int kCodedObjects = static_cast<int>(Level::kLevelCodeSize) - 1;
using sample_data::PixelRect;

bool ReadScene(const std::string& path, SceneFile* scene,
               SceneFileLayout layout = SceneFileLayout::ByTypeWord)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return !bytes.empty() && ParseSceneFile(bytes.data(), bytes.size(), layout, scene);
}

bool LoadPicture(const std::string& path, platform::Image* image)
{
    std::vector<uint8_t> bytes;
    return ReadAssetFile(path.c_str(), &bytes) &&
           platform::DecodeImage(bytes.data(), bytes.size(), image);
}

bool Inside(float x, float y, float w, float h, ArtSize screen)
{
    return x >= 0.0f && y >= 0.0f && w > 0.0f && h > 0.0f &&
           x + w <= static_cast<float>(screen.width) && y + h <= static_cast<float>(screen.height);
}

// An object's cell in its sheet as the game finds its texels: the UVs times the sheet size,
// cut toward zero, in single and in double precision alike.
PixelRect Cell(const LevelObject& o, ArtSize sheet)
{
    const float w = static_cast<float>(sheet.width);
    const float h = static_cast<float>(sheet.height);
    const int x = static_cast<int>(o.u0 * w);
    const int y = static_cast<int>(o.v0 * h);
    EXPECT_EQ(static_cast<int>(static_cast<double>(o.u0) * sheet.width), x);
    EXPECT_EQ(static_cast<int>(static_cast<double>(o.v0) * sheet.height), y);
    return {x, y, static_cast<int>(o.u1 * w) - x, static_cast<int>(o.v1 * h) - y};
}

bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The records' cells: on the screen, as large as the record's rectangle, none over another.
std::vector<PixelRect> Cells(const std::vector<LevelObject>& records, ArtSize size)
{
    std::vector<PixelRect> cells;
    for (const LevelObject& o : records) {
        cells.push_back(Cell(o, size));
        EXPECT_TRUE(Inside(o.x, o.y, o.width, o.height, size)) << o.internalName;
        EXPECT_EQ(cells.back().w, static_cast<int>(std::ceil(o.width))) << o.internalName;
        EXPECT_EQ(cells.back().h, static_cast<int>(std::ceil(o.height))) << o.internalName;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(Overlap(cells[i], cells[j]))
                << records[i].internalName << " and " << records[j].internalName;
        }
    }
    return cells;
}

// Every pixel of every cell is inked in the sheet.
void ExpectInked(const std::string& sheet, ArtSize size, const std::vector<PixelRect>& cells)
{
    SCOPED_TRACE(sheet);
    platform::Image image;
    ASSERT_TRUE(LoadPicture(sheet, &image));
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelRect& c = cells[i];
        int bare = 0;
        for (int y = c.y; y < c.y + c.h && y < image.height; ++y) {
            for (int x = c.x; x < c.x + c.w && x < image.width; ++x) {
                bare += (image.pixels[static_cast<size_t>(y) * image.width + x] >> 24) == 0;
            }
        }
        EXPECT_EQ(bare, 0) << "cell " << i;
    }
}

// Every cell holds a cut-out: inked in its middle, transparent in its four corners, so that a
// click inside an object's rectangle can still miss it.
void ExpectCutOut(const std::string& sheet, ArtSize size, const std::vector<PixelRect>& cells)
{
    SCOPED_TRACE(sheet);
    platform::Image image;
    ASSERT_TRUE(LoadPicture(sheet, &image));
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);
    const auto alpha = [&](int x, int y) {
        return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelRect& c = cells[i];
        EXPECT_GT(alpha(c.x + c.w / 2, c.y + c.h / 2), 0u) << "cell " << i;
        for (const auto& [x, y] : {std::pair{c.x, c.y}, std::pair{c.x + c.w - 1, c.y},
                                   std::pair{c.x, c.y + c.h - 1},
                                   std::pair{c.x + c.w - 1, c.y + c.h - 1}}) {
            EXPECT_EQ(alpha(x, y), 0u) << "cell " << i << " at " << x << ", " << y;
        }
    }
}

// The scene file of a declared scene, written under root, agrees with its pictures: every
// hotspot and placement lies on the screen, and every object's UV rectangle covers a cut-out
// of its sheet (and of the hint and extra pictures laid out like it), as large as the
// object on the screen and apart from every other object's; a match scene's targets likewise
// in its placed-objects picture.
void ExpectRecordsMatchPictures(const std::string& root, const char* chapter,
                                const sample_data::SceneRow& row)
{
    SCOPED_TRACE(std::string(chapter) + "/" + row.name);
    SceneFile scene;
    ASSERT_TRUE(ReadScene(root + "/" + sample_data::RowFilePath(chapter, row), &scene,
                          sample_data::RowFileLayout(row)));
    EXPECT_STREQ(scene.levelName, row.name);
    const ArtSize size = sample_data::SceneArtSize(static_cast<LevelType>(scene.type));
    for (const Hotspot& h : scene.hotspots) {
        EXPECT_TRUE(Inside(h.x, h.y, h.width, h.height, size)) << h.firstText;
    }
    for (const ItemPlacement& p : scene.placements) {
        EXPECT_TRUE(Inside(p.x, p.y, p.width, p.height, size)) << p.itemId;
    }
    const std::string folder = root + "/" + sample_data::RowPictureFolder(chapter, row);
    ExpectInked(ScenePicturePath(folder, scene.backgroundPicture), size,
                {{0, 0, size.width, size.height}});
    const std::vector<PixelRect> objects = Cells(scene.objects, size);
    const std::vector<PixelRect> targets = Cells(scene.targets, size);
    if (scene.objectsPicture[0] != '\0') {
        ExpectCutOut(ScenePicturePath(folder, scene.objectsPicture), size, objects);
    }
    if (scene.type != static_cast<int32_t>(LevelType::Adventure)) {
        ExpectCutOut(ScenePicturePath(folder, "Hint.png"), size, objects);
    }
    if (scene.extraPicture[0] != '\0') {
        const bool match = scene.type == static_cast<int32_t>(LevelType::Match);
        ExpectCutOut(ScenePicturePath(folder, scene.extraPicture), size, match ? targets : objects);
    }
    if (scene.backAnimPicture[0] != '\0') {
        // The band lies on the screen and its picture holds both tiles, each whole but for its
        // first and last rows, which the other tile's edge reads.
        EXPECT_GE(scene.backAnimY, 0);
        EXPECT_LE(scene.backAnimY + 300, size.height);
        const ArtSize strip = sample_data::BackAnimSize(static_cast<LevelType>(scene.type));
        const int tile = strip.height / 2;
        ExpectInked(ScenePicturePath(folder, scene.backAnimPicture), strip,
                    {{0, 1, strip.width, tile - 2}, {0, tile + 1, strip.width, tile - 2}});
    }
}

}  // namespace

TEST(SceneArt, EveryDeclaredSceneOfTheBuiltTreeAgreesWithItsPictures)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            // A fixed game has no scene file: its pictures are its own.
            if (sample_data::RowIsSelfDrawnGame(scene)) {
                continue;
            }
            ExpectRecordsMatchPictures(fixtures::SampleTree(), chapter.name, scene);
        }
    }
}

// More objects of more sizes than the story holds yet, so that they fill several shelves of
// the sheet and land on rows whose UVs do not come out even.
class SceneArtObjects : public ::testing::Test {
protected:
    // The objects lie apart on the screen, row after row from the top given to Scene, as the
    // builder refuses labelled boxes over each other.
    void Add(std::vector<sample_data::ObjectRow>* rows, const char* prefix, int count, float size)
    {
        for (int i = 0; i < count; ++i) {
            names.push_back(prefix + std::to_string(i));
            sample_data::ObjectRow object;
            object.internalName = names.back().c_str();
            object.displayName = object.internalName;
            const float w = size + static_cast<float>(i % 5) * 13.5f;
            const float h = size * 0.7f + static_cast<float>(i % 7) * 9.25f;
            if (x + w > width) {
                x = 2.0f;
                y += row + 4.0f;
                row = 0.0f;
            }
            object.rect = {x, y, w, h};
            x += w + 4.0f;
            row = std::max(row, h);
            rows->push_back(object);
        }
    }

    sample_data::SceneRow Scene(LevelType type, int count, float size, float top)
    {
        sample_data::SceneRow scene;
        scene.type = type;
        scene.name = "Shelves";
        scene.title = "the shelves";
        scene.pictures.objects = "Objects.png";
        scene.pictures.hiding = "Hiding.png";
        width = static_cast<float>(sample_data::SceneArtSize(type).width);
        x = 2.0f;
        y = top;
        row = 0.0f;
        Add(&scene.objects, "Object", count, size);
        return scene;
    }

    static sample_data::StoryChapter Alone(const sample_data::SceneRow& scene)
    {
        return {"Garden", "", {scene}};
    }

    // The view with a titled scene to lead to (the shed) and one without a title.
    static sample_data::StoryChapter BesideTheShed(const sample_data::SceneRow& view)
    {
        sample_data::SceneRow shed;
        shed.name = "C1L2V1";
        shed.title = "the tool shed";
        sample_data::SceneRow untitled;
        untitled.name = "Untitled";
        return {"Garden", "", {view, shed, untitled}};
    }

    // The orchard view, to be given its links and spots.
    static sample_data::SceneRow Orchard()
    {
        sample_data::SceneRow view;
        view.name = "C1L5V1";
        view.title = "the orchard";
        return view;
    }

    // The view (the orchard "C1L5V1", or another of the Garden) beside the shed is drawn when
    // standard error says nothing, and is refused, its background unwritten, with exactly what
    // it says otherwise.
    static void ExpectOrchardSays(const sample_data::SceneRow& view, const std::string& said)
    {
        const sample_data::StoryChapter chapter = BesideTheShed(view);
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written = sample_data::WriteScene(writer, chapter, view);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
        EXPECT_EQ(written, said.empty());
        const std::string background =
            std::string("data/gfx/Garden/") + view.name + "/Background.jpg";
        EXPECT_EQ(std::ifstream(out / background).good(), said.empty());
    }

    void TearDown() override
    {
        // The objects' captions fill the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        FcFini();
    }

    // The rows point into the names; a deque never moves them.
    std::deque<std::string> names;
    fixtures::TempDir dir;
    float width = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float row = 0.0f;
};

// More objects of more sizes than the story holds yet (a hidden-object scene as many as its
// level code keeps, large), so that they fill several shelves of each sheet and land on rows
// whose UVs do not come out even.
TEST_F(SceneArtObjects, PackedCellsAreWhereTheRecordsSay)
{
    // One row between the hidden-object scene's title and its fourth tip, below the place
    // scene's slots and title.
    sample_data::SceneRow collect = Scene(LevelType::Collect, kCodedObjects, 56.0f, 134.0f);
    sample_data::SceneRow place = Scene(LevelType::Place, 12, 70.0f, 196.0f);
    place.name = "Slots";
    place.pictures.extra = "Slots.png";
    place.pictures.backAnim = "Strip.png";
    place.pictures.backAnimSpeed = -1.5f;
    place.pictures.backAnimY = 468;
    collect.pictures.backAnim = "Strip.png";
    collect.pictures.backAnimSpeed = 0.5f;
    // Below the objects' row, which runs on past the wall over the band's end.
    collect.pictures.backAnimY = 300;
    sample_data::SceneRow match = Scene(LevelType::Match, 12, 40.0f, 44.0f);
    match.name = "Pairs";
    match.pictures.extra = "Placed.png";
    Add(&match.targets, "Target", 14, 40.0f);
    // Each place fits one of the objects, as the builder asks; two objects fit two places.
    for (size_t i = 0; i < match.targets.size(); ++i) {
        match.targets[i].displayName = match.objects[i % match.objects.size()].internalName;
    }
    for (const sample_data::SceneRow* scene : {&collect, &place, &match}) {
        sample_data::SampleWriter out(dir.Path());
        ASSERT_TRUE(sample_data::WriteScene(out, Alone(*scene), *scene));
        ExpectRecordsMatchPictures(dir.Path(), "Garden", *scene);
    }
    // A match scene finds its objects' texels as if its pictures were 800 x 600, and a place
    // scene's strip tiles are as wide as the screen.
    platform::Image placed;
    ASSERT_TRUE(LoadPicture(dir / "data/gfx/Garden/Pairs/Placed.png", &placed));
    EXPECT_EQ(placed.width, 800);
    EXPECT_EQ(placed.height, 600);
    platform::Image strip;
    ASSERT_TRUE(LoadPicture(dir / "data/gfx/Garden/Slots/Strip.png", &strip));
    EXPECT_EQ(strip.width, 1024);
}

// A scene whose records could not say what its rows declare writes no file at all.
TEST_F(SceneArtObjects, ASceneThatDoesNotFitItsRecordsWritesNothing)
{
    const std::string longName(Hotspot::kTextSize, 'x');
    sample_data::SceneRow tooLargeObjects = Scene(LevelType::Collect, 5, 420.0f, 140.0f);
    sample_data::SceneRow tooLongTarget = Scene(LevelType::Collect, 2, 90.0f, 140.0f);
    sample_data::HotspotRow link;
    link.rect = {0.0f, 0.0f, 100.0f, 100.0f};
    link.first = longName.c_str();
    tooLongTarget.hotspots.push_back(link);
    sample_data::SceneRow tooLongObjectName = Scene(LevelType::Collect, 2, 90.0f, 140.0f);
    tooLongObjectName.objects[1].displayName = longName.c_str();
    for (const sample_data::SceneRow* scene :
         {&tooLargeObjects, &tooLongTarget, &tooLongObjectName}) {
        sample_data::SampleWriter out(dir.Path());
        EXPECT_FALSE(sample_data::WriteScene(out, Alone(*scene), *scene));
        EXPECT_TRUE(out.Written().empty());
    }
}

// A scene the game could not show as declared writes nothing, and standard error names its
// file and what is wrong: a text the game draws with a character its fonts lack would lose
// it, and a hidden-object scene's objects past its level code would be hidden again on every
// resume.
TEST_F(SceneArtObjects, ASceneTheGameWouldShowOtherwiseIsRefusedByName)
{
    const std::string kFile = "data/levels/Garden/Shelves.lvl: ";
    const std::string kCode = std::to_string(kCodedObjects);
    struct Case {
        const char* what;
        int objects;
        const char* introText;
        const char* outroText;
        const char* clue;
        sample_data::HotspotRow spot;
        // What standard error says after the file's name; "" when the scene is written.
        std::string refusal;
    };
    // Below the objects, clear of the tips and the clue panel.
    const sample_data::ScreenRect below{20.0f, 500.0f, 200.0f, 100.0f};
    const sample_data::HotspotRow link{HotspotKind::Link, LinkDirection::Forward, below,
                                       "Shelves"};
    const sample_data::HotspotRow info{HotspotKind::InfoSpot, LinkDirection::Plain, below,
                                       "A shelf; dusty"};
    const sample_data::HotspotRow itemSpot{HotspotKind::ItemSpot, LinkDirection::Plain, below,
                                           "A hook\tfor", "Hammer"};
    const Case cases[] = {
        {"as many objects as the code keeps", kCodedObjects, "Find them.", "Done.", "Cup", link,
         ""},
        {"one object more", kCodedObjects + 1, "", "", "Cup", link,
         std::to_string(kCodedObjects + 1) + " objects, but a level code keeps " + kCode},
        {"a semicolon in the intro text", 2, "Look; then find.", "", "Cup", link,
         "the fonts have no ';' for \"Look; then find.\""},
        {"a semicolon in the end text", 2, "", "Tidy; done.", "Cup", link,
         "the fonts have no ';' for \"Tidy; done.\""},
        {"an accented letter in a clue", 2, "", "", "Caf\xC3\xA9", link,
         "the fonts have no byte 0xC3 for \"Caf\xC3\xA9\""},
        {"a semicolon in an info spot's tooltip", 2, "", "", "Cup", info,
         "the fonts have no ';' for \"A shelf; dusty\""},
        {"a tab in an item spot's tooltip", 2, "", "", "Cup", itemSpot,
         "the fonts have no byte 0x09 for \"A hook\tfor\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow scene = Scene(LevelType::Collect, c.objects, 40.0f, 134.0f);
        scene.introText = c.introText;
        scene.outroText = c.outroText;
        scene.objects[1].displayName = c.clue;
        scene.hotspots.push_back(c.spot);
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written = sample_data::WriteScene(writer, Alone(scene), scene);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.refusal.empty());
        EXPECT_EQ(writer.Written().empty(), !c.refusal.empty());
        EXPECT_EQ(said, c.refusal.empty() ? "" : "velmora_sample_data: " + kFile + c.refusal + "\n");
    }
}

// A view is drawn only when nothing on it lies over anything else and every label says a
// place: its background is not written when a box lies over the title, the display's panels,
// the first tip, an item lying there or another box, or when a link leads to a scene without a
// title, whose label could only name its code.
TEST_F(SceneArtObjects, AViewWhoseBoxesClashIsNotDrawn)
{
    using sample_data::ScreenRect;
    struct Case {
        const char* what;
        const char* view;
        ScreenRect link;
        const char* target;
        bool drawn;
    };
    const Case cases[] = {
        {"apart from everything", "C1L5V1", {432.0f, 300.0f, 160.0f, 160.0f}, "C1L2V1", true},
        {"over the title", "C1L5V1", {432.0f, 60.0f, 160.0f, 160.0f}, "C1L2V1", false},
        {"under the open bar", "C1L5V1", {432.0f, 560.0f, 160.0f, 100.0f}, "C1L2V1", false},
        {"over the MENU panel", "C1L5V1", {20.0f, 600.0f, 150.0f, 100.0f}, "C1L2V1", false},
        {"over the way back", "C1L5V1", {180.0f, 250.0f, 160.0f, 160.0f}, "C1L2V1", false},
        {"over the lying hammer", "C1L5V1", {250.0f, 450.0f, 100.0f, 100.0f}, "C1L2V1", false},
        {"under the first tip", "C1L1V1", {432.0f, 140.0f, 160.0f, 80.0f}, "C1L2V1", false},
        {"to a scene without a title", "C1L5V1", {432.0f, 300.0f, 160.0f, 160.0f}, "Untitled",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow view;
        view.name = c.view;
        view.title = "the orchard";
        view.hotspots.push_back(sample_data::HotspotRow{
            HotspotKind::Link, LinkDirection::TurnBack, {60.0f, 300.0f, 160.0f, 160.0f}, "C1L2V1"});
        view.hotspots.push_back(
            sample_data::HotspotRow{HotspotKind::Link, LinkDirection::Forward, c.link, c.target});
        // The hammer's picture shows at (200, 500)-(360, 620).
        view.placements.push_back({"Hammer", {24.0f, 368.0f, 512.0f, 384.0f}});
        const sample_data::StoryChapter chapter = BesideTheShed(view);
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        EXPECT_EQ(sample_data::WriteScene(writer, chapter, view), c.drawn);
        const std::string background =
            out / (std::string("data/gfx/Garden/") + c.view + "/Background.jpg");
        EXPECT_EQ(std::ifstream(background).good(), c.drawn);
    }
}

// A view's first-visit movie plays over the middle of the view, (256, 192)-(768, 576): a label
// there would be cut by its edge while it plays, so the view is not drawn, and standard error
// says what lies under the movie. A view without a movie may use the middle. The mailbox view
// is one the tree holds a movie for; a movie the tree does not hold for that view, misspelt or
// another view's, refuses the view by its name.
TEST_F(SceneArtObjects, AViewKeepsItsLabelsClearOfItsFirstVisitMovie)
{
    using sample_data::ScreenRect;
    const sample_data::ViewMovieFile& letter = sample_data::kLetterMovie;
    const std::string kPicture = std::string("velmora_sample_data: data/gfx/Garden/") +
                                 letter.view + "/Background.jpg: ";
    struct Case {
        const char* what;
        const char* movie;
        ScreenRect note;
        std::string said;
    };
    const Case cases[] = {
        {"right of the movie", letter.file, {780.0f, 300.0f, 240.0f, 120.0f}, ""},
        {"its left edge under the movie", letter.file, {700.0f, 300.0f, 240.0f, 120.0f},
         kPicture + "\"a note\" over the first-visit movie\n"},
        {"below the title, over the movie's top", letter.file, {432.0f, 140.0f, 160.0f, 80.0f},
         kPicture + "\"a note\" over the first-visit movie\n"},
        {"in the middle of a view without a movie", "", {432.0f, 300.0f, 160.0f, 160.0f}, ""},
        {"a misspelt movie", "Leter.avi", {780.0f, 300.0f, 240.0f, 120.0f},
         kPicture + "no movie \"Leter.avi\" for view C1L3V2 in Garden\n"},
        {"another view's movie", sample_data::kHookMovie.file, {780.0f, 300.0f, 240.0f, 120.0f},
         kPicture + "no movie \"Hook.avi\" for view C1L3V2 in Garden\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow view = Orchard();
        view.name = letter.view;
        view.initialMovie = c.movie;
        view.hotspots.push_back(sample_data::HotspotRow{
            HotspotKind::Link, LinkDirection::TurnBack, {60.0f, 300.0f, 160.0f, 160.0f}, "C1L2V1"});
        view.hotspots.push_back(
            sample_data::HotspotRow{HotspotKind::InfoSpot, LinkDirection::Plain, c.note, "a note"});
        ExpectOrchardSays(view, c.said);
    }
}

// A misspelt name in the story tables leaves a view undrawn, and standard error names the
// picture and the name that was not found, one line each: a link's or an entrance's target that
// is no scene of the chapter, or has no title, an item spot's or a lying item's unknown id, an
// info spot's empty tooltip; and the names no label is drawn from: an item spot's next level,
// an entrance's alternate scene, the target of a link with a label of its own (a document's
// way back), the view's back scene and the item it gives. A name held by two fields is told
// once.
TEST_F(SceneArtObjects, AViewNamingWhatTheTablesLackIsRefusedByName)
{
    using sample_data::HotspotRow;
    const std::string kPicture = "velmora_sample_data: data/gfx/Garden/C1L5V1/Background.jpg: ";
    const sample_data::ScreenRect spot{432.0f, 250.0f, 200.0f, 190.0f};
    struct Case {
        const char* what;
        HotspotRow hotspot;
        const char* lyingItem;
        std::string said;
        const char* backScene = "";
        const char* rewardItem = "";
    };
    const Case cases[] = {
        {"every name found", {HotspotKind::Link, LinkDirection::Forward, spot, "C1L2V1"},
         "Hammer", "", "C1L2V1", "Lantern"},
        {"a labelled link to a scene without a title",
         {HotspotKind::Link, LinkDirection::Plain, spot, "Untitled", "", "", "back"}, "Hammer",
         ""},
        {"the chapter's end", {HotspotKind::Link, LinkDirection::Forward, spot, "ChapterEnd"},
         "Hammer", ""},
        {"a misspelt link target", {HotspotKind::Link, LinkDirection::Forward, spot, "C1L2V9"},
         "Hammer", kPicture + "no scene \"C1L2V9\" in Garden\n"},
        {"a misspelt entrance target",
         {HotspotKind::SceneEntrance, LinkDirection::Forward, spot, "PondShd"}, "Hammer",
         kPicture + "no scene \"PondShd\" in Garden\n"},
        {"a link to a scene without a title",
         {HotspotKind::Link, LinkDirection::Forward, spot, "Untitled"}, "Hammer",
         kPicture + "no title for \"Untitled\"\n"},
        {"a misspelt item spot's item",
         {HotspotKind::ItemSpot, LinkDirection::Plain, spot, "a hook", "Hamer", "C1L2V1"},
         "Hammer", kPicture + "no item \"Hamer\"\n"},
        {"a misspelt lying item", {HotspotKind::Link, LinkDirection::Forward, spot, "C1L2V1"},
         "Hamer", kPicture + "no item \"Hamer\"\n"},
        {"an info spot without its text", {HotspotKind::InfoSpot, LinkDirection::Plain, spot, ""},
         "Hammer", kPicture + "no text for an info spot\n"},
        {"a misspelt item spot's next level",
         {HotspotKind::ItemSpot, LinkDirection::Plain, spot, "a hook", "Hammer", "C1L2V9"},
         "Hammer", kPicture + "no scene \"C1L2V9\" in Garden\n"},
        {"a misspelt entrance's alternate scene",
         {HotspotKind::SceneEntrance, LinkDirection::Forward, spot, "C1L2V1", "PondShd"},
         "Hammer", kPicture + "no scene \"PondShd\" in Garden\n"},
        {"a misspelt target of a labelled link",
         {HotspotKind::Link, LinkDirection::Plain, spot, "C1L2V9", "", "", "back"}, "Hammer",
         kPicture + "no scene \"C1L2V9\" in Garden\n"},
        {"a misspelt back scene", {HotspotKind::Link, LinkDirection::Forward, spot, "C1L2V1"},
         "Hammer", kPicture + "no scene \"C1L2V9\" in Garden\n", "C1L2V9"},
        {"a document's misspelt way back, its link and its back scene",
         {HotspotKind::Link, LinkDirection::Plain, spot, "C1L2V9", "", "", "back"}, "Hammer",
         kPicture + "no scene \"C1L2V9\" in Garden\n", "C1L2V9"},
        {"a misspelt item given", {HotspotKind::Link, LinkDirection::Forward, spot, "C1L2V1"},
         "Hammer", kPicture + "no item \"Lantrn\"\n", "", "Lantrn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow view = Orchard();
        view.backScene = c.backScene;
        view.rewardItem = c.rewardItem;
        view.hotspots.push_back(c.hotspot);
        view.placements.push_back({c.lyingItem, {24.0f, 368.0f, 512.0f, 384.0f}});
        ExpectOrchardSays(view, c.said);
    }
}

// A hidden-object scene is drawn only when its objects keep clear of each tip shown over it,
// of its title and of the clue panel: each case's one object lies under one of them alone.
TEST_F(SceneArtObjects, AHiddenObjectSceneWithAnObjectUnderATipIsNotDrawn)
{
    using sample_data::ScreenRect;
    const ScreenRect third = sample_data::TipPlace(3);
    const ScreenRect fourth = sample_data::TipPlace(4);
    struct Case {
        const char* what;
        ScreenRect object;
        bool drawn;
    };
    const Case cases[] = {
        {"between the title and the fourth tip", {40.0f, 150.0f, 100.0f, 90.0f}, true},
        {"under the fourth tip's right end",
         {fourth.x + fourth.w - 60.0f, fourth.y + 4.0f, 50.0f, 30.0f},
         false},
        {"under the third tip's right end",
         {third.x + third.w - 60.0f, third.y + 4.0f, 50.0f, 30.0f},
         false},
        {"under the title", {400.0f, 100.0f, 50.0f, 60.0f}, false},
        {"over the clue panel", {40.0f, 600.0f, 100.0f, 90.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow scene = Scene(LevelType::Collect, 1, 90.0f, 150.0f);
        scene.pictures.background = "Background.jpg";
        scene.objects[0].rect = c.object;
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        EXPECT_EQ(sample_data::WriteScene(writer, Alone(scene), scene), c.drawn);
        EXPECT_EQ(std::ifstream(out / "data/gfx/Garden/Shelves/Background.jpg").good(), c.drawn);
    }
}

// A band behind a scene shows only where the scene is. Over a hidden-object scene its two
// halves of 800 end short of the 1024-pixel screen: right of them, over the band's rows, the
// band comes and goes as it scrolls, so the hiding picture walls that part off and no object
// may lie behind the wall. Over an 800 x 600 match scene one half always stands partly right
// of the frame, so the builder gives it none.
TEST_F(SceneArtObjects, ABandShowsOnlyWhereItsSceneIs)
{
    using sample_data::ScreenRect;
    constexpr int kBandTop = 300;
    struct Case {
        const char* what;
        LevelType type;
        ScreenRect object;
        const char* hiding;
        const char* said;  // what standard error names after the scene's file; "" for nothing
    };
    const Case cases[] = {
        {"an object left of the wall", LevelType::Collect, {640.0f, 400.0f, 130.0f, 100.0f},
         "Hiding.png", ""},
        {"an object above the wall", LevelType::Collect, {820.0f, 160.0f, 130.0f, 100.0f},
         "Hiding.png", ""},
        {"an object across the wall's edge", LevelType::Collect,
         {750.0f, 400.0f, 130.0f, 100.0f}, "Hiding.png",
         "Object0 over the wall over the band's end"},
        {"no hiding picture", LevelType::Collect, {640.0f, 400.0f, 130.0f, 100.0f}, "",
         "no hiding picture walls off where the band ends"},
        {"a match scene", LevelType::Match, {300.0f, 450.0f, 100.0f, 100.0f}, "Hiding.png",
         "a band would reach past the scene's 800 x 600 frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow scene = Scene(c.type, 1, 90.0f, 150.0f);
        scene.pictures.background = "Background.jpg";
        scene.pictures.backAnim = "Clouds.png";
        scene.pictures.backAnimSpeed = 0.5f;
        scene.pictures.backAnimY = kBandTop;
        scene.pictures.hiding = c.hiding;
        scene.objects[0].rect = c.object;
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written = sample_data::WriteScene(writer, Alone(scene), scene);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const bool drawn = c.said[0] == '\0';
        EXPECT_EQ(written, drawn);
        if (drawn) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(std::string(": ") + c.said + "\n"), std::string::npos) << said;
        }
        if (!drawn) {
            continue;
        }
        const platform::Image hiding =
            fixtures::DecodePicture(out / "data/gfx/Garden/Shelves/Hiding.png");
        ASSERT_EQ(hiding.width, 1024);
        // Opaque right of the halves over every row of the band, open in the window left of it.
        for (int y : {kBandTop, kBandTop + 150, kBandTop + 299}) {
            for (int x : {800, 900, 1023}) {
                EXPECT_EQ(fixtures::PixelAt(hiding, x, y) >> 24, 255u) << x << ", " << y;
            }
            EXPECT_EQ(fixtures::PixelAt(hiding, 400, y) >> 24, 0u) << y;
            EXPECT_EQ(fixtures::PixelAt(hiding, 799, y) >> 24, 0u) << y;
        }
        EXPECT_EQ(fixtures::PixelAt(hiding, 900, kBandTop - 1) >> 24, 0u);
    }
}

// A view is drawn only when every label and its title read: none in the band where the save
// banner shows, none where an entrance's sparkles rise or drift or a close-up's indicator
// plays, and a close-up tall enough to name itself above its indicator.
TEST_F(SceneArtObjects, AViewWhoseLabelsLieUnderSparklesOrTheBannerIsNotDrawn)
{
    using sample_data::HotspotRow;
    using sample_data::ScreenRect;
    const HotspotRow entrance =
        sample_data::HotspotRow{HotspotKind::SceneEntrance, LinkDirection::Forward,
                                {440.0f, 300.0f, 200.0f, 160.0f}, "C1L2V1"};
    const auto link = [](LinkDirection direction, ScreenRect r) {
        return HotspotRow{HotspotKind::Link, direction, r, "C1L2V1"};
    };
    struct Case {
        const char* what;
        std::vector<HotspotRow> hotspots;
        bool drawn;
    };
    const Case cases[] = {
        {"an entrance and a link apart",
         {entrance, link(LinkDirection::Forward, {60.0f, 300.0f, 160.0f, 160.0f})},
         true},
        {"a link where the entrance's sparkles drift",
         {entrance, link(LinkDirection::Forward, {700.0f, 360.0f, 120.0f, 100.0f})},
         false},
        {"a link where the entrance's sparkles rise",
         {entrance, link(LinkDirection::Forward, {440.0f, 470.0f, 160.0f, 100.0f})},
         false},
        {"a close-up tall enough", {link(LinkDirection::CloseUp, {60.0f, 300.0f, 200.0f, 180.0f})},
         true},
        {"a close-up too low to name itself above its indicator",
         {link(LinkDirection::CloseUp, {60.0f, 300.0f, 200.0f, 140.0f})},
         false},
        {"a link in the banner's band", {link(LinkDirection::Forward, {850.0f, 20.0f, 150.0f, 150.0f})},
         false},
        {"an entrance beside the title, its sparkles drifting over it",
         {HotspotRow{HotspotKind::SceneEntrance, LinkDirection::Forward,
                     {10.0f, 60.0f, 190.0f, 160.0f}, "C1L2V1"}},
         false},
        {"the same entrance lower, its sparkles below the title",
         {HotspotRow{HotspotKind::SceneEntrance, LinkDirection::Forward,
                     {10.0f, 130.0f, 190.0f, 160.0f}, "C1L2V1"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow view = Orchard();
        view.hotspots = c.hotspots;
        sample_data::SceneRow shed;
        shed.name = "C1L2V1";
        shed.title = "the tool shed";
        const sample_data::StoryChapter chapter{"Garden", "", {view, shed}};
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        EXPECT_EQ(sample_data::WriteScene(writer, chapter, view), c.drawn);
        EXPECT_EQ(std::ifstream(out / "data/gfx/Garden/C1L5V1/Background.jpg").good(), c.drawn);
    }
}

// A match scene is drawn only when nothing lies over its clue list along the bottom, down to
// the last row's descenders: a clue's glyphs are a font cell tall, two rows of the list.
TEST_F(SceneArtObjects, AMatchSceneWithAnObjectOverItsClueListIsNotDrawn)
{
    const float glyphHeight = static_cast<float>(sample_data::kFontSheets[0].height) /
                              static_cast<float>(font_glyphs::kRows);
    const float inkBottom = LevelMatch::kClueY + glyphHeight;
    // An object's tile is the middle 60 of its 100 x 100 cell.
    struct Case {
        const char* what;
        float tileTop;
        bool drawn;
    };
    const Case cases[] = {
        {"above the list", LevelMatch::kClueY - 62.0f, true},
        {"over the clue's line", LevelMatch::kClueY - 50.0f, false},
        {"over the last row's descenders alone", inkBottom - 4.0f, false},
        {"below them", inkBottom, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample_data::SceneRow match = Scene(LevelType::Match, 1, 100.0f, 44.0f);
        match.name = "Pairs";
        match.pictures.background = "Background.jpg";
        match.objects[0].rect = {300.0f, c.tileTop - 20.0f, 100.0f, 100.0f};
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        EXPECT_EQ(sample_data::WriteScene(writer, Alone(match), match), c.drawn);
    }
}

// A match target names the object that fits it: a misspelt one could never be filled, so the
// scene is not drawn and standard error names it.
TEST_F(SceneArtObjects, AMatchPlaceNamingNoObjectIsRefusedByName)
{
    for (const char* fits : {"Object0", "Objekt0"}) {
        SCOPED_TRACE(fits);
        sample_data::SceneRow match = Scene(LevelType::Match, 1, 100.0f, 44.0f);
        match.name = "Pairs";
        match.pictures.background = "Background.jpg";
        sample_data::ObjectRow place;
        place.internalName = "Place0";
        place.displayName = fits;
        place.rect = {600.0f, 44.0f, 100.0f, 100.0f};
        match.targets.push_back(place);
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written = sample_data::WriteScene(writer, Alone(match), match);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const bool found = std::string(fits) == "Object0";
        EXPECT_EQ(written, found);
        EXPECT_EQ(said, found ? ""
                              : "velmora_sample_data: data/gfx/Garden/Pairs/Background.jpg: no "
                                "object \"Objekt0\" for a place\n");
    }
}

// Everything a view's background shows lies in its title or in one of its labelled boxes: what
// the layout check does not know of is not drawn, and nothing is painted under a lying item,
// where it would stay once the item is taken.
TEST(SceneArt, AViewShowsInkOnlyInItsTitleAndLabelledBoxes)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            if (scene.type != LevelType::Adventure) {
                continue;
            }
            SCOPED_TRACE(scene.name);
            platform::Image image;
            ASSERT_TRUE(LoadPicture(ScenePicturePath(fixtures::SampleTree() + "/" +
                                                         sample_data::RowPictureFolder(
                                                             chapter.name, scene),
                                                     scene.pictures.background),
                                    &image));
            // The boxes, a few pixels larger: the picture is a JPEG, and its edges ring.
            std::vector<sample_data::ScreenRect> boxes{sample_data::kTitleBox};
            for (const sample_data::HotspotRow& h : scene.hotspots) {
                boxes.push_back(h.rect);
            }
            const auto known = [&boxes](int x, int y) {
                for (const sample_data::ScreenRect& r : boxes) {
                    if (x >= r.x - 8 && x < r.x + r.w + 8 && y >= r.y - 8 && y < r.y + r.h + 8) {
                        return true;
                    }
                }
                return false;
            };
            const uint32_t fill = image.pixels[0];
            int stray = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
                    bool ink = false;
                    for (int shift : {0, 8, 16}) {
                        const int a = static_cast<int>((p >> shift) & 0xFF);
                        const int b = static_cast<int>((fill >> shift) & 0xFF);
                        ink = ink || std::abs(a - b) > 40;
                    }
                    stray += ink && !known(x, y);
                }
            }
            EXPECT_EQ(stray, 0);
        }
    }
}

// A solved telephone turns its table's view into the next state, and an item left lying there
// moves on with it: the later view keeps the item's place free as well.
TEST_F(SceneArtObjects, AViewKeepsFreeWhereAnItemOfItsEarlierStateLies)
{
    for (bool hammerLeft : {false, true}) {
        SCOPED_TRACE(hammerLeft);
        sample_data::SceneRow before;
        before.name = "C1L6V2";
        before.title = "the telephone table";
        if (hammerLeft) {
            // Its picture shows at (200, 500)-(360, 620).
            before.placements.push_back({"Hammer", {24.0f, 368.0f, 512.0f, 384.0f}});
        }
        sample_data::SceneRow after = before;
        after.name = "C1L6V3";
        after.placements.clear();
        after.hotspots.push_back(sample_data::HotspotRow{
            HotspotKind::Link, LinkDirection::Forward, {250.0f, 450.0f, 100.0f, 100.0f}, "C1L6V2"});
        const sample_data::StoryChapter chapter{"Garden", "", {before, after}};
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        EXPECT_EQ(sample_data::WriteScene(writer, chapter, after), !hammerLeft);
    }
}
