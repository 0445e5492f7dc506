/*
 * Drives a whole headless game the way a player would, with mouse clicks, drags and typed keys,
 * and checks after each move that the game went where the story says. Boot must come first: it
 * builds the harness and takes from it the game and chapter pointers that the moves rely on, and
 * Shutdown clears all three. Moves act through the harness, then step frames until the expected
 * state is reached or a limit runs out. Resuming is tested by comparing a snapshot of the world
 * before a full restart with one after it. Screenshots are woven into the moves and do nothing
 * when they are turned off.
 */
#include "tests/story/story_run.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile_manager.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/screen_fades.h"
#include "tests/harness/world_snapshot.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"

namespace story {

namespace {

constexpr uint8_t kScanEnter = 28;

// How long a shot waits for its window to stand: a solved dialog may open seconds after the
// last move.
constexpr int kStandFrames = 400;

// The scan codes of the letters a player name may use here.
uint8_t LetterScanCode(char letter)
{
    // Scan codes run on along a keyboard row, so a letter's code is its row's first code plus its
    // place in the row: 'a' is 30 + 0, 'n' is 44 + 5 = 49.
    constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr uint8_t kRowStarts[] = {16, 30, 44};
    for (size_t row = 0; row < 3; ++row) {
        const std::string keys = kRows[row];
        const size_t at = keys.find(letter);
        if (at != std::string::npos) {
            return static_cast<uint8_t>(kRowStarts[row] + at);
        }
    }
    // Capitals, digits and other characters end here; TapKey rejects the 0.
    return 0;
}

}  // namespace

StoryRun::StoryRun(std::string profilesFolder) : profiles(std::move(profilesFolder)) {}

StoryRun::~StoryRun()
{
    // Still set when a failed assertion ended a walk before Shutdown. The exit code is not checked
    // here.
    if (harness) {
        harness->Close();
    }
}

void StoryRun::Boot()
{
    harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles);
    // The shots show the movies a player sees; the walk alone needs only their times.
    if (shots.Enabled()) {
        fixtures::AddSampleMoviesAsSeen(harness->movies);
    } else {
        fixtures::AddSampleMovies(harness->movies);
    }
    ASSERT_TRUE(harness->Start());
    game = harness->GetGame();
    chapter = game->GetLevelManager();
    ASSERT_TRUE(harness->ToMainMenu());
}

void StoryRun::Shutdown()
{
    ASSERT_NE(harness, nullptr);
    // Not fatal, so that a wrong exit code still lets the harness go and the pointers be cleared.
    EXPECT_EQ(harness->Close(), 0);
    harness.reset();
    game = nullptr;
    chapter = nullptr;
}

void StoryRun::CreatePlayer()
{
    MainMenu* menu = game->GetMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    for (const char* c = kPlayer; *c; ++c) {
        // A fatal failure in TapKey returns only from TapKey, so the loop goes on; the name check
        // at the end catches a letter that was lost.
        TapKey(LetterScanCode(*c));
    }
    TapKey(kScanEnter);
    harness->StepFrames(10);
    ASSERT_FALSE(menu->IsNewPlayerOpen());
    ASSERT_NE(game->GetCurrentProfile(), nullptr);
    ASSERT_STREQ(game->GetCurrentProfile()->GetName(), kPlayer);
}

void StoryRun::StartGame()
{
    ASSERT_NE(game->GetMainMenu(), nullptr);
    ASSERT_TRUE(harness->StartGameAndLoad());
    ASSERT_TRUE(harness->SkipChapterStoryToLevel(200));
    Shot();
}

