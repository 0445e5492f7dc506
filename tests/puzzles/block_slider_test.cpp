/*
 * Drives the strip puzzle as the current level of a one-level chapter and checks dragging, the
 * distance meter and the ways to complete it. The helpers place the pointer, step the harness and
 * then call the level's own button handler or Update, so each test decides when a drag advances.
 * Strips move sideways only, and a release weighs how far all of them are from their targets. That
 * distance sets where the meter heads and whether the solved window opens. Sounds are found by
 * their frame counts.
 */
#include "puzzles/block_slider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/mouse.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/scenes/level_manager_fixture.h"

namespace {

using level_manager_test::LevelManagerFixture;

// These lengths must differ from each other, as they are all that SoundOf has to tell the sounds
// apart.
constexpr uint32_t kPianoFrames = 4100;
constexpr uint32_t kWelldoneFrames = 4200;
constexpr uint32_t kScrollFrames = 4300;

// Seven strips of 800 x 50 lie below each other from y 100, so strip i has its middle line at 125
// + 50 * i: 125 for the first, 425 for the last.
class BlockSliderTest : public LevelManagerFixture {
protected:
    void WriteExtraFiles() override
    {
        for (const char* picture :
             {"Background.png", "Foreground.png", "Indicator.png", "Meter.png"}) {
            WritePicture(std::string("data/gfx/puzzles/Scepter/") + picture, 16, 16);
        }
        // 350 pixels of height make seven strips of 50. Leaving the picture out gives a puzzle
        // without strips.
        if (withStrips) {
            WritePicture("data/gfx/puzzles/Scepter/Sliders.png", 800, 350);
        }
        WriteSound("data/sfx/Ambient/MediumPiano.ogg", kPianoFrames);
        WriteSound("data/sfx/Common/Welldone.ogg", kWelldoneFrames);
        WriteSound("data/sfx/Common/Scroll.ogg", kScrollFrames);
        WriteText("data/Chapters/ControlRoom.chp",
                  "ControlRoom DUMMY BLOCKSLIDER\n./data/levels/Scepter.lvl\n");
    }

    void SetUp() override
    {
        // The base comes first, then the chapter; the assert stops a test before it would use a
        // null puzzle.
        LevelManagerFixture::SetUp();
        LoadAndRun("./data/Chapters/ControlRoom.chp");
        ASSERT_NE(Puzzle(), nullptr);
    }

    void WritePicture(const std::string& rel, int w, int h)
    {
        // The width is widened before multiplying, so the pixel count is computed as size_t. Every
        // pixel is opaque white.
        ASSERT_TRUE(tools::WriteAsset(
            data / rel, tools::EncodePng(w, h, std::vector<uint32_t>(size_t(w) * h, ~0u))));
    }

    // Looked up on each call, so it follows the current level; null when that is not a
    // BlockSlider.
    BlockSlider* Puzzle() { return dynamic_cast<BlockSlider*>(manager->GetCurrentLevel()); }

    void PointAt(int x, int y)
    {
        // The step after the move lets the mouse take the new position before the puzzle reads it.
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        harness->Step();
    }

    void Button(int x, int y, int pressed)
    {
        PointAt(x, y);
        // Calls the handler directly: 1 is a press, 0 a release. The puzzle's Update is not called
        // here, so the release does not itself carry a strip along.
        Puzzle()->OnLeftButton(game->GetMouse(), pressed);
    }

    // The pointer goes there and the puzzle takes one step.
    void DragTo(int x, int y)
    {
        PointAt(x, y);
        // A held strip follows the pointer in Update, so moving the pointer alone would not be
        // enough.
        Puzzle()->Update(1.0f);
    }

