// Every kind of level of the sample story, played through the real game: each modal window it
// can show is opened, and under it a click on the bar's button and on the display's MENU and
// HINT does nothing; what it lets the player carry or drag is held; then the level is left in
// one of the ways a player leaves it, the chapter's end among them, and what it leaves behind
// is looked at: no window on the display, the pointer normal, shown and upright, none of its
// looping sounds playing, the bar and HINT as the next place wants them.
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "puzzles/block_slider.h"
#include "puzzles/telescope.h"
#include "puzzles/telescope_lenses.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "scenes/place/level_place.h"
#include "tests/game/box_moves.h"
#include "tests/game/match_moves.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

// The windows a level can be made to show, in the order a case opens them.
enum class Modal {
    // Whatever the level shows as it is entered: an intro window or a first-entry movie.
    OnEntry,
    Pause,
    // The display's HINT or SKIP once recharged: a hint, or the offer to skip.
    HintOrSkip,
};

enum class Leave {
    // MENU on the display or the level's own canvas, then "Quit to Main Menu".
    Quit,
    // The same, then the menu's switch to full screen.
    QuitThenDisplaySwitch,
    // MENU pressed, and before its action runs the way out: the bottom band, or a link.
    MenuThenWayOut,
    // HINT or SKIP pressed once recharged, and before its action runs the bottom band.
    HintOrSkipThenBand,
    // The skip offer on the game's own canvas accepted: its chapter ends and the next begins.
    ChapterEnd,
    // Three quick misses start a penalty, then "Quit to Main Menu" during it.
    QuitDuringPenalty,
    // None: a movie that plays for ever holds the view.
    Stay,
};

struct LeaveCase {
    const char* label;
    const char* chapter;
    // Where the seeded player stands.
    const char* location;
    // Then, with `travel`, a click on the link the story table leads from there to the level
    // of the case.
    bool travel;
    const char* level;
    std::vector<Modal> modals;
    Leave leave;
    // The way out for MenuThenWayOut and HintOrSkipThenBand.
    float outX = 512.0f;
    float outY = 720.0f;
    // Before it is left, the level holds what it lets the player carry or drag.
    bool holds = false;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.label;
}

// The bar's button and the display's two round buttons.
constexpr float kBarButtonX = 507.0f;
constexpr float kBarButtonY = 743.0f;
constexpr float kMenuX = 60.0f;
constexpr float kMenuY = 712.0f;
constexpr float kHintX = 963.0f;
constexpr float kHintY = 712.0f;