void StoryRun::Shot(const char* what, const char* button)
{
    // No frame is stepped when shots are off, so a walk must not count on the waiting done below.
    if (!shots.Enabled() || !chapter || !Current()) {
        return;
    }
    const std::string level = std::string(chapter->GetChapterName()) + "-" + CurrentName();
    // The level is marked before the shot is tried, so a failed one is not repeated. A shot with a
    // button neither reads nor sets the mark.
    if (!button && !shotLevels.insert(level).second) {
        return;
    }
    // For example "Garden-C1L1V1", or "Cellar-Level01-before Close" with a button. An empty text
    // means no suffix; null is not allowed.
    const std::string name = *what ? level + "-" + what : level;
    if (!PlaceShown()) {
        ADD_FAILURE() << name << " is never shown without a fade or the loading screen";
        return;
    }
    // A window opened with the place, or the one that holds the button, fades in first.
    harness->StepUntil(
        [&] {
            // Running out of frames is not a failure by itself: the fades are looked at again
            // below, and a missing button is left for the click that follows.
            return (!button || ButtonShown(button)) &&
                   StillFading(game, harness->GetRenderer()).empty();
        },
        kStandFrames);
    // A frame draws before its logic runs: the next one shows what is checked now.
    const std::string fading = StillFading(game, harness->GetRenderer());
    // What fades is noted before this step, because the step draws the state from before its own
    // logic.
    harness->Step();
    if (!fading.empty()) {
        ADD_FAILURE() << "the shot of " << name << " is taken while " << fading << " fades";
    }
    EXPECT_TRUE(shots.Save(harness->graphics, name)) << "the shot of " << name << " is black";
}

bool StoryRun::ButtonShown(const char* label)
{
    Level* level = Current();
    for (UICanvas* canvas : {level ? level->GetCanvas() : nullptr,
                             chapter->GetHud() ? chapter->GetHud()->GetCanvas() : nullptr}) {
        for (const DrawnButton& drawn : DrawnButtons(harness->GetRenderer(), canvas)) {
            if (drawn.label == label) {
                return true;
            }
        }
    }
    return false;
}

bool StoryRun::PlaceShown()
{
    // The game's own fade runs over the chapter's first frames after the menu.
    return harness->StepUntil(
        [&] {
            return game->GetMainMenu() == nullptr && !game->IsFadeActive() &&
                   chapter->IsActive() && !chapter->IsLoading() && !chapter->IsIntroPlaying() &&
                   !chapter->IsFading() && Current();
        },
        200);
}

void StoryRun::ClickAt(float x, float y)
{
    // The extra frame lets callers check the result at once, as FindObjects does with the object's
    // active flag.
    harness->ClickAt(x, y);
    harness->Step();
}

void StoryRun::Drag(float fromX, float fromY, float toX, float toY, int steps)
{
    harness->MovePointerToLogical(fromX, fromY);
    harness->Step();
    harness->SetButtons(platform::kMouseLeft);
    harness->Step();
    // Counting from 1 makes the last t exactly 1, so the pointer ends on the target: from 0 to 60
    // in 6 steps it stops at 10, 20 and so on to 60.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        harness->MovePointerToLogical(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        harness->Step();
    }
    // One more frame with the button held at the target before the release.
    harness->Step();
    harness->SetButtons(0);
    harness->Step();
}

void StoryRun::TapKey(uint8_t scanCode)
{
    ASSERT_NE(scanCode, 0);
    // Down for one frame and up for the next, so the double letter in "ann" arrives as two
    // presses.
    harness->SetKey(scanCode, true);
    harness->Step();
    harness->SetKey(scanCode, false);
    harness->Step();
}

void StoryRun::TravelTo(const char* level)
{
    TravelByLinkTo(level, level);
}

void StoryRun::TravelByLinkTo(const char* tableTarget, const char* level)
{
    ASSERT_TRUE(harness->TravelByLinkTo(tableTarget, level));
    Shot();
}

void StoryRun::TakeLinkTo(const char* target)
{
    ASSERT_TRUE(harness->ClickLinkTo(target));
    harness->Step();
}

void StoryRun::PickUp(const char* itemId)
{
    // The item may still be flying afterwards; ExpectItemInBar waits for it to land.
    ASSERT_TRUE(harness->PickUpItem(itemId));
    harness->Step();
}

void StoryRun::ExpectItemInBar(const char* itemId)
{
    SCOPED_TRACE(itemId);
    InventoryItem* item = chapter->GetInventory()->FindItem(itemId);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(harness->StepUntil(
        [item] { return item->GetState() == InventoryItemState::InBar; }, 600));
}

void StoryRun::UseItem(const char* itemId, const char* next)
{
    SCOPED_TRACE(std::string("using ") + itemId);
    ASSERT_TRUE(harness->DropOnItemSpot(itemId));
    EXPECT_EQ(chapter->GetInventory()->FindItem(itemId)->GetState(), InventoryItemState::Used);
    if (next) {
        ASSERT_TRUE(harness->WaitForLevel(next, 200)) << next;
    }
    // Needed without a next level too, since the spot may start a fade of its own.
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 200));
    Shot();
}