    // Grabs strip i in its middle, moves it by dx and lets go.
    void SlideStrip(int i, int dx)
    {
        // x 400 lies on the strip wherever it stands: at -250 it covers up to 550, at 250 it
        // starts there. The move is relative, so repeated calls add up until a limit of 250 either
        // way stops them.
        Button(400, 125 + 50 * i, 1);
        DragTo(400 + dx, 125 + 50 * i);
        Button(400 + dx, 125 + 50 * i, 0);
    }

    int32_t StripX(int i) { return Puzzle()->GetStrips().Get(i)->x; }

    const platform::HeadlessSound::Buffer* SoundOf(uint32_t frames)
    {
        // Scans the low handles and returns the first live buffer of that length. Null means not
        // loaded or already deleted, which several tests rely on.
        for (platform::SoundHandle handle = 1; handle < 256; ++handle) {
            const platform::HeadlessSound::Buffer* b = harness->sound.Find(handle);
            if (b && b->frames == frames) {
                return b;
            }
        }
        return nullptr;
    }

    Layer* PuzzleLayer(const char* name)
    {
        return game->GetRenderer()->FindLayer("BLOCKSLIDER", name);
    }

    bool withStrips = true;
};

TEST_F(BlockSliderTest, ShowsItsLayersStripsAndMeterFromConstruction)
{
    struct Row {
        const char* layer;
        int32_t depth;
        int32_t sprites;
    };
    // The depths rise by one from background to meter, so the strips lie between background and
    // foreground.
    for (Row row : {Row{"SliderBackground", 1497, 1}, Row{"Sliders", 1498, 7},
                    Row{"SliderForeground", 1499, 1}, Row{"SliderIndicator", 1500, 1},
                    Row{"SliderMeter", 1501, 1}}) {
        Layer* layer = PuzzleLayer(row.layer);
        ASSERT_NE(layer, nullptr) << row.layer;
        EXPECT_EQ(layer->GetDepth(), row.depth) << row.layer;
        EXPECT_TRUE(layer->IsVisible()) << row.layer;
        EXPECT_EQ(LiveSprites(layer), row.sprites) << row.layer;
    }
    const level_manager_test::Rect indicator =
        SpriteRect(PuzzleLayer("SliderIndicator"), Puzzle()->GetIndicatorSprite());
    EXPECT_FLOAT_EQ(indicator.x0, 270.0f);
    EXPECT_FLOAT_EQ(indicator.y0, 530.0f);
    EXPECT_FLOAT_EQ(indicator.x1, 288.0f);
    EXPECT_FLOAT_EQ(indicator.y1, 566.0f);
    for (int i = 0; i < BlockSlider::kStripCount; ++i) {
        const RectDrag::Piece* strip = Puzzle()->GetStrips().Get(i);
        const level_manager_test::Rect r = SpriteRect(PuzzleLayer("Sliders"), strip->sprite);
        EXPECT_FLOAT_EQ(r.x0, 0.0f) << i;
        EXPECT_FLOAT_EQ(r.y0, 100.0f + 50.0f * i) << i;
        EXPECT_FLOAT_EQ(r.x1, 800.0f) << i;
        EXPECT_FLOAT_EQ(r.y1, 150.0f + 50.0f * i) << i;
    }
    ASSERT_TRUE(game->GetRenderer()->IsHardware());
    EXPECT_NE(Puzzle()->GetPianoSound(), -1);
    ASSERT_NE(SoundOf(kPianoFrames), nullptr);
    EXPECT_TRUE(SoundOf(kPianoFrames)->looping);
    // The targets lie where the picture's bands meet, all far from the start.
    EXPECT_GT(Puzzle()->Distance(), 800);
}

TEST_F(BlockSliderTest, APressOnAStripsEdgeGrabsNothing)
{
    struct Case {
        int x;
        int y;
        bool grabbed;
    };
    // The border itself belongs to no strip: y 150, between the first two, grabs nothing and 151
    // grabs the second. The last strip spans 400 to 450, so 449 is its last row that grabs.
    for (const Case& c : {Case{0, 125, false}, Case{1, 125, true}, Case{400, 150, false},
                          Case{400, 151, true}, Case{400, 100, false}, Case{400, 449, true},
                          Case{400, 450, false}}) {
        Button(c.x, c.y, 1);
        EXPECT_EQ(Puzzle()->GetStrips().GetDragged() >= 0, c.grabbed) << c.x << "," << c.y;
        Button(c.x, c.y, 0);
        EXPECT_EQ(Puzzle()->GetStrips().GetDragged(), -1);
    }
}

TEST_F(BlockSliderTest, ADraggedStripStopsAtItsLimitsAndComesBackAtOnce)
{
    Button(400, 175, 1);
    struct Step {
        int px;
        int32_t x;
    };
    // Movement counts from the last pointer position, not from the grab. At 10 the strip waits at
    // -250; going to 30 moves it 20 back at once, to -230. Measured from the grab at 400 it would
    // still be stuck at the limit.
    for (const Step& s : {Step{300, -100}, Step{100, -250}, Step{10, -250}, Step{30, -230},
                          Step{700, 250}, Step{1000, 250}, Step{990, 240}}) {
        DragTo(s.px, 200);
        EXPECT_EQ(StripX(1), s.x) << s.px;
        EXPECT_FLOAT_EQ(SpriteRect(PuzzleLayer("Sliders"), Puzzle()->GetStrips().Get(1)->sprite).x0,
                        static_cast<float>(s.x));
    }
    // The pointer went from 175 to 200, yet the strip kept its row.
    EXPECT_EQ(Puzzle()->GetStrips().Get(1)->y, 150);
    Button(990, 200, 0);
    DragTo(400, 200);
    // After the release the pointer moves on by 590 pixels without taking the strip along.
    EXPECT_EQ(StripX(1), 240);
}

// Strips dragged to both ends of their bounds reach 250 pixels past the frame; nothing of
// the game shows past its 800 x 600 area.
TEST_F(BlockSliderTest, StripsAtTheEndsOfTheirBoundsShowNothingPastTheArea)
{
    SlideStrip(4, 300);
    SlideStrip(5, -300);
    ASSERT_EQ(StripX(4), 250);
    ASSERT_EQ(StripX(5), -250);
    // This strip is still held while the frame is drawn, so a strip under drag is covered as well
    // as two that were let go.
    Button(400, 125 + 50 * 6, 1);
    DragTo(1000, 125 + 50 * 6);
    ASSERT_EQ(StripX(6), 250);
    // Clears what was drawn before, leaving only the next step's draws to check.
    harness->graphics.ClearRecords();
    harness->Step();
    // With no draws at all the check below would pass without testing anything.
    ASSERT_FALSE(harness->graphics.draws.empty());
    EXPECT_EQ(LayersDrawnOutside(game->GetRenderer(), harness->graphics.draws, "BLOCKSLIDER", 0,
                                 0, 800, 600),
              std::vector<std::string>{});
}

TEST_F(BlockSliderTest, LeavingLetsGoOfTheDraggedStrip)
{
    Button(400, 175, 1);
    DragTo(450, 175);
    ASSERT_EQ(StripX(1), 50);
    // A release lost on the way out must not leave the strip stuck to the pointer.
    Puzzle()->OnLeave();
    // Were the strip still held, it would go another 150 to the right, to 200.
    DragTo(600, 175);
    EXPECT_EQ(StripX(1), 50);
    EXPECT_EQ(Puzzle()->GetStrips().GetDragged(), -1);
}

TEST_F(BlockSliderTest, TheMeterHeadsForTheDistanceAndCreepsWithTheScrollSound)
{
    struct Case {
        int32_t distance;
        float target;
    };
    // The target is 222 * (1 - distance / 800), and 0 from 800 on. For 19 that is 222 * 781 / 800
    // = 216.7275.
    for (const Case& c : {Case{0, 222.0f}, Case{400, 111.0f}, Case{800, 0.0f}, Case{801, 0.0f},
                          Case{5000, 0.0f}, Case{19, 216.7275f}}) {
        EXPECT_NEAR(BlockSlider::MeterTargetFor(c.distance), c.target, 1e-3) << c.distance;
    }

    const int32_t before = Puzzle()->Distance();
    SlideStrip(2, puzzle_solutions::kBlockSliderTargetX[2]);
    SlideStrip(5, puzzle_solutions::kBlockSliderTargetX[5]);
    const int32_t after = Puzzle()->Distance();
    ASSERT_LT(after, before);
    // Beyond 800 the target would stay 0 and the meter would have nowhere to go in the rest of the
    // test.
    ASSERT_LE(after, 800);
    EXPECT_FLOAT_EQ(Puzzle()->GetMeterTarget(), BlockSlider::MeterTargetFor(after));
    // 0.05 a call whatever the time step, with the scroll sound looping on the way.
    const float start = Puzzle()->GetMeterValue();
    for (int i = 0; i < 20; ++i) {
        // A time step of 3 on purpose: twenty calls still add 20 * 0.05 = 1, so speed depends on
        // calls, not on time.
        Puzzle()->Update(3.0f);
    }
    EXPECT_NEAR(Puzzle()->GetMeterValue() - start, 1.0f, 1e-3);
    ASSERT_NE(SoundOf(kScrollFrames), nullptr);
    EXPECT_TRUE(SoundOf(kScrollFrames)->playing);
    EXPECT_TRUE(SoundOf(kScrollFrames)->looping);
    // One start over all these calls: the loop is left running and not restarted on each step.
    EXPECT_EQ(SoundOf(kScrollFrames)->starts, 1);
    EXPECT_NEAR(SpriteRect(PuzzleLayer("SliderIndicator"), Puzzle()->GetIndicatorSprite()).x0,
                270.0f + Puzzle()->GetMeterValue(), 1e-3);
    const float walked = Puzzle()->GetMeterValue();
    int calls = 0;
    // The sound stops when the meter arrives, which ends the loop. The full 222 takes 4440 calls,
    // so the cap is only reached if it never stops.
    while (SoundOf(kScrollFrames)->playing && calls < 10000) {
        Puzzle()->Update(1.0f);
        ++calls;
    }
    EXPECT_NEAR(Puzzle()->GetMeterValue(), Puzzle()->GetMeterTarget(), 0.05f);
    EXPECT_NEAR(calls, (Puzzle()->GetMeterTarget() - walked) / 0.05f, 2.0f);
}

TEST_F(BlockSliderTest, TheReleaseThatMakesThePictureWholeOpensTheSolvedWindowOnce)
{
    for (int i = 0; i < BlockSlider::kStripCount; ++i) {
        // Checked before every slide, the last included, so six strips in place must not open the
        // window.
        EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen()) << "strip " << i;
        SlideStrip(i, puzzle_solutions::kBlockSliderTargetX[size_t(i)]);
    }
    EXPECT_EQ(Puzzle()->Distance(), 0);
    EXPECT_TRUE(Puzzle()->IsSolved());
    EXPECT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    ASSERT_NE(SoundOf(kWelldoneFrames), nullptr);
    EXPECT_EQ(SoundOf(kWelldoneFrames)->starts, 1);
    // Under the window a press grabs nothing.
    Button(400, 125, 1);
    EXPECT_EQ(Puzzle()->GetStrips().GetDragged(), -1);
    Button(400, 125, 0);

