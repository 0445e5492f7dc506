#include <array>

#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

// Place scenes hold their objects as 250 x 250 pictures: the object in hand is drawn 256 x
// 256 with its corner 128 pixels above and left of the pointer, so a picture of about that
// size covers its outline on the background when it is dropped right.
constexpr float kPieceSize = 250.0f;
// Two rows below the slots and the title, the lower one clear of the bar.
constexpr float kPieceTop = 110.0f;
constexpr float kPieceLower = 380.0f;
constexpr std::array<float, 3> kPieceColumns{70.0f, 387.0f, 704.0f};

ObjectRow Piece(const char* internalName, const char* displayName, float x, float y,
                uint32_t colour)
{
    return {internalName, displayName, {x, y, kPieceSize, kPieceSize}, 0.0f, colour};
}

SceneRow PlaceScene(const char* name, const char* title, std::vector<ObjectRow> pieces)
{
    SceneRow scene;
    scene.type = LevelType::Place;
    scene.name = name;
    scene.title = title;
    scene.pictures.objects = "Objects.png";
    scene.pictures.extra = "Slots.png";
    scene.objects = std::move(pieces);
    return scene;
}

// The hall leads to the teddy: once its pieces are back the torn teddy is shown, and from
// there the last place scene ends the chapter.
SceneRow Hall()
{
    return View("LodgeGroundView1", "the lower hall", "",
                {Link("Puzzle", LinkDirection::Forward, {800.0f, 480.0f, 160.0f, 160.0f}),
                 Link("C4L1V1", LinkDirection::ForwardLeft, {240.0f, 470.0f, 150.0f, 140.0f}),
                 Link("C2BL1V1", LinkDirection::Forward, {60.0f, 480.0f, 160.0f, 160.0f}),
                 Link("C5L4V1", LinkDirection::ForwardRight, {660.0f, 300.0f, 160.0f, 140.0f})});
}

// The game goes on to "TornTeddy" from here when every piece but the jewel teddy is back.
// Neither place scene has an intro: its window would open on the shared canvas as the chapter
// loads and stay over every level until that scene is reached.
SceneRow TeddyPuzzle()
{
    SceneRow scene = PlaceScene(
        "Puzzle", "the teddy's pieces",
        {Piece("TeddyHead", "Teddy head", kPieceColumns[0], kPieceTop, 0xFFD09050u),
         Piece("TeddyArm", "Teddy arm", kPieceColumns[1], kPieceTop, 0xFFC08060u),
         Piece("TeddyLeg", "Teddy leg", kPieceColumns[2], kPieceTop, 0xFFB07040u),
         Piece("JewelTeddy", "Jewel teddy", kPieceColumns[1], kPieceLower, 0xFF60C0E0u)});
    scene.outroText = "The teddy is whole again, but a seam has torn open.";
    return scene;
}

// The level the teddy puzzle leads to, with the way on to the last scene.
SceneRow TornTeddy()
{
    return View("TornTeddy", "the torn teddy", "",
                {Link("Level03", LinkDirection::Forward, kAhead),
                 Info("A seam of the teddy has torn open.", {120.0f, 520.0f, 300.0f, 120.0f})});
}

// The rainy window sill: it keeps a piece in hand for three wrong drops, takes one held a
// little above its outline, and ends the chapter.
SceneRow WindowSill()
{
    SceneRow scene = PlaceScene(
        "Level03", "the rainy window sill",
        {Piece("Candle", "Candle", kPieceColumns[0], kPieceTop, 0xFFF0E0A0u),
         Piece("Vase", "Vase", kPieceColumns[1], kPieceTop, 0xFF80A0D0u),
         Piece("Clock", "Clock", kPieceColumns[2], kPieceTop, 0xFFA0D090u)});
    scene.pictures.backAnim = "Clouds.png";
    scene.pictures.backAnimSpeed = 0.5f;
    scene.pictures.backAnimY = 468;
    scene.outroText = "Everything is back on the sill.";
    return scene;
}

std::vector<SceneRow> PlaceScenes()
{
    return {TeddyPuzzle(), TornTeddy(), WindowSill()};
}

}  // namespace

StoryChapter LodgeGround()
{
    StoryChapter chapter = Appended({"LodgeGround", "DUMMY", {Hall()}}, PlaceScenes());
    chapter = Appended(chapter, LodgeGroundLightScenes());
    chapter = Appended(chapter, LodgeGroundDoor());
    return Appended(chapter, LodgeGroundSideRooms());
}

}  // namespace sample_data