const std::vector<LeaveCase> kCases = {
    {"View", "Garden", "C1L2V1", false, "C1L2V1", {Modal::Pause}, Leave::Quit},
    {"ViewLeftByItsArrow", "Garden", "C1L2V1", false, "C1L2V1", {}, Leave::MenuThenWayOut,
     790.0f, 310.0f},
    {"ViewWithItsFirstMovie", "Garden", "C1L3V2", false, "C1L3V2", {Modal::OnEntry},
     Leave::Stay},
    {"CloseUp", "LodgeUpper", "C4Card", false, "C4Card", {Modal::Pause},
     Leave::QuitThenDisplaySwitch},
    {"HiddenObjectScene", "Garden", "C1L4V1", true, "PondShed",
     {Modal::Pause, Modal::HintOrSkip}, Leave::QuitDuringPenalty},
    {"HiddenObjectSceneLeftByItsBand", "Garden", "C1L4V1", true, "PondShed", {},
     Leave::MenuThenWayOut},
    {"HiddenObjectSceneLeftByItsBandUnderAHint", "Garden", "C1L4V1", true, "PondShed",
     {}, Leave::HintOrSkipThenBand},
    {"HiddenObjectSceneWithAnIntro", "AnnaTeddys", "Level05", false, "Level05",
     {Modal::OnEntry, Modal::Pause}, Leave::Quit},
    {"PlaceScene", "LodgeGround", "Puzzle", false, "Puzzle",
     {Modal::Pause, Modal::HintOrSkip}, Leave::QuitThenDisplaySwitch},
    {"PlaceSceneCarryingAPiece", "LodgeGround", "Puzzle", false, "Puzzle", {}, Leave::Quit,
     512.0f, 720.0f, true},
    {"MatchScene", "Church", "", false, "ChapelAltar", {Modal::OnEntry, Modal::Pause},
     Leave::Quit},
    {"MatchSceneCarryingAThing", "Church", "", false, "ChapelAltar", {Modal::OnEntry},
     Leave::Quit, 512.0f, 720.0f, true},
    {"BoxGame", "Cellar", "", false, "Level01", {Modal::OnEntry, Modal::Pause},
     Leave::Quit},
    {"BoxGameCarryingAKey", "Cellar", "", false, "Level01", {Modal::OnEntry}, Leave::Quit,
     512.0f, 720.0f, true},
    {"Cryptogram", "Huts", "", false, "CRYPTOGRAM", {Modal::Pause, Modal::HintOrSkip},
     Leave::Quit},
    {"CryptogramEndingItsChapter", "Huts", "", false, "CRYPTOGRAM", {}, Leave::ChapterEnd},
    {"BlockSlider", "ControlRoom", "", false, "BLOCKSLIDER",
     {Modal::Pause, Modal::HintOrSkip}, Leave::Quit},
    {"BlockSliderWithAStripHeld", "ControlRoom", "", false, "BLOCKSLIDER", {},
     Leave::Quit, 512.0f, 720.0f, true},
    {"Phone_Puzzle", "Garden", "Phone_Puzzle", false, "Phone_Puzzle",
     {Modal::Pause, Modal::HintOrSkip}, Leave::HintOrSkipThenBand},
    {"ChurchPuzzle", "Garden", "ChurchPuzzle", false, "ChurchPuzzle",
     {Modal::Pause, Modal::HintOrSkip}, Leave::HintOrSkipThenBand},
    // Its way back leads to a view with a first-entry movie, which hides the pointer.
    {"AnnaBox", "LodgeUpper", "AnnaBox", false, "AnnaBox",
     {Modal::Pause, Modal::HintOrSkip}, Leave::Quit},
    {"RingPuzzle", "LodgeUpper", "RingPuzzle", false, "RingPuzzle",
     {Modal::Pause, Modal::HintOrSkip}, Leave::MenuThenWayOut},
    {"Telescope", "LodgeUpper", "Telescope", false, "Telescope",
     {Modal::Pause, Modal::HintOrSkip}, Leave::HintOrSkipThenBand},
    {"CaptainSafe", "LodgeUpper", "CaptainSafe", false, "CaptainSafe", {Modal::Pause},
     Leave::MenuThenWayOut},
    {"Knobs", "LodgeUpper", "Knobs", false, "Knobs", {Modal::Pause},
     Leave::QuitThenDisplaySwitch},
    {"FlashingLights", "LodgeGround", "FlashingLights", false, "FlashingLights",
     {Modal::Pause}, Leave::MenuThenWayOut},
    {"LowerLoungeDoor", "LodgeGround", "LowerLoungeDoor", false, "LowerLoungeDoor",
     {Modal::Pause, Modal::HintOrSkip}, Leave::HintOrSkipThenBand},
};

std::string CaseName(const ::testing::TestParamInfo<LeaveCase>& info)
{
    return info.param.label;
}

class ModalAndLeaveTest : public ::testing::TestWithParam<LeaveCase> {
protected:
    void SetUp() override
    {
        const LeaveCase& c = GetParam();
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", c.chapter, c.location));
        fixtures::AddEndlessSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel());
        if (c.travel) {
            ASSERT_TRUE(harness->TravelTo(c.level));
        }
        ASSERT_NE(chapter->GetCurrentLevel(), nullptr);
        ASSERT_STREQ(chapter->GetCurrentLevel()->name, c.level);
        level = chapter->GetCurrentLevel();
        hud = chapter->GetHud()->GetCanvas();
        // The windows other levels keep open, and the loops the chapter already plays.
        windowsBefore = Windows(hud);
        loopsBefore = PlayingLoops();
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // The canvas that holds the level's dialogs.
    UICanvas* DialogCanvas() { return level->GetCanvas() ? level->GetCanvas() : hud; }

