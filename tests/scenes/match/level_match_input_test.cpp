/*
 * Drives a loaded match scene through its input handlers and checks what can be picked, dropped,
 * put back and finished. Make builds a small chapter with one scene; then a test aims the pointer
 * and calls the scene's own button, key or popup methods. A held object is drawn 256 x 256 and
 * centred on the pointer, so its corner lies 128 above and to the left of it. The tests run Update
 * between moving the pointer and dropping, so that the drop is judged at the new place. Scenes
 * called "Chapel" follow the plain rules, while "Level02" and "Level12" bring rules and hooks of
 * their own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_window.h"
#include "scenes/match/level_match.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/scenes/match/level_match_fixture.h"

namespace {

using match_test::MatchScene;
using match_test::Object;
using match_test::Target;

// Codes as OnKey takes them: a press of kKeyOne completes the scene, a press of kKeyTwo leaves it
// as it was.
constexpr int kKeyOne = 2;
constexpr int kKeyTwo = 3;

// Adds scene building and readers for messages and popups to the shared fixture; graphics hardware
// is accepted unless a subclass sets the software flag.
class LevelMatchInputTest : public match_test::LevelMatchFixture {
protected:
    // Loading drops the scene before it, so layers, animations and object references taken earlier
    // must be fetched again after each call. The result is null when the chapter's level is no
    // LevelMatch, which is why callers assert on it before going on.
    LevelMatch* Make(const char* name, std::vector<LevelObject> objects,
                     std::vector<LevelObject> targets, const char* intro = "",
                     const char* outro = "")
    {
        SceneFile file = MatchScene(name, intro, outro);
        file.objects = std::move(objects);
        file.targets = std::move(targets);
        return Load(file);
    }

    // The lines of every timed message on the scene's canvas, each message joined by blanks.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        UICanvas* canvas = scene->GetCanvas();
        // Walks the elements by index, so the messages come out in canvas order, and tests can
        // compare the whole list, extra messages included. The canvas must exist.
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            auto* message = dynamic_cast<UIMessage*>(canvas->GetElementAt(i));
            if (!message) {
                continue;
            }
            std::string joined;
            for (int32_t line = 0; line < message->GetLineCount(); ++line) {
                const FontText* text =
                    canvas->GetFontLayer()->FindText(message->GetLineTextId(line));
                // The blank goes in only once something has been joined: lines "a" and "b" give "a
                // b", with no blank in front. A line whose text is gone counts as an empty string
                // and does not crash the test.
                joined += (joined.empty() ? "" : " ") + std::string(text ? text->text : "");
            }
            texts.push_back(joined);
        }
        return texts;
    }

    // Finds the open popup by the id the dialog holds, then reads the rectangle of its sprite.
    level_manager_test::Rect WindowRect()
    {
        auto* window =
            dynamic_cast<UIWindow*>(scene->GetCanvas()->FindElement(scene->GetDialog().window));
        // The cast gives null both for a missing element and for one of another type. ADD_FAILURE
        // is used because a fatal gtest assertion can't stand in a function that returns a value.
        if (!window) {
            ADD_FAILURE() << "no window";
            return {};
        }
        return SpriteRect(scene->GetCanvas()->GetSpriteLayer(), window->GetSpriteId());
    }

    // Indices follow the order of the vectors handed to Make, matched or not. The reference shows
    // later changes to the object but must not outlive the scene.
    const LevelObject& ObjectAt(size_t i) { return scene->GetObjects()[i]; }
    const LevelObject& TargetAt(size_t i) { return scene->GetTargets()[i]; }
};

// Runs the same scenes on a renderer that was refused its hardware.
class LevelMatchSoftwareInputTest : public LevelMatchInputTest {
protected:
    // The flag is set in the constructor because gtest runs that before SetUp, in time for
    // AddMovies to copy it into refuseHardware.
    LevelMatchSoftwareInputTest() { software = true; }
};

// The carried picture's corner lies at (150, 150) when it is dropped.
TEST_F(LevelMatchInputTest, ADropMatchesOnlyCloserThanFiftyInBothDirections)
{
    // With the corner at 150, a target at 100.1 or 199.9 is 49.9 away and takes the object; one at
    // 100 or 200 is exactly 50 away and refuses, even when the other direction is dead on. The
    // last row lies right on the spot but fails on the capital letter: the target's text must
    // equal the object's internal name, case included.
    const struct {
        float x;
        float y;
        const char* fits;
        bool matches;
    } cases[] = {
        {100.1f, 100.1f, "bell", true},  {199.9f, 199.9f, "bell", true},
        {100.0f, 150.0f, "bell", false}, {150.0f, 100.0f, "bell", false},
        {200.0f, 150.0f, "bell", false}, {150.0f, 150.0f, "Bell", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.fits);
        ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target(c.fits, c.x, c.y)}),
                  nullptr);
        // Fetched inside the loop because each case loads a new scene with new layers.
        Layer* raw = SceneLayer("LevelObjectRawLayer");
        Layer* picked = SceneLayer("LevelObjectPickedLayer");
        Layer* placed = SceneLayer("LevelObjectPlacedLayer");
        Press(400, 400);
        // The pick moves the object's sprite from the raw layer to the picked layer, so one count
        // falls to 0 as the other rises to 1.
        ASSERT_EQ(scene->GetHeldIndex(), 0);
        EXPECT_EQ(LiveSprites(raw), 0);
        EXPECT_EQ(LiveSprites(picked), 1);
        Point(278, 278);
        scene->Update(1.0f);
        // The pointer at 278 less half of 256 gives the corner at 150 that the table counts on.
        EXPECT_FLOAT_EQ(ObjectAt(0).x, 150.0f);
        EXPECT_FLOAT_EQ(ObjectAt(0).width, 256.0f);
        // Starts is a running count for the buffer, so it is read just before the drop and only
        // the difference is checked.
        const int32_t successes = Starts(match_test::kSuccessFrames);
        scene->OnLeftButton(game->GetMouse(), 1);
        if (c.matches) {
            EXPECT_EQ(scene->GetMatchedCount(), 1);
            EXPECT_EQ(scene->GetHeldIndex(), -1);
            EXPECT_EQ(ObjectAt(0).active, 0);
            EXPECT_EQ(TargetAt(0).active, 0);
            EXPECT_EQ(LiveSprites(picked), 0);
            ASSERT_EQ(LiveSprites(placed), 1);
            // The placed picture snaps to the target's own position: for the first case it starts
            // at 100.1, not at the 150 where it was dropped.
            const level_manager_test::Rect r = SpriteRect(placed, TargetAt(0).spriteId);
            EXPECT_FLOAT_EQ(r.x0, c.x);
            EXPECT_FLOAT_EQ(r.x1, c.x + 256.0f);
            EXPECT_EQ(Starts(match_test::kSuccessFrames), successes + 1);
            EXPECT_EQ(scene->GetSuccessSounds().GetTurn(), 1);
            EXPECT_EQ(LiveSprites(SceneLayer("ObjectMatchAnimationLayer")), 1);
            // The only object matched and the outro is empty: the scene is done.
            EXPECT_TRUE(scene->completed);
        } else {
            EXPECT_EQ(scene->GetMatchedCount(), 0);
            // A single wrong drop leaves the object in the hand, so the player can try elsewhere
            // without picking it up again.
            EXPECT_EQ(scene->GetHeldIndex(), 0);
            EXPECT_EQ(scene->GetWrongDropCount(), 1);
            EXPECT_EQ(scene->GetWrongSounds().GetTurn(), 1);
            EXPECT_EQ(LiveSprites(placed), 0);
            EXPECT_EQ(LiveSprites(SceneLayer("WrongClickAnimationLayer")), 1);
            EXPECT_FALSE(scene->completed);
        }
    }
}

TEST_F(LevelMatchInputTest, AFilledTargetRefusesAndOfTwoFreeTargetsTheFirstWins)
{
    // The dropped corner at (150, 150) is 10 away from both near targets in each direction, so
    // distance can't decide and list order does. The two objects lie exactly on each other; each
    // pick takes the first one still active.
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300), Object("bell", "Bell", 300, 300)},
                   {Target("bell", 160, 140), Target("bell", 140, 160), Target("bell", 500, 20)}),
              nullptr);
    Carry(400, 400, 150, 150);
    EXPECT_EQ(TargetAt(0).active, 0);
    EXPECT_EQ(TargetAt(1).active, 1);
    Carry(400, 400, 150, 150);
    EXPECT_EQ(TargetAt(1).active, 0);
    EXPECT_EQ(scene->GetMatchedCount(), 2);
    // Both near targets are filled now; the third is far away.
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300), Object("bell", "Bell", 300, 300)},
                   {Target("bell", 160, 140), Target("bell", 500, 20)}),
              nullptr);
    Carry(400, 400, 150, 150);
    // The near target was filled by the first object, so this drop finds no free one within reach
    // and counts as wrong.
    Carry(400, 400, 150, 150);
    EXPECT_EQ(scene->GetMatchedCount(), 1);
    EXPECT_EQ(scene->GetWrongDropCount(), 1);
    // Index 1 is still held: one wrong drop does not send it home.
    EXPECT_EQ(scene->GetHeldIndex(), 1);
}

TEST_F(LevelMatchInputTest, TheThirdWrongDropInARowPutsTheObjectBackAtItsOwnSize)
{
    // The bell is 120 wide, unlike the 256 of the others, so that its own size and its carried
    // size can be told apart.
    ASSERT_NE(Make("Chapel",
                   {Object("bell", "Bell", 300, 300, 0.1f, 0.1f, 120.0f),
                    Object("cup", "Cup", 40, 300)},
                   {Target("bell", 150, 150), Target("cup", 500, 20)}),
              nullptr);
    Layer* raw = SceneLayer("LevelObjectRawLayer");
    Press(350, 350);
    ASSERT_EQ(scene->GetHeldIndex(), 0);
    // Puts the corner at (472, 272), over 300 from the bell's target. The cup's target would
    // refuse the bell by name in any case.
    Point(600, 400);
    scene->Update(1.0f);
    // The pointer stays where it is, so each press is another wrong drop of the same held object.
    for (int drop = 1; drop <= 2; ++drop) {
        scene->OnLeftButton(game->GetMouse(), 1);
        EXPECT_EQ(scene->GetWrongDropCount(), drop);
        EXPECT_EQ(scene->GetHeldIndex(), 0);
    }
    // The third one in a row sends the object home and starts the count again at 0, so the next
    // pick has its full number of tries.
    scene->OnLeftButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(scene->GetWrongDropCount(), 0);
    EXPECT_EQ(scene->GetWrongSounds().GetTurn(), 0);
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectPickedLayer")), 0);
    const level_manager_test::Rect home = SpriteRect(raw, ObjectAt(0).spriteId);
    EXPECT_FLOAT_EQ(home.x0, 300.0f);
    EXPECT_FLOAT_EQ(home.y0, 300.0f);
    // 300 + 120: back on the raw layer the sprite has its own width again, not the 256 it was
    // carried with.
    EXPECT_FLOAT_EQ(home.x1, 420.0f);

    // A match clears the count too.
    Press(350, 350);
    Point(600, 400);
    scene->Update(1.0f);
    scene->OnLeftButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetWrongDropCount(), 1);
    // This also shows the carried size: 278 - 128 = 150 lies on the target, while centring a
    // picture of 120 would put the corner at 218, which is 68 off and too far to match.
    Point(278, 278);
    scene->Update(1.0f);
    scene->OnLeftButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetMatchedCount(), 1);
    EXPECT_EQ(scene->GetWrongDropCount(), 0);
}

// The end counts the objects read, not the twelve that are sure to take part.
TEST_F(LevelMatchInputTest, TheEndNeedsEveryObjectReadMatched)
{
    for (const bool lastTakesPart : {true, false}) {
        SCOPED_TRACE(lastTakesPart);
        // All thirteen share one place and one name, so the same Carry can be repeated: each pick
        // takes the next active object and each drop fills the next free target.
        std::vector<LevelObject> objects(13, Object("o", "Thing", 300, 300));
        std::vector<LevelObject> targets(13, Target("o", 150, 150));
        // For the thirteenth object the flag in the file decides whether it takes part; the loop
        // runs it both ways.
        objects[12].active = lastTakesPart ? 1 : 0;
        targets[12].active = 1;
        ASSERT_NE(Make("Chapel", objects, targets), nullptr);
        for (int i = 0; i < 12; ++i) {
            Carry(400, 400, 150, 150);
        }
        ASSERT_EQ(scene->GetMatchedCount(), 12);
        // Twelve of thirteen are matched, so the scene goes on, whether or not the last object can
        // still be picked.
        EXPECT_FALSE(scene->completed);
        if (lastTakesPart) {
            Carry(400, 400, 150, 150);
            // The thirteenth match brings the count up to the number of objects read.
            EXPECT_TRUE(scene->completed);
        } else {
            // Nothing is left to pick: only the key or the menu leave this scene.
            Press(400, 400);
            EXPECT_EQ(scene->GetHeldIndex(), -1);
            EXPECT_FALSE(scene->completed);
        }
    }
}

// An object carried to the screen's right and bottom edges reaches past the scene's picture;
// nothing of the scene shows past its 800 x 600 area.
TEST_F(LevelMatchInputTest, ACarriedObjectShowsNothingPastTheScenesArea)
{
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target("bell", 500, 20)}),
              nullptr);
    Press(400, 400);
    ASSERT_EQ(scene->GetHeldIndex(), 0);
    // Corners come to (872, 300 - 128), (272, 612) and (882, 622): past the right edge, past the
    // bottom edge, and past both.
    for (const auto& [x, y] : {std::pair<int, int>{1000, 300}, {400, 740}, {1010, 750}}) {
        Point(x, y);
        scene->Update(1.0f);
        // Guards the test itself: if the object stayed inside the area, the check on the draws
        // would pass without proving anything.
        ASSERT_TRUE(ObjectAt(0).x + ObjectAt(0).width > 800.0f ||
                    ObjectAt(0).y + ObjectAt(0).height > 600.0f);
        // Moving the pointer has already drawn frames; clearing them leaves just the draws of the
        // one step that follows.
        harness->graphics.ClearRecords();
        harness->Step();
        ASSERT_FALSE(harness->graphics.draws.empty());
        // The result names the scene's layers that drew outside the area, so a failure tells which
        // layer was not clipped.
        EXPECT_EQ(LayersDrawnOutside(game->GetRenderer(), harness->graphics.draws, "Chapel", 0, 0,
                                     800, 600),
                  std::vector<std::string>{})
            << x << "," << y;
    }
}

TEST_F(LevelMatchInputTest, ARightPressPutsBackOnlyWithoutAWindow)
{
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target("bell", 500, 20)}),
              nullptr);
    // With nothing held, a right press must change nothing: the bell's sprite stays on the raw
    // layer.
    scene->OnRightButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectRawLayer")), 1);

    Press(400, 400);
    ASSERT_EQ(scene->GetHeldIndex(), 0);
    scene->ShowPopup("A word");
    ASSERT_TRUE(scene->IsDialogOpen());
    // The open window takes precedence, so the object stays in the hand until the popup is closed.
    scene->OnRightButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetHeldIndex(), 0);
    // While a window is open the carried picture still follows the pointer.
    Point(500, 300);
    scene->Update(1.0f);
    // 500 - 128 = 372 and 300 - 128 = 172: Update moves the held picture even though presses are
    // blocked.
    EXPECT_FLOAT_EQ(ObjectAt(0).x, 372.0f);
    EXPECT_FLOAT_EQ(ObjectAt(0).y, 172.0f);
    // Left presses beside the window's button reach nothing.
    scene->OnLeftButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetWrongDropCount(), 0);

    scene->ClosePopup();
    // The second argument is 0 for a release, which puts nothing back; the press after it does.
    scene->OnRightButton(game->GetMouse(), 0);
    EXPECT_EQ(scene->GetHeldIndex(), 0);
    scene->OnRightButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_FLOAT_EQ(ObjectAt(0).x, 300.0f);
}

TEST_F(LevelMatchInputTest, PicksNeedTheInsideOfAnActiveObjectOverAnOpaqueTexel)
{
    // The first object is cut from the picture's transparent left edge at its left 20 pixels.
    ASSERT_NE(Make("Chapel",
                   {Object("edge", "Edge", 300, 300, 0.0f, 0.1f), Object("bell", "Bell", 300, 300)},
                   {Target("edge", 500, 20), Target("bell", 500, 20)}),
              nullptr);
    // Each miss adds one animation, so this count tells a wrong click from a press or release that
    // was ignored.
    const int32_t animations = scene->GetAnimationCount();
    // A release picks nothing and gives no feedback.
    Point(350, 350);
    scene->OnLeftButton(game->GetMouse(), 0);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(scene->GetAnimationCount(), animations);
    // On the corner itself: outside both.
    Press(300, 300);
    // The edges are not part of an object: a press at exactly x = 300, y = 300 misses both and
    // counts as a wrong click.
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(scene->GetAnimationCount(), animations + 1);
    EXPECT_EQ(scene->GetWrongSounds().GetTurn(), 1);
    // Over the first object's transparent texel the second, beneath, is taken.
    EXPECT_FALSE(game->GetSoundManager()->IsPlaying(scene->GetPickSound()));
    // Ten of the 256 pixels across 0.2 of an 800-wide picture is about column 6, one of the 20
    // transparent ones. The second object starts at u 0.1, so its texel there is near column 86
    // and opaque.
    Press(310, 350);
    EXPECT_EQ(scene->GetHeldIndex(), 1);
    // The home position is kept apart from the object's x and y, which follow the pointer during
    // the carry.
    EXPECT_FLOAT_EQ(scene->GetHeldHomeX(), 300.0f);
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(scene->GetPickSound()));
}

TEST_F(LevelMatchInputTest, TheKeyOneEndsTheSceneEvenWithAWindowOpenAndAnObjectHeld)
{
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target("bell", 500, 20)}),
              nullptr);
    Press(400, 400);
    scene->ShowPopup("A word");
    // Another key's press and the right key's release come first, to show that both the code and
    // the pressed state matter.
    scene->OnKey(kKeyTwo, 1);
    scene->OnKey(kKeyOne, 0);
    EXPECT_FALSE(scene->completed);
    scene->OnKey(kKeyOne, 1);
    EXPECT_TRUE(scene->completed);
    // The chapter ends with it.
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
}

TEST_F(LevelMatchInputTest, TheAnimationListIsBoundedAndMakesRoomFromFinishedOneShots)
{
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target("bell", 500, 20)}),
              nullptr);
    // (700, 100) is clear of the bell, which spans 300 to 556, so each call is a miss and adds one
    // animation. No Update runs in the loop, so none of them can finish and free its place.
    while (scene->GetAnimationCount() < static_cast<int32_t>(LevelMatch::kMaxAnimations)) {
        scene->PickObject(700, 100);
    }
    // With the list full, a further miss adds nothing and the count stays at its limit.
    scene->PickObject(700, 100);
    EXPECT_EQ(scene->GetAnimationCount(), static_cast<int32_t>(LevelMatch::kMaxAnimations));
    // Once they have played out, the next click finds room.
    for (int i = 0; i < 100; ++i) {
        scene->Update(1.0f);
    }
    scene->PickObject(700, 100);
    // The count is 1, not the limit plus one: all the finished animations have gone and just the
    // new one is left.
    EXPECT_EQ(scene->GetAnimationCount(), 1);
}

// The maid's room: only the curtain can be picked until it is in place.
TEST_F(LevelMatchInputTest, TheMaidsRoomTutorialTakesOnlyTheCurtainUntilItIsPlaced)
{
    // The order matters for the indices used below: key 0, curtain 1, jewelry box 2. The intro
    // text is needed as well, since the first help page appears when the intro is closed.
    ASSERT_NE(Make("Level02",
                   {Object("key", "Key", 40, 300), Object("curtain", "Curtain", 300, 300),
                    Object("jbox", "Jewelry Box", 540, 300)},
                   {Target("key", 500, 20), Target("curtain", 150, 150), Target("jbox", 20, 20)},
                   "Welcome"),
              nullptr);
    EXPECT_TRUE(scene->IsTutorialActive());
    ASSERT_NE(SceneLayer("FirstTimeHelpLayer"), nullptr);
    ASSERT_NE(SceneLayer("MinhaRoomCurtainLayer"), nullptr);
    EXPECT_EQ(SceneLayer("MinhaRoomCurtainLayer")->GetDepth(), 400);
    EXPECT_TRUE(scene->IsCurtainOn());
    // The first help page comes with the intro's Close and fades in.
    EXPECT_EQ(scene->GetHelpSprite(), -1);
    scene->CloseIntro();
    ASSERT_GE(scene->GetHelpSprite(), 0);
    Layer* help = SceneLayer("FirstTimeHelpLayer");
    EXPECT_FLOAT_EQ(SpriteRect(help, scene->GetHelpSprite()).y0, 20.0f);
    for (int i = 0; i < 10; ++i) {
        scene->Update(1.0f);
    }
    // Ten ticks give 0.2, so the page gains 0.02 of alpha per tick.
    EXPECT_NEAR(scene->GetHelpAlpha(), 0.2f, 1e-5f);

    // Hint and menu open nothing.
    scene->ShowHint();
    scene->ShowPauseMenu();
    EXPECT_FALSE(scene->IsDialogOpen());
    // The key is refused with the wrong-click feedback; the page fades in again.
    const int32_t animations = scene->GetAnimationCount();
    Press(140, 400);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(scene->GetAnimationCount(), animations + 1);
    // Exactly 0 can be expected because no Update runs between the refused press and this line.
    EXPECT_EQ(scene->GetHelpAlpha(), 0.0f);
    // The curtain is taken and the second page shows.
    const int32_t firstPage = scene->GetHelpSprite();
    Press(400, 400);
    EXPECT_EQ(scene->GetHeldIndex(), 1);
    EXPECT_NE(scene->GetHelpSprite(), firstPage);
    // The two pages are told apart by their top edge: 20 for the first, 150 for the second.
    EXPECT_FLOAT_EQ(SpriteRect(help, scene->GetHelpSprite()).y0, 150.0f);
    // A wrong drop is not counted.
    Point(600, 400);
    scene->Update(1.0f);
    scene->OnLeftButton(game->GetMouse(), 1);
    // During the tutorial the count stays at 0, so wrong drops don't add up towards sending the
    // curtain home.
    EXPECT_EQ(scene->GetWrongDropCount(), 0);
    EXPECT_EQ(scene->GetHeldIndex(), 1);
    // Its match ends the tutorial and the curtain fades out in about 100 ticks.
    Point(278, 278);
    scene->Update(1.0f);
    scene->OnLeftButton(game->GetMouse(), 1);
    EXPECT_EQ(scene->GetMatchedCount(), 1);
    EXPECT_FALSE(scene->IsTutorialActive());
    EXPECT_EQ(SceneLayer("FirstTimeHelpLayer"), nullptr);
    EXPECT_TRUE(scene->IsCurtainFading());
    int ticks = 0;
    // The limit of 200 keeps a curtain that never fades from hanging the test; the tick check then
    // fails instead.
    while (scene->IsCurtainOn() && ticks < 200) {
        scene->Update(1.0f);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 101, 1);
    EXPECT_EQ(SceneLayer("MinhaRoomCurtainLayer"), nullptr);

    // The jewelry box waits for the key: a message, the box back home, one wrong drop.
    Carry(640, 400, 20, 20);
    EXPECT_TRUE(scene->IsDialogOpen());
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    // The box goes home at its first refusal, without waiting for three wrong drops, yet the drop
    // is still counted.
    EXPECT_FLOAT_EQ(ObjectAt(2).x, 540.0f);
    EXPECT_EQ(scene->GetWrongDropCount(), 1);
    EXPECT_EQ(TargetAt(2).active, 1);
    scene->ClosePopup();
    scene->Update(1.0f);
    // With the key placed the box fits.
    Carry(140, 400, 500, 20);
    Carry(640, 400, 20, 20);
    EXPECT_EQ(scene->GetMatchedCount(), 3);
    EXPECT_TRUE(scene->completed);
}

TEST_F(LevelMatchInputTest, AMaidsRoomWithoutIntroShowsNoHelpButKeepsItsRules)
{
    // No intro text is given, so no intro window opens and there is no Close to bring up the first
    // help page.
    ASSERT_NE(Make("Level02",
                   {Object("key", "Key", 40, 300), Object("curtain", "Curtain", 300, 300)},
                   {Target("key", 500, 20), Target("curtain", 150, 150)}),
              nullptr);
    EXPECT_FALSE(scene->IsDialogOpen());
    EXPECT_TRUE(scene->IsTutorialActive());
    Press(140, 400);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    // -1 means that no page is shown; a refused pick does not create one either.
    EXPECT_EQ(scene->GetHelpSprite(), -1);
}

TEST_F(LevelMatchInputTest, TheMaidsRoomCatWakesOnAClickBesideTheObjects)
{
    // The cat belongs to the hardware renderer's extras, so the test first makes sure that it has
    // one.
    ASSERT_TRUE(game->GetRenderer()->IsHardware());
    ASSERT_NE(Make("Level02", {Object("curtain", "Curtain", 300, 300)},
                   {Target("curtain", 150, 150)}),
              nullptr);
    SpriteAnimation* cat = scene->GetHookAnimation();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(SceneLayer("LevelAnimation2")->GetDepth(), 390);
    // Music, the tea's smoke layer and the three sounds that come at random.
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(scene->GetMusicSound()));
    EXPECT_NE(SceneLayer("LevelAnimation1"), nullptr);
    EXPECT_EQ(scene->GetAnimationCount(), 4);
    // Lets the cat run on first; otherwise the frame 0 checked below could simply be the one it
    // began with.
    for (int i = 0; i < 1600; ++i) {
        scene->Update(1.0f);
    }
    const int32_t animations = scene->GetAnimationCount();
    Press(126, 486);
    EXPECT_EQ(cat->GetFrame(), 0);
    // The click is used up by the cat: no wrong-click animation is added and the wrong sounds
    // don't advance. x = 126 is still inside its area, 125 is not.
    EXPECT_EQ(scene->GetAnimationCount(), animations);
    EXPECT_EQ(scene->GetWrongSounds().GetTurn(), 0);
    // Just outside it, a wrong click.
    Press(125, 486);
    EXPECT_EQ(scene->GetAnimationCount(), animations + 1);
}

TEST_F(LevelMatchInputTest, TheMaidsRoomHooksSpeakAndAnimate)
{
    // The curtain must come first in the list: all three lie on the same spot, and the tutorial
    // would refuse either of the others.
    ASSERT_NE(Make("Level02",
                   {Object("curtain", "Curtain", 300, 300), Object("wall", "Picture", 300, 300),
                    Object("tea", "Tea", 300, 300)},
                   {Target("curtain", 150, 150), Target("wall", 150, 150),
                    Target("tea", 150, 150)}),
              nullptr);
    Carry(400, 400, 150, 150);
    Carry(400, 400, 150, 150);
    // The whole list is compared, so the curtain's match must have left no message of its own. The
    // message is no dialog, and the next pick works while it is there.
    EXPECT_EQ(Messages(), std::vector<std::string>{"The maid must have put this here"});
    const int32_t animations = scene->GetAnimationCount();
    Carry(400, 400, 150, 150);
    // The tea's steam loops; the match's own animation is a one-shot.
    EXPECT_EQ(scene->GetAnimationCount(), animations + 2);
}

TEST_F(LevelMatchSoftwareInputTest, TheCabinsHooksKeepTheirWordsWithoutTheirPictures)
{
    ASSERT_FALSE(game->GetRenderer()->IsHardware());
    // The three targets share one place; the names alone decide which of them takes a drop.
    ASSERT_NE(Make("Level12",
                   {Object("light", "Matches", 40, 300), Object("stand", "Candles", 300, 300),
                    Object("music", "Record", 540, 300)},
                   {Target("light", 150, 150), Target("stand", 150, 150),
                    Target("music", 150, 150)}),
              nullptr);
    // The two ids differ in software mode, -1 for the music and 0 for the gramophone, so one check
    // can't serve for both.
    EXPECT_EQ(scene->GetMusicSound(), -1);
    EXPECT_EQ(scene->GetGramophoneSound(), 0);
    EXPECT_EQ(SceneLayer("LevelAnimation1"), nullptr);
    // The matches wait for the candles.
    Carry(140, 400, 150, 150);
    // The matches lie on their target but are refused with a popup as long as the candles are not
    // placed.
    EXPECT_TRUE(scene->IsDialogOpen());
    EXPECT_EQ(scene->GetMatchedCount(), 0);
    EXPECT_EQ(scene->GetWrongDropCount(), 1);
    // The closed window's elements go at the next update.
    scene->ClosePopup();
    scene->Update(1.0f);
    Carry(400, 400, 150, 150);
    ASSERT_EQ(scene->GetObjects()[1].active, 0);
    // The same Carry as the refused one now succeeds, because the candles' match has cleared the
    // way.
    Carry(140, 400, 150, 150);
    EXPECT_EQ(scene->GetObjects()[0].active, 0);
    Carry(640, 400, 150, 150);
    // Exactly two messages, in the order of the matches and the record: placing the candles says
    // nothing.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Now that lightens things up, I hope the wind doesn't blow them off",
                  "I love this song, good that we brought it with us from Iquitos"}));
    EXPECT_TRUE(scene->completed);
}

TEST_F(LevelMatchInputTest, TheCabinsRecordPlaysTheGramophoneOverTheQuieterRiver)
{
    ASSERT_NE(Make("Level12", {Object("music", "Record", 300, 300)}, {Target("music", 150, 150)}),
              nullptr);
    SoundManager* sounds = game->GetSoundManager();
    ASSERT_GT(scene->GetMusicSound(), 0);
    EXPECT_TRUE(sounds->IsPlaying(scene->GetMusicSound()));
    // The gramophone waits for the record, so it must be silent before the drop for the check
    // after it to mean anything.
    EXPECT_FALSE(sounds->IsPlaying(scene->GetGramophoneSound()));
    EXPECT_EQ(SceneLayer("LevelBackgroundLayer")->GetDepth(), 100);
    ASSERT_NE(scene->GetHookAnimation(), nullptr);
    // 4009 is the length given to River.ogg in the fixture's sound table; the buffer is recognised
    // by that number of frames.
    const platform::HeadlessSound::Buffer* river = harness->sound.FindByFrames(4009);
    ASSERT_NE(river, nullptr);
    const float master = sounds->GetMasterVolume();
    // The group's percentage is scaled by the master volume and then turned into hundredths of a
    // decibel, the unit the buffer keeps. A group volume of 50 would give 0.5 * master before the
    // conversion.
    EXPECT_EQ(river->volume, Sound::VolumeToHundredthsDb(
                                 static_cast<float>(sounds->GetGroupVolume(1)) / 100.0f * master));
    Carry(400, 400, 150, 150);
    EXPECT_TRUE(sounds->IsPlaying(scene->GetGramophoneSound()));
    // The record brings the river to a fixed 80 percent, still scaled by the master volume, while
    // it goes on under the gramophone.
    EXPECT_EQ(harness->sound.FindByFrames(4009)->volume,
              Sound::VolumeToHundredthsDb(80 / 100.0f * master));
    EXPECT_NE(SceneLayer("LevelAnimation2"), nullptr);
}

TEST_F(LevelMatchInputTest, MessagesTakeTheNarrowWindowBelowSixHundredPixels)
{
    ASSERT_NE(Make("Chapel", {Object("bell", "Bell", 300, 300)}, {Target("bell", 500, 20)}),
              nullptr);
    FontLayer* font = scene->GetCanvas()->GetFontLayer();
    ASSERT_NE(font, nullptr);
    std::string narrow = "W";
    // Stops when one more letter would reach 600, so the two strings lie on either side of the
    // limit, whatever the font's letter widths are.
    while (font->GetTextWidth((narrow + "W").c_str()) < 600) {
        narrow += "W";
    }
    const std::string wide = narrow + "W";
    ASSERT_GE(font->GetTextWidth(wide.c_str()), 600);
    // An empty text opens no window at all, which also leaves the way free for the next call.
    scene->ShowPopup("");
    EXPECT_FALSE(scene->IsDialogOpen());
    scene->ShowPopup(narrow.c_str());
    // The window's left edge shows which one was used: 232 for the narrow, 97 for the wide.
    EXPECT_FLOAT_EQ(WindowRect().x0, 232.0f);
    // No second window while one is open.
    const int32_t window = scene->GetDialog().window;
    scene->ShowPopup(wide.c_str());
    // The id is unchanged, so the second text was dropped and not kept for later.
    EXPECT_EQ(scene->GetDialog().window, window);
    scene->ClosePopup();
    EXPECT_FALSE(scene->IsDialogOpen());
    // The wide text opens its window straight after the close, with no Update in between.
    scene->ShowPopup(wide.c_str());
    EXPECT_FLOAT_EQ(WindowRect().x0, 97.0f);
}

}  // namespace