    BlockSlider::Buttons::OnSolvedCloseButton();
    EXPECT_TRUE(Puzzle()->completed);
    // Closing the window also deletes its sound.
    EXPECT_EQ(SoundOf(kWelldoneFrames), nullptr);
    // A later release close enough asks for nothing more.
    SlideStrip(0, 3);
    // Two releases, 3 pixels off and then exactly in place; a completed puzzle must not offer the
    // window again for either.
    SlideStrip(0, -3);
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
}

// The bound itself is still out of place; a pixel less is in.
TEST_F(BlockSliderTest, TheStripsCountAsInPlaceBelowTheBound)
{
    const int32_t bound = puzzle_solutions::kBlockSliderSolvedBelow;
    const int last = BlockSlider::kStripCount - 1;
    for (int i = 0; i < last; ++i) {
        SlideStrip(i, puzzle_solutions::kBlockSliderTargetX[size_t(i)]);
    }
    const int32_t target = puzzle_solutions::kBlockSliderTargetX[size_t(last)];
    // Picks the side on which the strip stays away from its right limit: a target at or above the
    // bound is missed to the left, a smaller one to the right.
    const int32_t off = target >= bound ? -bound : bound;
    SlideStrip(last, target + off);
    ASSERT_EQ(Puzzle()->Distance(), bound);
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    // One pixel back towards the target, whichever side was chosen, brings the distance to bound -
    // 1.
    SlideStrip(last, off > 0 ? -1 : 1);
    ASSERT_EQ(Puzzle()->Distance(), bound - 1);
    EXPECT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
}