    // The windows a canvas holds, not counting those on their way out.
    static int Windows(UICanvas* canvas)
    {
        int count = 0;
        for (int32_t i = 0; canvas && i < canvas->GetElementCount(); ++i) {
            const UIElement* element = canvas->GetElementAt(i);
            count += element->GetType() == UIElementType::Window && !element->IsMarkedForRemoval()
                         ? 1
                         : 0;
        }
        return count;
    }

    static bool HasButton(UICanvas* canvas, const char* label)
    {
        FontLayer* font = canvas ? canvas->GetFontLayer() : nullptr;
        for (int32_t i = 0; font && i < canvas->GetElementCount(); ++i) {
            auto* button = dynamic_cast<UIButton*>(canvas->GetElementAt(i));
            const FontText* text = button ? font->FindText(button->GetLabelTextId()) : nullptr;
            if (text && std::string(text->text) == label) {
                return true;
            }
        }
        return false;
    }

    // The sound buffers playing in a loop now.
    std::set<platform::SoundHandle> PlayingLoops()
    {
        std::set<platform::SoundHandle> loops;
        for (platform::SoundHandle h = 1; h <= harness->sound.CreatedCount(); ++h) {
            const platform::HeadlessSound::Buffer* buffer = harness->sound.Find(h);
            if (buffer && buffer->playing && buffer->looping) {
                loops.insert(h);
            }
        }
        return loops;
    }

    bool Recharged()
    {
        const SpriteAnimation* recharge = chapter->GetHud()->GetRechargeAnimation();
        return recharge && recharge->IsFinished();
    }

    void Open(Modal modal)
    {
        switch (modal) {
        case Modal::OnEntry:
            break;
        case Modal::Pause:
            ASSERT_TRUE(harness->ClickButton(DialogCanvas(), "MENU", 20));
            break;
        case Modal::HintOrSkip: {
            // The games with a canvas of their own offer the skip at once.
            if (level->GetCanvas()) {
                ASSERT_TRUE(harness->ClickButton(DialogCanvas(), "HINT", 20));
                break;
            }
            // The recharge runs in game time; the game takes at most 100 ms a frame.
            ASSERT_TRUE(harness->StepUntil([&] { return Recharged(); }, 2000, 100));
            const char* label = chapter->GetHud()->IsSkipMode() ? "SKIP" : "HINT";
            ASSERT_TRUE(harness->ClickButton(hud, label, 20));
            break;
        }
        }
        ASSERT_TRUE(level->IsModal());
    }

    // Under the window the bar's button and the display's buttons change nothing.
    void ProbeUnder()
    {
        const int windows = Windows(DialogCanvas());
        const int hudWindows = Windows(hud);
        Inventory* bar = chapter->GetInventory();
        // A bar pushed away stays on its way down; one in use stays closed.
        const BarState barState = bar->GetBarState();
        const bool skipMode = chapter->GetHud()->IsSkipMode();
        for (auto [x, y] : {std::pair{kBarButtonX, kBarButtonY}, std::pair{kMenuX, kMenuY},
                            std::pair{kHintX, kHintY}}) {
            harness->ClickAt(x, y);
            harness->StepFrames(30);
            EXPECT_EQ(chapter->GetCurrentLevel(), level);
            EXPECT_TRUE(level->IsModal());
            EXPECT_EQ(bar->GetBarState(), barState) << x << "," << y;
            EXPECT_EQ(Windows(DialogCanvas()), windows) << x << "," << y;
            EXPECT_EQ(Windows(hud), hudWindows) << x << "," << y;
            EXPECT_EQ(chapter->GetHud()->IsSkipMode(), skipMode);
        }
    }

    // Closes what Open opened, by the window's own button.
    void CloseModal()
    {
        UICanvas* canvas = DialogCanvas();
        for (const char* label : {"Resume Game", "No", "Close"}) {
            if (HasButton(canvas, label)) {
                ASSERT_TRUE(harness->ClickButton(canvas, label, 20));
                break;
            }
        }
    }

    // What the level holds now: a piece, thing or key carried, a strip dragged.
    bool Holding()
    {
        if (auto* place = dynamic_cast<LevelPlace*>(level)) {
            return place->GetHeldSlot() != nullptr;
        }
        if (auto* match = dynamic_cast<LevelMatch*>(level)) {
            return match->GetHeldIndex() >= 0;
        }
        if (auto* boxes = dynamic_cast<LevelBoxAndKeys*>(level)) {
            return boxes->GetHeldSlot() >= 0;
        }
        if (auto* slider = dynamic_cast<BlockSlider*>(level)) {
            return slider->GetStrips().GetDragged() >= 0;
        }
        return false;
    }

