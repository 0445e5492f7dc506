#include "tools/sample_data/story_rows.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

// The hidden-object scene behind the pond: three crayons and two marbles share their clues,
// and the lantern is its reward. It has no intro text: an intro window would open over the
// Garden's first view as soon as the chapter has loaded.
SceneRow PondShed()
{
    SceneRow shed;
    shed.type = LevelType::Collect;
    shed.name = "PondShed";
    shed.title = "the pond shed";
    shed.backScene = "C1L4V1";
    shed.pictures.objects = "Objects.png";
    shed.pictures.hiding = "Hiding.png";
    shed.rewardItem = "Lantern";
    shed.outroText = "The shed is tidy again, and an old lantern turned up under the clutter.";
    // Two rows of six places below the scene's name, as many objects as the level code keeps
    // the finds of: the first above the band of the fourth tip, the second between it and the
    // third tip's band over the clue panel.
    const auto at = [](int column, int row) {
        constexpr float kRowTops[] = {150.0f, 372.0f};
        return ScreenRect{40.0f + 160.0f * static_cast<float>(column),
                          kRowTops[row], 120.0f, 90.0f};
    };
    shed.objects = {
        {"CrayonRed", "Crayon", at(0, 0), 0.0f, 0xFFD04040u},
        {"Key", "Key", at(1, 0), 0.0f, 0xFFC8A040u},
        {"CrayonBlue", "Crayon", at(2, 0), 0.0f, 0xFF4060D0u},
        {"Teacup", "Teacup", at(3, 0), 0.0f, 0xFFE0E0F0u},
        {"MarbleGreen", "Marble", at(4, 0), 0.0f, 0xFF40B060u},
        {"Feather", "Feather", at(5, 0), 0.0f, 0xFFB0C8E0u},
        {"Watch", "Pocket Watch", at(0, 1), 0.0f, 0xFFD0B070u},
        {"CrayonGreen", "Crayon", at(1, 1), 0.0f, 0xFF50C050u},
        {"Candle", "Candle", at(2, 1), 0.0f, 0xFFF0E0A0u},
        {"Spoon", "Spoon", at(3, 1), 0.0f, 0xFFA0A8B0u},
        {"MarbleBlue", "Marble", at(4, 1), 0.0f, 0xFF5080E0u},
        {"Thimble", "Thimble", at(5, 1), 0.0f, 0xFFC0C0C0u},
    };
    return shed;
}

}  // namespace

// The Garden is played through: between them its views use every hotspot kind and every
// direction code. The game knows some of these views by name: the first shows the first tip
// and a flag, the two with overlays load Overlay.png, "C1L2V1" waves the second flag, and
// "C1L3V2" hands over Anna's letter once its first-entry movie has faded. The movie is drawn
// centred at its own size, where the letter then lies (256, 192)-(768, 576): the view's links
// stay clear of it.
StoryChapter Garden()
{
    // Below the first tip, which covers the top middle of the view while it shows.
    SceneRow gate =
        View("C1L1V1", "the garden gate", "",
             {Link("C1L2V1", LinkDirection::Forward, {432.0f, 420.0f, 160.0f, 160.0f}),
              Link("C1L3V1", LinkDirection::ForwardLeft, {720.0f, 410.0f, 160.0f, 160.0f}),
              Info("An old garden gate, its paint peeling.", {150.0f, 450.0f, 220.0f, 120.0f})});
    gate.pictures.overlay = true;

    SceneRow shed =
        View("C1L2V1", "the tool shed", "C1L1V1",
             {Link("C1L2V2", LinkDirection::CloseUp, {700.0f, 200.0f, 180.0f, 180.0f}),
              Link("C1L3V1", LinkDirection::TurnRight, {760.0f, 430.0f, 150.0f, 150.0f}),
              Link("C1L1V1", LinkDirection::TurnBack, kBehind)});
    shed.pictures.overlay = true;
    // The hammer's picture lies in the middle of the rectangle, at (200, 500)-(360, 620): the
    // bar takes a press before the view does, so an item under the pause window's buttons
    // would be picked up instead of the button being pressed.
    shed.placements = {{"Hammer", {24.0f, 368.0f, 512.0f, 384.0f}}};

    // A close-up: its first link is the way back, which the game may point elsewhere.
    SceneRow boards =
        View("C1L2V2", "the carved boards", "C1L2V1",
             {Link("C1L2V1", LinkDirection::Plain, kCloseUpWayBack),
              Info("Carved into the boards: A + L.", {262.0f, 250.0f, 500.0f, 200.0f})});

    SceneRow lawn =
        View("C1L3V1", "the lawn", "C1L1V1",
             {Link("C1L3V2", LinkDirection::Right, {820.0f, 300.0f, 160.0f, 160.0f}),
              Link("C1L2V1", LinkDirection::BackRight, {680.0f, 440.0f, 140.0f, 140.0f}),
              Link("C1L1V1", LinkDirection::Around, {432.0f, 470.0f, 160.0f, 120.0f}),
              Entrance("C1L4V1", {100.0f, 260.0f, 200.0f, 160.0f})});

    SceneRow mailbox =
        View("C1L3V2", "the mailbox", "C1L3V1",
             {Link("C1L3V1", LinkDirection::BackLeft, {60.0f, 470.0f, 150.0f, 150.0f}),
              Link("C1L4V1", LinkDirection::UpLeft, {60.0f, 260.0f, 150.0f, 150.0f})});
    mailbox.pictures.overlay = true;
    mailbox.initialMovie = kLetterMovie.file;

    SceneRow pond =
        View("C1L4V1", "the pond", "C1L3V1",
             {Link(kChapterEnd, LinkDirection::Forward, kAhead),
              Link("C1L3V1", LinkDirection::TurnBack, kBehind),
              Link("C1L3V2", LinkDirection::ForwardRight, {720.0f, 280.0f, 160.0f, 160.0f}),
              Entrance("PondShed", {380.0f, 468.0f, 260.0f, 120.0f}),
              Link("C1L6V2", LinkDirection::ForwardLeft, {200.0f, 470.0f, 150.0f, 140.0f})});

    const StoryChapter views{"Garden", "GardenIntro.avi",
                             {gate, shed, boards, lawn, mailbox, pond, PondShed()}};
    return Appended(Appended(views, GardenPuzzleScenes()), GardenLadderScenes());
}

}  // namespace sample_data