void StoryRun::FindObjects(int count)
{
    auto* scene = dynamic_cast<LevelCollect*>(Current());
    ASSERT_NE(scene, nullptr);
    // A count of -1 only moves further from 0, so the loop runs through all objects; 3 stops after
    // the third click. Objects already found are skipped without being counted, so a second call
    // carries on where the first stopped.
    for (int32_t i = 0; i < scene->GetObjectCount() && count != 0; ++i) {
        const LevelObject* object = scene->GetObject(i);
        if (!object->active) {
            continue;
        }
        SCOPED_TRACE(object->internalName);
        ClickAt(object->x + object->width / 2.0f, object->y + object->height / 2.0f);
        EXPECT_EQ(object->active, 0);
        // Finds alone never fill the miss meter.
        harness->StepFrames(5);
        --count;
    }
}

void StoryRun::PressButton(const char* label, int framesAfter)
{
    SCOPED_TRACE(label);
    Shot((std::string("before ") + label).c_str(), label);
    // Looked up after the shot, which may have stepped many frames.
    Level* level = Current();
    UICanvas* own = level ? level->GetCanvas() : nullptr;
    UICanvas* hud = chapter->GetHud() ? chapter->GetHud()->GetCanvas() : nullptr;
    // The display's canvas is tried only when the click on the level's own canvas fails.
    ASSERT_TRUE(harness->ClickButton(own, label, framesAfter) ||
                harness->ClickButton(hud, label, framesAfter));
}

void StoryRun::SkipPuzzle()
{
    Shot();
    ASSERT_TRUE(harness->SkipPuzzle());
}

void StoryRun::CloseSolvedInto(const char* next)
{
    Shot("solved", "Close");
    ASSERT_TRUE(harness->CloseSolvedInto(next)) << next;
}

void StoryRun::ExpectChapterEnded(const char* next)
{
    SCOPED_TRACE(std::string("after ") + chapter->GetChapterName());
    if (*next == '\0') {
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() != nullptr; }, 1200));
        EXPECT_EQ(game->GetStoryIndex(), -1);
    } else {
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->IsActive() && std::string(chapter->GetChapterName()) == next; },
            1200));
    }
    // Read before the new chapter's loading and story are passed, while the save should hold only
    // the chapter's name and no location or progress.
    const Profile saved = Saved();
    EXPECT_STREQ(saved.GetChapter(), next);
    EXPECT_STREQ(saved.GetLocation(), "");
    EXPECT_TRUE(saved.GetProgressLog().empty());
    EXPECT_TRUE(saved.GetLevelCodes().empty());
    if (*next != '\0') {
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel(200));
    }
}

void StoryRun::QuitToMenu()
{
    ASSERT_TRUE(harness->QuitToMainMenu());
}

void StoryRun::ResumeHere(const char* where)
{
    SCOPED_TRACE(std::string("resumed at ") + where);
    // An item still flying has not run its arrival rules yet; a resumed one has.
    Inventory* inventory = chapter->GetInventory();
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !chapter->IsFading() && !inventory->IsItemFlying(); }, 600));
    // Taken while this Game still runs; the restart below replaces the game and chapter pointers,
    // so the inventory pointer must not be used after it.
    const WorldSnapshot left = CaptureWorld(game);
    ASSERT_FALSE(left.empty());
    ASSERT_NO_FATAL_FAILURE(QuitToMenu());
    ASSERT_NO_FATAL_FAILURE(Shutdown());
    ASSERT_NO_FATAL_FAILURE(Boot());
    // The set of levels already shot outlives the restart, so the resumed level is not shot again.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(DiffWorlds(left, CaptureWorld(game)), "") << "resumed at " << where;
}

Profile StoryRun::Saved()
{
    // Filled from the file rather than from the profile in memory, so it shows what a restart
    // would find. A failed read is reported but does not stop the caller.
    Profile saved(kPlayer);
    EXPECT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), kPlayer, &saved));
    return saved;
}

Level* StoryRun::Current()
{
    return chapter ? chapter->GetCurrentLevel() : nullptr;
}

const char* StoryRun::CurrentName()
{
    Level* level = Current();
    // Empty rather than null without a level, so callers can build strings from it.
    return level ? level->name : "";
}

}  // namespace story