    // The scenes' carried things are taken up by a click and stay carried. The strip is pressed
    // between the MENU click and its action: the pause menu opens over it held, and the
    // release under the menu lets it go.
    void Hold()
    {
        if (dynamic_cast<LevelPlace*>(level)) {
            harness->ClickAt(LevelPlace::SlotX(0) + 37.0f, 47.0f);
        } else if (auto* match = dynamic_cast<LevelMatch*>(level)) {
            const LevelObject& thing = match->GetObjects()[0];
            harness->ClickAt(match_moves::MiddleX(thing), match_moves::MiddleY(thing));
        } else if (auto* boxes = dynamic_cast<LevelBoxAndKeys*>(level)) {
            ASSERT_NO_FATAL_FAILURE(
                box_moves::ChooseBox(*harness, *boxes, box_moves::kSampleBoxes[0]));
            harness->ClickAt(115.0f, 480.0f);
        } else if (auto* slider = dynamic_cast<BlockSlider*>(level)) {
            ASSERT_TRUE(harness->ClickButton(DialogCanvas(), "MENU", 0));
            harness->MovePointerToLogical(400.0f, 125.0f);
            harness->Step();
            harness->SetButtons(platform::kMouseLeft);
            harness->Step();
            ASSERT_TRUE(Holding());
            ASSERT_TRUE(harness->StepUntil([&] { return level->IsModal(); }, 20));
            EXPECT_TRUE(Holding());
            harness->MovePointerToLogical(450.0f, 125.0f);
            harness->Step();
            harness->SetButtons(0);
            harness->Step();
            EXPECT_FALSE(Holding());
            ASSERT_NO_FATAL_FAILURE(CloseModal());
            harness->StepFrames(10);
            const int32_t x = slider->GetStrips().Get(0)->x;
            harness->MovePointerToLogical(550.0f, 125.0f);
            harness->StepFrames(5);
            EXPECT_EQ(slider->GetStrips().Get(0)->x, x);
            return;
        }
        ASSERT_TRUE(Holding());
    }

    void LeaveTheLevel(const LeaveCase& c)
    {
        switch (c.leave) {
        case Leave::Quit:
        case Leave::QuitThenDisplaySwitch:
            ASSERT_TRUE(harness->QuitToMainMenu());
            if (c.leave == Leave::QuitThenDisplaySwitch) {
                ASSERT_TRUE(harness->SwitchDisplayModeFromMenu());
            }
            break;
        case Leave::QuitDuringPenalty: {
            auto* scene = dynamic_cast<LevelCollect*>(level);
            ASSERT_NE(scene, nullptr);
            for (int miss = 0; miss < 3; ++miss) {
                harness->ClickAt(30.0f + 40.0f * static_cast<float>(miss), 30.0f);
            }
            ASSERT_TRUE(scene->IsPenaltyOn());
            harness->StepFrames(20);
            EXPECT_NE(game->GetCursorRotation(), 0.0f);
            loopsHeld = PlayingLoops();
            ASSERT_TRUE(harness->QuitToMainMenu());
            break;
        }
        case Leave::MenuThenWayOut:
        case Leave::HintOrSkipThenBand: {
            const char* label = "MENU";
            if (c.leave == Leave::HintOrSkipThenBand) {
                ASSERT_TRUE(harness->StepUntil([&] { return Recharged(); }, 2000, 100));
                label = chapter->GetHud()->IsSkipMode() ? "SKIP" : "HINT";
            }
            const int windows = Windows(DialogCanvas());
            ASSERT_TRUE(harness->ClickButton(DialogCanvas(), label, 0));
            harness->ClickAt(c.outX, c.outY);
            ASSERT_TRUE(chapter->IsFading());
            // The button's action runs while the fade darkens: its window opens over the level
            // on its way out, and must go with it.
            bool openedInTheFade = false;
            ASSERT_TRUE(harness->StepUntil(
                [&] {
                    openedInTheFade = openedInTheFade || (chapter->GetCurrentLevel() == level &&
                                                          Windows(DialogCanvas()) > windows);
                    return chapter->GetCurrentLevel() != level && !chapter->IsFading();
                },
                200));
            EXPECT_TRUE(openedInTheFade);
            harness->StepFrames(20);
            break;
        }
        case Leave::ChapterEnd: {
            const std::string ended = chapter->GetChapterName();
            ASSERT_TRUE(harness->ClickButton(DialogCanvas(), "HINT", 20));
            ASSERT_TRUE(harness->ClickButton(DialogCanvas(), "Yes", 0));
            ASSERT_TRUE(harness->StepUntil(
                [&] { return chapter->IsActive() && ended != chapter->GetChapterName(); }, 600));
            ASSERT_TRUE(harness->WaitForLoadingEnd());
            ASSERT_TRUE(harness->SkipChapterStoryToLevel());
            break;
        }
        case Leave::Stay:
            break;
        }
    }

