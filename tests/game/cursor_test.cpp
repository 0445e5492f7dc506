/*
 * Runs the headless game on pictures and tones written to a temporary folder, and checks the
 * pointer's picture and the interface sounds. A test sets up the harness, starts the game, moves
 * the pointer or names a cursor state, steps frames, then reads the sprite corners back from the
 * layers. A state's name and arrow rotation change at once, but the cursor sprite is placed by the
 * next update, so a step must come before its corners are read. Sprites that should not show are
 * parked far to the left instead of being removed.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

// Files are written before each test body builds its harness, so a test can still remove a picture
// or choose another folder before the game loads anything.
class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Plain white is enough, because the tests read vertices and never the drawn pixels.
        std::vector<uint32_t> pixels(64 * 48, 0xFFFFFFFFu);
        for (const char* p : {"data/gfx/Common/Cursor.png", "data/gfx/Anim/ArrowLeft.png",
                              "data/gfx/Anim/ArrowForward.png", "data/gfx/Anim/Investigate.png"}) {
            ASSERT_TRUE(tools::WriteAsset(data / p, tools::EncodePng(64, 48, pixels)));
        }
        // The click and the highlight have lengths of their own, so their buffers can be told
        // apart.
        WriteSound("data/sfx/Common/ButtonClick.ogg", kClickFrames);
        WriteSound("data/sfx/Common/ButtonHighlight.ogg", kHighlightFrames);
    }

    // The two counts must differ, since BufferOf tells the buffers apart by frame count alone.
    static constexpr int kClickFrames = 2205;
    static constexpr int kHighlightFrames = 2206;

    void WriteSound(const char* rel, int frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(data / rel, static_cast<uint32_t>(frames)));
    }

    static const platform::HeadlessSound::Buffer* BufferOf(GameHarness& h, int frames)
    {
        return h.sound.FindByFrames(static_cast<uint32_t>(frames));
    }

    // The first vertex of the only sprite of a layer, without the half-pixel offset.
    static void Corner(Layer* layer, float* x, float* y)
    {
        // The layer must hold its sprite in slot 0. Vertex 0 is the sprite's first corner and
        // vertex 4, used further down, the opposite one.
        const SpriteVertex* v = layer->GetSpriteVertices(layer->GetSlot(0)->id);
        *x = v[0].x - 0.5f;
        *y = v[0].y - 0.5f;
    }

    // Both folders outlive the harness, which is a local of the test body and is destroyed before
    // the fixture.
    fixtures::TempDir data;
    fixtures::TempDir profiles;
};

// A 1024-wide client window: logical pixels are window pixels.
void StartAtScaleOne(GameHarness& h)
{
    h.window.workArea = {0, 0, 1030, 800};
    h.window.metrics = {3, 3, 23};
    // With no saved player the game starts full screen, so the desktop decides the scale: 768 /
    // 768 = 1 with no side offset, where 1920 x 1080 would give 1080 / 768 = 1.40625 and bars at
    // the sides.
    h.graphics.desktopWidth = 1024;
    h.graphics.desktopHeight = 768;
}

}  // namespace

TEST_F(CursorTest, FollowsThePointerAboveTheFadeLayer)
{
    GameHarness h(data.Path(), profiles.Path());
    // This has to come before Start, which sizes the window and the picture from these values.
    StartAtScaleOne(h);
    ASSERT_TRUE(h.Start());
    Layer* cursor = h.FindLayer("GAMEMAIN", "CursorLayer");
    ASSERT_NE(cursor, nullptr);
    // The fade layer stands at depth 5000 when its picture exists. This data folder has no such
    // picture, so the cursor's own depth is what gets checked.
    EXPECT_EQ(cursor->GetDepth(), 10000);
    for (const char* name : {"ArrowLeftLayer", "ArrowForwardLayer", "InvestigateAnimLayer"}) {
        ASSERT_NE(h.FindLayer("GAMEMAIN", name), nullptr) << name;
    }
    // Hidden while the logos show.
    EXPECT_STREQ(h.GetGame()->GetCursorState(), "HIDDEN");
    ASSERT_TRUE(h.SkipLogos());
    EXPECT_STREQ(h.GetGame()->GetCursorState(), "NORMAL");

    // Full screen at scale 1: the pointer is read one frame and drawn the next.
    h.MovePointer(300, 200);
    h.StepFrames(2);
    float x = 0, y = 0;
    Corner(cursor, &x, &y);
    EXPECT_FLOAT_EQ(x, 300.0f);
    EXPECT_FLOAT_EQ(y, 200.0f);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(CursorTest, TravelStatesShowTheirArrowInsteadOfTheCursor)
{
    GameHarness h(data.Path(), profiles.Path());
    StartAtScaleOne(h);
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    Layer* cursor = h.FindLayer("GAMEMAIN", "CursorLayer");
    Layer* turning = h.FindLayer("GAMEMAIN", "ArrowLeftLayer");
    h.MovePointer(300, 200);
    // This frame reads the pointer, so that the single step after the state change below already
    // draws at 300, 200.
    h.Step();

    struct Case {
        const char* keyword;
        float rotation;
    };
    // The order matters: "PICK" is no travel state and must leave the rotation of the case before
    // it. 7.07 is more than a full turn: 7.07 - 6.283 = 0.787 radians, about 45 degrees.
    for (Case c : {Case{"TRAVEL_WEST", 0.0f}, Case{"TRAVEL_EAST", 3.141f},
                   Case{"TRAVEL_NORTHWEST", 7.07f}, Case{"PICK", 7.07f}}) {
        game->SetCursorState(c.keyword);
        EXPECT_FLOAT_EQ(game->GetArrowRotation(), c.rotation) << c.keyword;
    }

    game->SetCursorState("TRAVEL_EAST");
    h.Step();
    float x = 0, y = 0;
    Corner(cursor, &x, &y);
    EXPECT_FLOAT_EQ(x, -1000.0f);  // parked: the arrow shows instead
    // The mean of two opposite corners is the centre whatever the rotation. With a half turn the
    // corners change places, 364 and 236 instead of 236 and 364, and the mean stays 300.
    const SpriteVertex* arrow = turning->GetSpriteVertices(turning->GetSlot(0)->id);
    // The 128-pixel frame is centred on the pointer, turned half a circle.
    EXPECT_NEAR((arrow[0].x + arrow[4].x) / 2 - 0.5f, 300.0f, 0.01f);
    EXPECT_NEAR((arrow[0].y + arrow[4].y) / 2 - 0.5f, 200.0f, 0.01f);

    // Back to normal: the arrow is parked at once, the cursor returns next update.
    game->SetCursorState("NORMAL");
    arrow = turning->GetSpriteVertices(turning->GetSlot(0)->id);
    // A turned 128-pixel square reaches about 90.5 pixels from its centre, so one centred at -1000
    // still lies wholly left of -900.
    EXPECT_LT(arrow[0].x, -900.0f);
    h.Step();
    Corner(cursor, &x, &y);
    EXPECT_FLOAT_EQ(x, 300.0f);

    // An unknown keyword keeps the cell and shows no animation.
    game->SetCursorState("INVESTIGATE");
    // The state before it had an animation in place of the cursor, so the cursor's return to 300
    // shows that the animation was given up.
    game->SetCursorState("NO_SUCH_STATE");
    h.Step();
    Corner(cursor, &x, &y);
    EXPECT_FLOAT_EQ(x, 300.0f);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(CursorTest, InterfaceSoundsPlayByCode)
{
    GameHarness h(data.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    Game* game = h.GetGame();
    SoundManager* sounds = game->GetSoundManager();
    ASSERT_NE(sounds, nullptr);
    // Only the click and the highlight exist in this data folder; the others failed to load.
    const int32_t click = game->GetUISound(1);
    const int32_t highlight = game->GetUISound(2);
    EXPECT_GE(click, 2);
    EXPECT_GT(highlight, click);
    for (int code = 3; code <= 5; ++code) {
        // An id of 0 stands for a sound that is not there.
        EXPECT_EQ(game->GetUISound(code), 0) << code;
    }
    // The effects group holds both; the highlight sounds at half volume, the click at the
    // group's.
    const platform::HeadlessSound::Buffer* clickBuffer = BufferOf(h, kClickFrames);
    const platform::HeadlessSound::Buffer* highlightBuffer = BufferOf(h, kHighlightFrames);
    ASSERT_NE(clickBuffer, nullptr);
    ASSERT_NE(highlightBuffer, nullptr);
    const float master = sounds->GetMasterVolume();
    // The group's volume is a percentage and the master volume a factor, hence the division by
    // 100.
    EXPECT_EQ(clickBuffer->volume,
              Sound::VolumeToHundredthsDb(sounds->GetGroupVolume(3) / 100.0f * master));
    // The half replaces the group's volume instead of multiplying it.
    EXPECT_EQ(highlightBuffer->volume, Sound::VolumeToHundredthsDb(0.5f * master));
    // With the group at 50 both sounds would be equally loud, and the two checks above could not
    // tell which rule was applied.
    EXPECT_NE(highlightBuffer->volume, clickBuffer->volume);

    // Codes 0 and 6 lie just outside the range 1 to 5 and must start nothing.
    game->PlayUISound(0);
    game->PlayUISound(6);
    EXPECT_FALSE(sounds->IsPlaying(click));
    EXPECT_FALSE(sounds->IsPlaying(highlight));
    game->PlayUISound(1);
    EXPECT_TRUE(sounds->IsPlaying(click));
    EXPECT_FALSE(sounds->IsPlaying(highlight));
    game->PlayUISound(2);
    EXPECT_TRUE(sounds->IsPlaying(highlight));
    EXPECT_FALSE(BufferOf(h, kHighlightFrames)->looping);
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(CursorTest, EachStateShowsItsCellAndItsAnimation)
{
    GameHarness h(data.Path(), profiles.Path());
    StartAtScaleOne(h);
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.SkipLogos());
    Game* game = h.GetGame();
    Layer* cursor = h.FindLayer("GAMEMAIN", "CursorLayer");
    ASSERT_NE(cursor, nullptr);
    // The values double as indexes into kAnimLayers, so both must keep the same order. kCursor has
    // an empty name there and the loop below starts after it.
    enum Shown { kCursor, kTurning, kForward, kInvestigate };
    const char* const kAnimLayers[] = {"", "ArrowLeftLayer", "ArrowForwardLayer",
                                       "InvestigateAnimLayer"};
    // The cells form a grid of 8 columns and 6 rows, each 1/8 wide and about 1/6 high.
    // "TRAVEL_EAST" is column 2 of row 1: u from 2 / 8 = 0.25 to 0.375, v from 0.1667 to 0.3334.
    const struct {
        const char* keyword;
        float u0, v0, u1, v1;
        Shown shown;
    } kStates[] = {
        {"NORMAL", 0.0f, 0.0f, 0.125f, 0.1667f, kCursor},
        {"DISABLED", 0.125f, 0.0f, 0.25f, 0.1667f, kCursor},
        {"HIDDEN", 0.875f, 0.8333f, 1.0f, 1.0f, kCursor},
        {"PICK", 0.125f, 0.3334f, 0.25f, 0.5f, kCursor},
        {"INVESTIGATE", 0.0f, 0.3334f, 0.125f, 0.5f, kInvestigate},
        {"TRAVEL_NORTH", 0.0f, 0.1667f, 0.125f, 0.3334f, kForward},
        {"TRAVEL_NORTHEAST", 0.125f, 0.1667f, 0.25f, 0.3334f, kTurning},
        {"TRAVEL_EAST", 0.25f, 0.1667f, 0.375f, 0.3334f, kTurning},
        {"TRAVEL_SOUTHEAST", 0.375f, 0.1667f, 0.5f, 0.3334f, kTurning},
        {"TRAVEL_SOUTH", 0.5f, 0.1667f, 0.625f, 0.3334f, kTurning},
        {"TRAVEL_SOUTHWEST", 0.625f, 0.1667f, 0.75f, 0.3334f, kTurning},
        {"TRAVEL_WEST", 0.75f, 0.1667f, 0.875f, 0.3334f, kTurning},
        {"TRAVEL_NORTHWEST", 0.875f, 0.1667f, 1.0f, 0.3334f, kTurning},
    };
    h.MovePointer(300, 200);
    h.Step();
    for (const auto& c : kStates) {
        SCOPED_TRACE(c.keyword);
        game->SetCursorState(c.keyword);
        h.Step();
        // The cell stays with the cursor sprite, parked or not.
        const SpriteVertex* v = cursor->GetSpriteVertices(cursor->GetSlot(0)->id);
        // The table holds fractions of the picture; the layer's scales turn them into texture
        // coordinates.
        EXPECT_NEAR(v[0].u, c.u0 * cursor->GetUScale(), 1e-5f);
        EXPECT_NEAR(v[0].v, c.v0 * cursor->GetVScale(), 1e-5f);
        EXPECT_NEAR(v[4].u, c.u1 * cursor->GetUScale(), 1e-5f);
        EXPECT_NEAR(v[4].v, c.v1 * cursor->GetVScale(), 1e-5f);
        float x = 0, y = 0;
        Corner(cursor, &x, &y);
        EXPECT_FLOAT_EQ(x, c.shown == kCursor ? 300.0f : -1000.0f);
        // Exactly the state's animation is centred on the pointer; the others are parked.
        for (int anim = kTurning; anim <= kInvestigate; ++anim) {
            // Checking the three layers for each state also catches an animation left over from
            // the state before, such as the investigate one when "TRAVEL_NORTH" follows.
            Layer* layer = h.FindLayer("GAMEMAIN", kAnimLayers[anim]);
            const SpriteVertex* a = layer->GetSpriteVertices(layer->GetSlot(0)->id);
            const float cx = (a[0].x + a[4].x) / 2 - 0.5f;
            if (anim == c.shown) {
                EXPECT_NEAR(cx, 300.0f, 0.01f) << kAnimLayers[anim];
            } else {
                EXPECT_LT(cx, -900.0f) << kAnimLayers[anim];
            }
        }
    }
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(CursorTest, MissingPicturesLeaveThePlainCursorOrNone)
{
    {
        // Without the forward arrow's picture, "TRAVEL_NORTH" shows its cell at the pointer;
        // the other arrows still stand in for the cursor.
        std::filesystem::remove(data / "data/gfx/Anim/ArrowForward.png");
        // The picture must be gone before Start loads the layers. The enclosing block ends this
        // harness before the second one is made.
        GameHarness h(data.Path(), profiles.Path());
        StartAtScaleOne(h);
        ASSERT_TRUE(h.Start());
        EXPECT_EQ(h.FindLayer("GAMEMAIN", "ArrowForwardLayer"), nullptr);
        Layer* cursor = h.FindLayer("GAMEMAIN", "CursorLayer");
        ASSERT_NE(cursor, nullptr);
        ASSERT_TRUE(h.SkipLogos());
        h.MovePointer(300, 200);
        h.GetGame()->SetCursorState("TRAVEL_NORTH");
        h.StepFrames(2);
        float x = 0, y = 0;
        Corner(cursor, &x, &y);
        EXPECT_FLOAT_EQ(x, 300.0f);
        EXPECT_FLOAT_EQ(y, 200.0f);
        const SpriteVertex* v = cursor->GetSpriteVertices(cursor->GetSlot(0)->id);
        // A v of 0.1667 is the row of travel cells, so the cursor shows the state's own cell and
        // has not fallen back to the normal one in row 0.
        EXPECT_NEAR(v[0].v, 0.1667f * cursor->GetVScale(), 1e-5f);
        // East uses the turning arrow, whose picture is still there, so the cursor is parked as
        // usual.
        h.GetGame()->SetCursorState("TRAVEL_EAST");
        h.Step();
        Corner(cursor, &x, &y);
        EXPECT_FLOAT_EQ(x, -1000.0f);
        EXPECT_EQ(h.Close(), 0);
    }

    // Without any picture there is no cursor at all, and the states still change.
    fixtures::TempDir empty;
    GameHarness h(empty.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    for (const char* name : {"CursorLayer", "ArrowLeftLayer", "ArrowForwardLayer",
                             "InvestigateAnimLayer"}) {
        EXPECT_EQ(h.FindLayer("GAMEMAIN", name), nullptr) << name;
    }
    // The state is kept apart from the layers, so it changes, and frames run, with nothing to draw
    // it on.
    h.GetGame()->SetCursorState("TRAVEL_NORTH");
    h.StepFrames(3);
    EXPECT_STREQ(h.GetGame()->GetCursorState(), "TRAVEL_NORTH");
    // The fade picture is missing here too, yet a transition is still accepted and noted.
    EXPECT_EQ(h.GetGame()->RequestTransition(), 0);
    EXPECT_TRUE(h.GetGame()->IsTransitionRequested());
    EXPECT_EQ(h.Close(), 0);
}
