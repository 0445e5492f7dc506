#include "tools/sample_data/story_rows.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

constexpr const char* kHall = "LodgeUpperHall";
constexpr ScreenRect kFarLeft{60.0f, 490.0f, 180.0f, 140.0f};

// Anna's room: its movie plays on the first visit, over the middle of the room, (256, 192)-(768,
// 576), so the box and its note lie right of it. The box on the desk opens onto the opened box,
// and from then on the room is the one with the box standing open, the box where it was.
std::vector<SceneRow> AnnasRoom()
{
    constexpr const char* kAnnasRoom = "Anna's room";
    constexpr ScreenRect kBox{800.0f, 150.0f, 200.0f, 180.0f};
    SceneRow room = View("C2L5V1", kAnnasRoom, "C2L1V1",
                         {Link("AnnaBox", LinkDirection::CloseUp, kBox),
                          Link("C2L1V1", LinkDirection::TurnBack, kBehind),
                          Info("Anna's box: its lid is a picture cut into tiles.",
                               {780.0f, 370.0f, 240.0f, 120.0f})});
    room.initialMovie = kAnnaRoomMovie.file;
    SceneRow opened = View("C2L5V2", kAnnasRoom, "C2L1V1",
                           {Link("C2AnnaBoxOpen", LinkDirection::CloseUp, kBox),
                            Link("C2L1V1", LinkDirection::TurnBack, kBehind)});
    SceneRow box = View("C2AnnaBoxOpen", "inside Anna's box", "C2L5V2",
                        {Link("C2L5V2", LinkDirection::TurnBack, kBehind),
                         Info("Inside Anna's box: a photograph of the lodge's cellar door.",
                              {362.0f, 260.0f, 300.0f, 200.0f})});
    return {room, FixedGame("AnnaBox", "Anna's box"), opened, box};
}

// The landing with the ring lock on the way downstairs. Once the lock is open the landing
// that shows the way down plays its movie, and that ends the chapter.
std::vector<SceneRow> Landing()
{
    SceneRow landing =
        View("C2L1V1", "the landing", kHall,
             {Link("RingPuzzle", LinkDirection::CloseUp, {412.0f, 300.0f, 200.0f, 180.0f}),
              Link("C2L5V1", LinkDirection::Forward, {740.0f, 300.0f, 200.0f, 160.0f}),
              Link(kHall, LinkDirection::TurnBack, kFarLeft)});
    SceneRow downstairs =
        View("C2L1V2", "the stairs down", kHall, {Link(kHall, LinkDirection::TurnBack, kFarLeft)});
    downstairs.initialMovie = kDownstairsMovie.file;
    return {landing, FixedGame("RingPuzzle", "the ring lock"), downstairs};
}

// The side room off the hall: on the first visit its movie shows a jigsaw piece under a
// floorboard, and the game hands the piece over where the movie was drawn, (256, 192)-(768,
// 576); the way back and the note stay clear of it.
SceneRow SideRoom()
{
    SceneRow room =
        View("C2L3V3", "the side room", kHall,
             {Link(kHall, LinkDirection::TurnBack, kFarLeft),
              Info("A loose floorboard by the wall.", {800.0f, 300.0f, 180.0f, 120.0f})});
    room.initialMovie = kPuzzlePieceMovie.file;
    return room;
}

}  // namespace

std::vector<SceneRow> LodgeUpperRooms()
{
    std::vector<SceneRow> rows = Landing();
    for (SceneRow& row : AnnasRoom()) {
        rows.push_back(row);
    }
    rows.push_back(SideRoom());
    return rows;
}

}  // namespace sample_data