TEST_F(BlockSliderTest, AReleaseOverTheMenuButtonAlsoWeighsTheStrips)
{
    // Releases with nothing dragged only weigh the strips.
    Puzzle()->OnLeftButton(nullptr, 0);
    // A release with nothing held gets by without a mouse.
    Puzzle()->OnLeftButton(nullptr, 0);
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    for (int i = 0; i + 1 < BlockSlider::kStripCount; ++i) {
        SlideStrip(i, puzzle_solutions::kBlockSliderTargetX[size_t(i)]);
    }
    // The last strip is dragged into place and let go over MENU: the window opens.
    const int last = BlockSlider::kStripCount - 1;
    // Pressed and not released, so the drag is still going on when the pointer reaches MENU.
    Button(400, 125 + 50 * last, 1);
    DragTo(400 + puzzle_solutions::kBlockSliderTargetX[size_t(last)], 125 + 50 * last);
    EXPECT_EQ(Puzzle()->Distance(), 0);
    Button(47, 47, 0);
    EXPECT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
}

TEST_F(BlockSliderTest, TheSkipCompletesAtOnceWithoutTheSolvedWindow)
{
    BlockSlider::Buttons::OnHintButton();
    ASSERT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    // The menu button must not put the pause menu over the offer or in its place; a single No then
    // leaves no dialog open.
    BlockSlider::Buttons::OnMenuButton();
    BlockSlider::Buttons::OnSkipNoButton();
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_FALSE(Puzzle()->completed);
    BlockSlider::Buttons::OnHintButton();
    BlockSlider::Buttons::OnSkipYesButton();
    EXPECT_TRUE(Puzzle()->completed);
    // The solved window was never shown, so its sound was never loaded.
    EXPECT_EQ(SoundOf(kWelldoneFrames), nullptr);
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
}

class BlockSliderWithoutStripsTest : public BlockSliderTest {
protected:
    // The constructor runs before SetUp, so the flag is set by the time the files are written.
    BlockSliderWithoutStripsTest() { withStrips = false; }
};

// With no strips there is no distance to any target, and that must not count as solved on a
// release. The skip is then the way to complete the puzzle.
TEST_F(BlockSliderWithoutStripsTest, AMissingStripPictureSolvesNothingButTheSkipStillWorks)
{
    EXPECT_EQ(Puzzle()->GetStrips().GetCount(), 0);
    Button(400, 125, 1);
    Button(400, 125, 0);
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_FALSE(Puzzle()->IsSolved());
    BlockSlider::Buttons::OnHintButton();
    BlockSlider::Buttons::OnSkipYesButton();
    EXPECT_TRUE(Puzzle()->completed);
}

}  // namespace
