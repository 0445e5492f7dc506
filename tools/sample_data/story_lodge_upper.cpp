#include <cstdio>
#include <string>
#include <vector>

#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

constexpr const char* kHub = "LodgeUpperHall";

// The upper hall: a way to each part of the floor, each on a link of its own.
SceneRow Hub()
{
    return View(kHub, "the upper hall", "",
                {Link("LodgeUpperView1", LinkDirection::Forward, kAhead),
                 Link("C6L6V1", LinkDirection::CloseUp, {740.0f, 290.0f, 200.0f, 180.0f}),
                 Link("C4L4V1", LinkDirection::ForwardLeft, {100.0f, 134.0f, 200.0f, 140.0f}),
                 Link("C6L4V1", LinkDirection::ForwardRight, {100.0f, 480.0f, 200.0f, 140.0f}),
                 Link("C2L1V1", LinkDirection::Forward, {800.0f, 490.0f, 180.0f, 140.0f}),
                 Link("FishBowl", LinkDirection::ForwardRight, {432.0f, 466.0f, 160.0f, 124.0f}),
                 Link("C2L3V3", LinkDirection::ForwardLeft, {100.0f, 290.0f, 200.0f, 160.0f})});
}

// The captain's cabin and its safe: the keypad opens only once the telescope has given the
// number; opened, the hall's way to the cabin leads to the opened safe instead.
std::vector<SceneRow> CaptainsCabin()
{
    constexpr const char* kCabin = "the captain's cabin";
    SceneRow cabin =
        View("C6L6V1", kCabin, kHub,
             {Link("CaptainSafe", LinkDirection::CloseUp, {412.0f, 280.0f, 200.0f, 200.0f}),
              Link(kHub, LinkDirection::TurnBack, kBehind),
              Info("A note by the safe: the lenses know the number.",
                   {720.0f, 300.0f, 240.0f, 120.0f})});
    SceneRow opened = View("C6L6V2", kCabin, kHub,
                           {Link(kHub, LinkDirection::TurnBack, kBehind),
                            Info("The safe stands open: the captain's papers lie inside.",
                                 {412.0f, 280.0f, 200.0f, 200.0f})});
    return {cabin, FixedGame("CaptainSafe", "the captain's safe"), opened};
}

// The valve room: the card on the crate gives the pressures and opens its close-up as it reaches
// the bar; with it the valves open the door, and the ways into the room then lead to the room
// with the door open.
std::vector<SceneRow> ValveRoom(const char* hub)
{
    static std::string cardText;
    char text[128];
    std::snprintf(text, sizeof(text), "The card reads: every gauge between %d and %d bar.",
                  puzzle_solutions::kKnobsLowBar, puzzle_solutions::kKnobsHighBar);
    cardText = text;
    constexpr const char* kValveRoom = "the valve room";

    SceneRow room = View("C4L4V1", kValveRoom, hub,
                         {Link("Knobs", LinkDirection::CloseUp, {600.0f, 180.0f, 300.0f, 220.0f}),
                          Link(hub, LinkDirection::TurnBack, kBehind),
                          Info("Pipes and gauges: the valves set the pressure.",
                               {600.0f, 420.0f, 300.0f, 100.0f})});
    // The card's picture lies in the middle of the rectangle, at (250, 160)-(410, 280); the
    // boiler chart's below it, at (250, 330)-(410, 450), its label clear of the card.
    room.placements = {{"Card", {74.0f, 28.0f, 512.0f, 384.0f}},
                       {"BoilerChart", {74.0f, 198.0f, 512.0f, 384.0f}}};
    SceneRow card = DocumentCloseUp("C4Card", "the pressure card", "C4L4V1", cardText.c_str());
    SceneRow opened = View(
        "C4L4V2", kValveRoom, hub,
        {Link(hub, LinkDirection::TurnBack, kBehind),
         Info("Every gauge is in its band: the pressure is right.",
              {600.0f, 180.0f, 300.0f, 220.0f})});
    return {room, card, FixedGame("Knobs", "the valves"), opened};
}

// The telescope: its lenses give the safe's number, which the close-up after it shows; once
// set, the room's way to the telescope leads to that close-up.
std::vector<SceneRow> TelescopeRoom(const char* hub)
{
    static std::string numberText;
    const std::string digits = puzzle_solutions::kTelescopeNumber;
    numberText = "The lenses read " + digits.substr(0, 4) + " " + digits.substr(4) + ".";
    // The room's way to the telescope leads to its reading once set: both are the telescope.
    constexpr const char* kTelescope = "the telescope";

    SceneRow room =
        View("C6L4V1", "the telescope room", hub,
             {Link("Telescope", LinkDirection::CloseUp, {420.0f, 200.0f, 300.0f, 240.0f}),
              Link(hub, LinkDirection::TurnBack, kBehind)});
    SceneRow number = View("C6Telescope", kTelescope, "C6L4V1",
                           {Link("C6L4V1", LinkDirection::Plain, kCloseUpWayBack),
                            Info(numberText.c_str(), {262.0f, 260.0f, 500.0f, 200.0f})});
    return {room, FixedGame("Telescope", kTelescope), number};
}

}  // namespace

StoryChapter LodgeUpper()
{
    StoryChapter chapter{"LodgeUpper", "DUMMY", {Hub()}};
    chapter = Appended(chapter, CaptainsCabin());
    chapter.scenes.push_back(LastView("LodgeUpperView1", "the far end of the hall", kHub));
    chapter = Appended(chapter, ValveRoom(kHub));
    chapter = Appended(chapter, TelescopeRoom(kHub));
    chapter = Appended(chapter, LodgeUpperRooms());
    chapter = Appended(chapter, LodgeUpperSideRooms());
    return chapter;
}

}  // namespace sample_data