    // What the level leaves behind, wherever the player is now.
    void ExpectNothingLeft(const LeaveCase& c)
    {
        const bool sameChapter =
            c.leave == Leave::MenuThenWayOut || c.leave == Leave::HintOrSkipThenBand;
        EXPECT_EQ(Windows(hud), sameChapter ? windowsBefore : 0);
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
        EXPECT_EQ(game->GetCursorRotation(), 0.0f);
        const std::set<platform::SoundHandle> loops = PlayingLoops();
        for (platform::SoundHandle h : loopsHeld) {
            if (loopsBefore.count(h) == 0) {
                EXPECT_EQ(loops.count(h), 0u) << "a loop of the level left plays on: " << h;
            }
        }
        GameHud* display = chapter->GetHud();
        Inventory* bar = chapter->GetInventory();
        Level* now = chapter->GetCurrentLevel();
        if (game->GetMainMenu()) {
            EXPECT_EQ(now, nullptr);
            EXPECT_FALSE(display->IsSkipMode());
            EXPECT_NE(bar->GetBarState(), BarState::Open);
        } else if (c.leave == Leave::ChapterEnd) {
            // The next chapter's own game, its bar as a start of that chapter finds it, and no
            // HINT of the display: that game has buttons of its own.
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(bar->IsEnabled());
            EXPECT_FALSE(display->IsHintButtonShown());
            EXPECT_FALSE(display->IsSkipMode());
            EXPECT_FALSE(now->IsModal());
        } else {
            ASSERT_NE(now, nullptr);
            // The way back leads to a view: the bar usable, no HINT, no SKIP.
            EXPECT_EQ(now->type, LevelType::Adventure) << now->name;
            EXPECT_TRUE(bar->IsEnabled());
            EXPECT_FALSE(display->IsHintButtonShown());
            EXPECT_FALSE(display->IsSkipMode());
            EXPECT_FALSE(now->IsModal());
        }
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
    Level* level = nullptr;
    UICanvas* hud = nullptr;
    int windowsBefore = 0;
    std::set<platform::SoundHandle> loopsBefore;
    std::set<platform::SoundHandle> loopsHeld;
};

TEST_P(ModalAndLeaveTest, EachWindowHoldsTheBarAndTheDisplayAndLeavingLeavesNothing)
{
    const LeaveCase& c = GetParam();
    for (Modal modal : c.modals) {
        SCOPED_TRACE(static_cast<int>(modal));
        ASSERT_NO_FATAL_FAILURE(Open(modal));
        ASSERT_NO_FATAL_FAILURE(ProbeUnder());
        if (c.leave != Leave::Stay) {
            ASSERT_NO_FATAL_FAILURE(CloseModal());
            harness->StepFrames(10);
            EXPECT_FALSE(level->IsModal());
        }
    }
    if (c.leave == Leave::Stay) {
        return;
    }
    if (c.holds) {
        ASSERT_NO_FATAL_FAILURE(Hold());
    }
    loopsHeld = PlayingLoops();
    ASSERT_NO_FATAL_FAILURE(LeaveTheLevel(c));
    ExpectNothingLeft(c);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfLevel, ModalAndLeaveTest, ::testing::ValuesIn(kCases),
                         CaseName);

}  // namespace
