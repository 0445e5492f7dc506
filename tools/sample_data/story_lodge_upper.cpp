#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

constexpr const char* kHub = "LodgeUpperHall";
constexpr int32_t kCloseUp = 10;

// The upper hall: a way to each part of the floor, each on a link of its own.
SceneRow Hub()
{
    return View(kHub, "",
                {Link("LodgeUpperView1", kForward, kAhead),
                 Link("C6L6V1", kCloseUp, {740.0f, 300.0f, 200.0f, 160.0f}),
                 Link("C2L1V1", kForward, {60.0f, 520.0f, 180.0f, 140.0f})});
}

// The captain's cabin and its safe: the keypad opens only once the telescope has given the
// number; opened, the hall's way to the cabin leads to the opened safe instead.
std::vector<SceneRow> CaptainsCabin()
{
    SceneRow cabin = View("C6L6V1", kHub,
                          {Link("CaptainSafe", kCloseUp, {412.0f, 280.0f, 200.0f, 200.0f}),
                           Link(kHub, kTurnBack, kBehind),
                           Info("A note by the safe: the lenses know the number.",
                                {720.0f, 300.0f, 240.0f, 120.0f})});
    SceneRow opened = View("C6L6V2", kHub,
                           {Link(kHub, kTurnBack, kBehind),
                            Info("The safe stands open: the captain's papers lie inside.",
                                 {412.0f, 280.0f, 200.0f, 200.0f})});
    return {cabin, FixedGame("CaptainSafe"), opened};
}

}  // namespace

StoryChapter LodgeUpper()
{
    StoryChapter chapter{"LodgeUpper", "DUMMY", {Hub()}};
    for (SceneRow& row : CaptainsCabin()) {
        chapter.scenes.push_back(row);
    }
    chapter.scenes.push_back(LastView("LodgeUpperView1", kHub));
    AppendRows(chapter.scenes, LodgeUpperRooms());
    return chapter;
}

}  // namespace sample_data
