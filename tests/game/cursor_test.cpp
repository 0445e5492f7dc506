#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "tests/harness/game_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"
#include "tools/sample_data/sounds_encoder.h"

namespace {

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint32_t> pixels(64 * 48, 0xFFFFFFFFu);
        for (const char* p : {"data/gfx/Common/Cursor.png", "data/gfx/Anim/ArrowLeft.png",
                              "data/gfx/Anim/ArrowForward.png", "data/gfx/Anim/Investigate.png"}) {
            ASSERT_TRUE(tools::WriteAsset(data / p, tools::EncodePng(64, 48, pixels)));
        }
        std::vector<uint8_t> ogg =
            sample_data::EncodeOgg(sample_data::SynthesiseTone({1, 22050, 2205}), 1, 22050);
        ASSERT_TRUE(tools::WriteAsset(data / "data/sfx/Common/ButtonClick.ogg", ogg));
    }

    // The first vertex of the only sprite of a layer, without the half-pixel offset.
    static void Corner(Layer* layer, float* x, float* y)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(layer->GetSlot(0)->id);
        *x = v[0].x - 0.5f;
        *y = v[0].y - 0.5f;
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
};

// A 1024-wide client window: logical pixels are window pixels.
void StartAtScaleOne(GameHarness& h)
{
    h.window.workArea = {0, 0, 1030, 800};
    h.window.metrics = {3, 3, 23};
    h.graphics.desktopWidth = 1024;
    h.graphics.desktopHeight = 768;
}

}  // namespace

TEST_F(CursorTest, FollowsThePointerAboveTheFadeLayer)
{
    GameHarness h(data.Path(), profiles.Path());
    StartAtScaleOne(h);
    ASSERT_TRUE(h.Start());
    Layer* cursor = h.FindLayer("GAMEMAIN", "CursorLayer");
    ASSERT_NE(cursor, nullptr);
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
    h.Step();

    struct Case {
        const char* keyword;
        float rotation;
    };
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
    const SpriteVertex* arrow = turning->GetSpriteVertices(turning->GetSlot(0)->id);
    // The 128-pixel frame is centred on the pointer, turned half a circle.
    EXPECT_NEAR((arrow[0].x + arrow[4].x) / 2 - 0.5f, 300.0f, 0.01f);
    EXPECT_NEAR((arrow[0].y + arrow[4].y) / 2 - 0.5f, 200.0f, 0.01f);

    // Back to normal: the arrow is parked at once, the cursor returns next update.
    game->SetCursorState("NORMAL");
    arrow = turning->GetSpriteVertices(turning->GetSlot(0)->id);
    EXPECT_LT(arrow[0].x, -900.0f);
    h.Step();
    Corner(cursor, &x, &y);
    EXPECT_FLOAT_EQ(x, 300.0f);

    // An unknown keyword keeps the cell and shows no animation.
    game->SetCursorState("INVESTIGATE");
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
    // Only the click exists in this data folder; the others failed to load.
    const int32_t click = game->GetUISound(1);
    EXPECT_GE(click, 2);
    for (int code = 2; code <= 5; ++code) {
        EXPECT_EQ(game->GetUISound(code), 0) << code;
    }
    game->PlayUISound(0);
    game->PlayUISound(6);
    EXPECT_FALSE(sounds->IsPlaying(click));
    game->PlayUISound(1);
    EXPECT_TRUE(sounds->IsPlaying(click));
    EXPECT_EQ(h.Close(), 0);
}

TEST_F(CursorTest, MissingPicturesLeaveThePlainCursorOrNone)
{
    fixtures::TempDir empty;
    GameHarness h(empty.Path(), profiles.Path());
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.FindLayer("GAMEMAIN", "CursorLayer"), nullptr);
    h.GetGame()->SetCursorState("TRAVEL_NORTH");
    h.StepFrames(3);
    EXPECT_EQ(h.GetGame()->RequestTransition(), 0);
    EXPECT_TRUE(h.GetGame()->IsTransitionRequested());
    EXPECT_EQ(h.Close(), 0);
}
