#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

// Objects lie along the bottom of the chapel, their places in two rows above: each a square
// of 256 (the size it is carried at) with its picture in the middle, so that a drop with the
// carried picture over the place's picture fits.
constexpr float kCell = 256.0f;
constexpr float kHalf = kCell / 2.0f;

ScreenRect Around(float centreX, float centreY)
{
    return ScreenRect{centreX - kHalf, centreY - kHalf, kCell, kCell};
}

ObjectRow Thing(const char* name, float centreX, uint32_t colour)
{
    return ObjectRow{name, name, Around(centreX, 430.0f), 0.0f, colour};
}

// The six objects side by side, their squares on the screen.
constexpr float kThings[] = {128.0f, 237.0f, 346.0f, 454.0f, 563.0f, 672.0f};

// A place takes the object whose internal name it carries as its display name.
ObjectRow Place(const char* fits, float centreX, float centreY, uint32_t colour)
{
    return ObjectRow{"Place", fits, Around(centreX, centreY), 0.0f, colour};
}

SceneRow ChapelAltar()
{
    SceneRow scene;
    scene.type = LevelType::Match;
    scene.name = "ChapelAltar";
    scene.title = "the chapel altar";
    scene.pictures.objects = "Objects.png";
    scene.pictures.hiding = "Hiding.png";
    scene.pictures.extra = "Placed.png";
    // No band behind it: a match scene's two halves of 800 always reach past its 800 x 600
    // frame as they scroll.
    scene.introText =
        "The storm has scattered the chapel's things. Click one to pick it up, carry it to "
        "its place above and click again to set it down. A right click puts it back.";
    scene.outroText = "Everything is back in its place. The chapel is ready for the evening.";
    constexpr uint32_t kGold = 0xFFE0C060u;
    constexpr uint32_t kSilver = 0xFFC8D0D8u;
    constexpr uint32_t kWax = 0xFFF4ECD0u;
    constexpr uint32_t kBronze = 0xFFC08850u;
    // Three crosses share one clue and fit any of the three cross places.
    scene.objects = {
        Thing("Cross", kThings[0], kGold),     Thing("Bell", kThings[1], kBronze),
        Thing("Cross", kThings[2], kGold),     Thing("Candle", kThings[3], kWax),
        Thing("Chalice", kThings[4], kSilver), Thing("Cross", kThings[5], kGold),
    };
    scene.targets = {
        Place("Cross", 180.0f, 128.0f, kGold),  Place("Cross", 400.0f, 128.0f, kGold),
        Place("Cross", 620.0f, 128.0f, kGold),  Place("Bell", 180.0f, 250.0f, kBronze),
        Place("Candle", 400.0f, 250.0f, kWax),  Place("Chalice", 620.0f, 250.0f, kSilver),
    };
    return scene;
}

}  // namespace

StoryChapter Church() { return {"Church", "DUMMY", {ChapelAltar()}}; }

}  // namespace sample_data
