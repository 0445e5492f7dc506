/*
 * Drives layers through a headless renderer and checks their sprite tables, the vertices they
 * compute, and what reaches the recorded draw calls or the software back buffer. A test first
 * picks a display mode with Make or MakeSoftware, because that fixes the scale and offset built
 * into vertex positions, then adds layers and sprites, runs Frame and reads the outcome. Sprite
 * ids come from one counter shared between layers, so the expected ids depend on the order of the
 * adds. Frame also unlocks the vertex buffers, which matters to the tests that refuse a lock.
 */
#include "engine/layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/renderer_fixture.h"

namespace {

// Colours are packed as ARGB with alpha in the top byte, so 0xFF0000FF is opaque blue.
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kRed = 0xFFFF0000u;
// Opaque magenta is the colour key: a picture texel with exactly this value reads back with alpha
// 0.
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// A blank layer made the way the movie layer makes its own: texture created later, never
// declared ready here.
class BlankTestLayer : public Layer {
public:
    using Layer::Layer;
    void MakeTexture() { texture = CreateBlankTexture(64, 32); }
};

// Adds access to what was recorded at the device, so a test can compare it with the layer's own
// copy of the vertices.
class LayerTest : public HeadlessRendererFixture {
protected:
    // Six vertices of the layer's last recorded draw call.
    const SpriteVertex* DrawnSprite(size_t slot)
    {
        // Reads the last draw of the record whatever layer it belongs to, so a frame with at least
        // one draw must have been recorded, and the layer of interest must be drawn last. Slot 1
        // needs 12 vertices; with fewer the result is null. The pointer goes stale once the
        // records are cleared.
        const auto& v = graphics.draws.back().vertices;
        return v.size() >= (slot + 1) * 6 ? &v[slot * 6] : nullptr;
    }

    // Clears the records, draws a frame and finds the layer's draw by its texture. A layer that
    // issued no draw gives 0. The new records stay in place, so DrawnSprite can be used right
    // after it.
    int32_t DrawnTriangles(Layer* layer)
    {
        graphics.ClearRecords();
        Frame();
        for (const auto& d : graphics.draws) {
            if (d.texture == layer->GetTexture()) {
                return d.triangleCount;
            }
        }
        return 0;
    }
};

}  // namespace

TEST_F(LayerTest, SpriteIdsComeFromOneCounterAndAreNeverReused)
{
    Make(false, false);
    Layer* a = AddSolidLayer("G", "A");
    Layer* b = AddSolidLayer("G", "B");
    EXPECT_EQ(a->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(b->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 1);
    EXPECT_EQ(a->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 2);
    EXPECT_EQ(a->RemoveSprite(0), 0);
    EXPECT_EQ(a->RemoveSprite(0), -1);
    EXPECT_EQ(b->RemoveSprite(2), -1);  // another layer's sprite
    // Id 0 was removed, yet the counter goes on to 3 instead of handing it out again.
    EXPECT_EQ(a->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 3);
    // Sprites 2 and 3 still live on this layer, so the reset is refused, and the next id is 4 in
    // either case.
    EXPECT_EQ(a->ResetIfAllRemoved(), 0);
    EXPECT_EQ(b->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 4);
}

TEST_F(LayerTest, VertexArithmetic)
{
    graphics.desktopWidth = 1920;
    graphics.desktopHeight = 1080;
    Make(true, true);
    Layer* layer = AddSolidLayer("G", "L");
    // The 1080-line desktop gives scale 1080 / 768 = 1.40625, and the 1440-pixel-wide picture is
    // centred with an offset of (1920 - 1440) / 2 = 240. Left is therefore 100 x 1.40625 + 240 +
    // 0.5 = 381.125, and bottom is 150 x 1.40625 + 0.5 = 211.4375, the 0.5 being the half-pixel
    // offset.
    const int32_t id = layer->AddSprite(100, 100, 200, 150, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f);
    const SpriteVertex* v = layer->GetSpriteVertices(id);
    ASSERT_NE(v, nullptr);
    struct Expected {
        float x, y, u, v;
    };
    // Top-left, top-right, bottom-left, top-right, bottom-right, bottom-left.
    const Expected expected[6] = {
        {381.125f, 141.125f, 0.25f, 0.5f}, {521.75f, 141.125f, 0.75f, 0.5f},
        {381.125f, 211.4375f, 0.25f, 1.0f}, {521.75f, 141.125f, 0.75f, 0.5f},
        {521.75f, 211.4375f, 0.75f, 1.0f}, {381.125f, 211.4375f, 0.25f, 1.0f},
    };
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(v[k].x, expected[k].x) << k;
        EXPECT_FLOAT_EQ(v[k].y, expected[k].y) << k;
        EXPECT_FLOAT_EQ(v[k].u, expected[k].u) << k;
        EXPECT_FLOAT_EQ(v[k].v, expected[k].v) << k;
        EXPECT_EQ(v[k].z, 0.0f);
        EXPECT_EQ(v[k].rhw, 1.0f);
        EXPECT_EQ(v[k].color, 0xFFFFFFFFu);
    }
    // What reaches the device is what the layer keeps.
    graphics.ClearRecords();
    Frame();
    ASSERT_NE(DrawnSprite(0), nullptr);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(DrawnSprite(0)[k].x, v[k].x);
        EXPECT_EQ(DrawnSprite(0)[k].y, v[k].y);
        EXPECT_EQ(DrawnSprite(0)[k].u, v[k].u);
    }

    // Moving keeps the texture rectangle.
    ASSERT_EQ(layer->MoveSprite(id, 0, 0, 1024, 768, 0.0f), 0);
    // The vertices are read through the pointer fetched before the move, so this also relies on a
    // move rewriting them in place. The right edge is 1024 x 1.40625 + 240.5 = 1680.5.
    EXPECT_FLOAT_EQ(v[0].x, 240.5f);
    EXPECT_FLOAT_EQ(v[4].x, 1680.5f);
    EXPECT_FLOAT_EQ(v[4].y, 1080.5f);
    EXPECT_FLOAT_EQ(v[4].u, 0.75f);
    EXPECT_FLOAT_EQ(v[4].v, 1.0f);

    // Rotation about the centre, at scale 1.
    Make(true, false);
    Layer* plain = AddSolidLayer("G", "L");
    // A quarter turn about the centre (50, 25) takes the top-left corner's offset (-50, -25) to
    // (25, -50), which lands at (75, -25), or (75.5, -24.5) with the half pixel. The bottom-right
    // offset (50, 25) becomes (-25, 50) and lands at (25.5, 75.5).
    const int32_t turned = plain->AddSprite(0, 0, 100, 50, 0, 0, 1, 1, 3.14159265f / 2.0f);
    const SpriteVertex* t = plain->GetSpriteVertices(turned);
    EXPECT_FLOAT_EQ(t[0].x, 75.5f);
    EXPECT_FLOAT_EQ(t[0].y, -24.5f);
    EXPECT_NEAR(t[4].x, 25.5f, 1e-4);
    EXPECT_NEAR(t[4].y, 75.5f, 1e-4);
}

TEST_F(LayerTest, AlphaAndOpacityAfterSetAndMove)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    const int32_t id = layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    const SpriteVertex* v = layer->GetSpriteVertices(id);
    // Alpha must be written to all six vertices, since one left behind would shade a triangle
    // unevenly.
    auto allColors = [&](uint32_t c) {
        for (int k = 0; k < 6; ++k) {
            if (v[k].color != c) {
                return false;
            }
        }
        return true;
    };
    struct AlphaCase {
        float alpha;
        uint32_t color;
    };
    // Alpha is clamped to 0..1 and then truncated to a byte: 0.5 x 255 = 127.5 becomes 0x7F, while
    // 2.0 counts as 1 and -1.0 as 0. The colour bytes stay white.
    for (AlphaCase c : {AlphaCase{0.5f, 0x7FFFFFFFu}, AlphaCase{1.0f, 0xFFFFFFFFu},
                        AlphaCase{0.0f, 0x00FFFFFFu}, AlphaCase{2.0f, 0xFFFFFFFFu},
                        AlphaCase{-1.0f, 0x00FFFFFFu}}) {
        ASSERT_EQ(layer->SetSpriteAlpha(id, c.alpha), 0);
        EXPECT_TRUE(allColors(c.color)) << c.alpha;
    }
    // Moving or setting a sprite makes it opaque again, so a caller that wants it faded has to
    // apply the alpha after the move. Alpha is set again before the second check so that each call
    // is tested from a faded state.
    layer->SetSpriteAlpha(id, 0.5f);
    ASSERT_EQ(layer->MoveSprite(id, 5, 5, 15, 15, 0), 0);
    EXPECT_TRUE(allColors(0xFFFFFFFFu));
    layer->SetSpriteAlpha(id, 0.5f);
    ASSERT_EQ(layer->SetSprite(id, 5, 5, 15, 15, 0, 0, 1, 1, 0), 0);
    EXPECT_TRUE(allColors(0xFFFFFFFFu));
}

TEST_F(LayerTest, AFullScreenSpriteCoversTheScreenWithTheWholePicture)
{
    // Full screen at 4:3: the logical screen at scale 1.
    Make(true, false);
    Layer* layer = AddSolidLayer("G", "L");
    struct Case {
        bool fading;
        float alpha;
        uint32_t color;
    };
    for (const Case& c : {Case{false, 1.0f, 0xFFFFFFFFu}, Case{true, 0.0f, 0x00FFFFFFu},
                          Case{true, 0.5f, 0x7FFFFFFFu}}) {
        // Without an alpha argument the sprite is opaque; with one it starts at that alpha, so a
        // fade can begin at 0 without an opaque frame first.
        const int32_t id =
            c.fading ? AddFullScreenSprite(layer, c.alpha) : AddFullScreenSprite(layer);
        const SpriteVertex* v = layer->GetSpriteVertices(id);
        ASSERT_NE(v, nullptr) << c.alpha;
        // Top-left and bottom-right, with the logic's half-pixel offset.
        EXPECT_FLOAT_EQ(v[0].x, 0.5f);
        EXPECT_FLOAT_EQ(v[0].y, 0.5f);
        EXPECT_FLOAT_EQ(v[4].x, 1024.5f);
        EXPECT_FLOAT_EQ(v[4].y, 768.5f);
        EXPECT_EQ(v[0].u, 0.0f);
        EXPECT_EQ(v[0].v, 0.0f);
        EXPECT_EQ(v[4].u, 1.0f);
        EXPECT_EQ(v[4].v, 1.0f);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(v[k].color, c.color) << c.alpha << " vertex " << k;
        }
    }
    // A null layer is accepted by both forms and reported as -1, the same value a failed add
    // gives.
    EXPECT_EQ(AddFullScreenSprite(nullptr), -1);
    EXPECT_EQ(AddFullScreenSprite(nullptr, 0.0f), -1);
}

TEST_F(LayerTest, NegativeAndUnknownIdsTouchNothing)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    const int32_t live = layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    const int32_t gone = layer->AddSprite(20, 20, 30, 30, 0, 0, 1, 1, 0);
    ASSERT_EQ(layer->RemoveSprite(gone), 0);
    // Covers negative ids and one that was never handed out. The -1 that a failed add returns may
    // thus be passed on to these calls without harming another sprite.
    for (int32_t id : {-1, -7, 12345}) {
        EXPECT_EQ(layer->SetSprite(id, 0, 0, 50, 50, 0, 0, 1, 1, 0), -1);
        EXPECT_EQ(layer->MoveSprite(id, 0, 0, 50, 50, 0), -1);
        EXPECT_EQ(layer->SetSpriteAlpha(id, 0.5f), -1);
        EXPECT_EQ(layer->RemoveSprite(id), -1);
    }
    // Counts the one real removal; the failed ones must not add to it, or the layer could be taken
    // for empty while a sprite is still shown.
    EXPECT_EQ(layer->GetRemovedSlots(), 1);
    // One sprite still lives, however often -1 was removed.
    EXPECT_EQ(layer->ResetIfAllRemoved(), 0);
    graphics.ClearRecords();
    Frame();
    // A removed sprite keeps its slot and is still part of the draw call. It is hidden by being
    // parked at logical 10000, which is 7813 at the windowed scale of 600 / 768 = 0.78125.
    ASSERT_NE(DrawnSprite(1), nullptr);
    EXPECT_FLOAT_EQ(DrawnSprite(1)[0].x, 10000.0f * 0.78125f + 0.5f);  // still parked
    EXPECT_FLOAT_EQ(DrawnSprite(0)[4].x, 10.0f * 0.78125f + 0.5f);
    EXPECT_EQ(DrawnSprite(0)[0].color, 0xFFFFFFFFu);
    EXPECT_NE(layer->GetSpriteVertices(live), nullptr);
}

TEST_F(LayerTest, ResetIfAllRemovedEmptiesTheTableOnlyWhenNothingLives)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    const int32_t a = layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    const int32_t b = layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    layer->RemoveSprite(a);
    EXPECT_EQ(layer->ResetIfAllRemoved(), 0);
    // The first removal leaves its slot in use, so both slots still count until the reset
    // succeeds.
    EXPECT_EQ(layer->GetUsedSlots(), 2);
    layer->RemoveSprite(b);
    EXPECT_EQ(layer->ResetIfAllRemoved(), 1);
    EXPECT_EQ(layer->GetUsedSlots(), 0);
    EXPECT_EQ(layer->GetRemovedSlots(), 0);
    EXPECT_EQ(DrawnTriangles(layer), 0);

    layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    EXPECT_EQ(layer->RemoveAllSprites(), 0);
    EXPECT_EQ(layer->GetUsedSlots(), 0);
    // Emptying the table does not rewind the id counter: four sprites were added before, so the
    // next id is 4.
    EXPECT_EQ(layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0), 4);
}

TEST_F(LayerTest, RemovalsCompactAfterTheHundredth)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    std::vector<int32_t> ids;
    for (int i = 0; i < 200; ++i) {
        ids.push_back(layer->AddSprite(static_cast<float>(i), 0, static_cast<float>(i) + 1, 1, 0,
                                       0, 1, 1, 0));
    }
    // Removes every second sprite, starting with the first, so that the later compaction has to
    // close gaps throughout the table.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(layer->RemoveSprite(ids[static_cast<size_t>(2 * i)]), 0);
    }
    EXPECT_EQ(layer->GetRemovedSlots(), 100);
    // Removed slots are still drawn at this point: 200 slots with two triangles each make 400.
    EXPECT_EQ(DrawnTriangles(layer), 400);

    // The 101st removal triggers compaction. Of 200 slots, 101 are dropped, leaving 99 used, none
    // marked removed, and 198 triangles.
    ASSERT_EQ(layer->RemoveSprite(ids[1]), 0);
    EXPECT_EQ(layer->GetUsedSlots(), 99);
    EXPECT_EQ(layer->GetRemovedSlots(), 0);
    EXPECT_EQ(DrawnTriangles(layer), 198);
    // The survivors keep their ids and order, and their vertices moved with them.
    for (int32_t k = 0; k < 99; ++k) {
        const SpriteSlot* slot = layer->GetSlot(k);
        ASSERT_NE(slot, nullptr);
        // Even indices and index 1 are gone, so slot 0 now holds index 3, slot 1 holds index 5 and
        // slot 98 holds index 199.
        const int32_t id = ids[static_cast<size_t>(2 * k + 3)];
        EXPECT_EQ(slot->id, id);
        EXPECT_EQ(slot->firstVertex, 6 * k);
        EXPECT_FLOAT_EQ(DrawnSprite(static_cast<size_t>(k))[0].x,
                        static_cast<float>(2 * k + 3) * 0.78125f + 0.5f);
        // Looking a sprite up by id must lead to its new vertices, not to the place it had before
        // compaction.
        EXPECT_EQ(layer->GetSpriteVertices(id)[0].x, DrawnSprite(static_cast<size_t>(k))[0].x);
    }
}

TEST_F(LayerTest, NineHundredNinetyNineSpritesAtMost)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    for (int i = 0; i < 999; ++i) {
        ASSERT_EQ(layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), i);
    }
    // The refused add uses up no id, which is why the next successful one gets 999.
    EXPECT_EQ(layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), -1);
    // A full table with a removed slot compacts on the next add.
    ASSERT_EQ(layer->RemoveSprite(500), 0);
    EXPECT_EQ(layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), 999);
    EXPECT_EQ(layer->GetUsedSlots(), 999);
    EXPECT_EQ(layer->GetRemovedSlots(), 0);
    // Closing the gap at slot 500 shifts later sprites down by one, so id 501 sits there and the
    // new sprite takes the last slot, 998.
    EXPECT_EQ(layer->GetSlot(500)->id, 501);
    EXPECT_EQ(layer->GetSlot(998)->id, 999);
    EXPECT_EQ(DrawnTriangles(layer), 2 * 999);
}

TEST_F(LayerTest, RefusedVertexLockChangesNothing)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    const int32_t id = layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0);
    Frame();  // unlocks
    // The frame before this left the buffer unlocked, so each change now has to ask for a lock.
    // Had it still been locked from the first add, the refusal would not be met.
    graphics.refuseVertexLock = true;
    EXPECT_EQ(layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(layer->SetSprite(id, 0, 0, 5, 5, 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(layer->MoveSprite(id, 0, 0, 5, 5, 0), -1);
    EXPECT_EQ(layer->SetSpriteAlpha(id, 0.5f), -1);
    EXPECT_EQ(layer->RemoveSprite(id), -1);
    EXPECT_EQ(layer->GetUsedSlots(), 1);
    // Still opaque white, so the failed alpha change did not alter the layer's own copy either.
    EXPECT_EQ(layer->GetSpriteVertices(id)[0].color, 0xFFFFFFFFu);
    graphics.refuseVertexLock = false;
    // The add that failed took no id, so the sequence continues without a gap.
    EXPECT_EQ(layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0), id + 1);
}

TEST_F(LayerTest, TexelAlphaWithTheColourKeyAndOutsideTheTexture)
{
    Make(false, false);
    const std::string path = Picture("alpha.png", 4, 2,
                                     {kMagenta, kRed, 0x80FFFFFFu, 0x00000000u,
                                      0xFEFF00FFu, kBlue, kBlue, kBlue});
    ASSERT_EQ(renderer->AddLayer("G", "L", path.c_str()), 0);
    Layer* layer = renderer->FindLayer("G", "L");
    EXPECT_EQ(layer->GetTextureWidth(), 4);
    EXPECT_EQ(layer->GetTextureHeight(), 2);
    struct Case {
        int32_t x, y, alpha;
    };
    // The key is matched on the whole ARGB value: opaque magenta reads 0, but the same colour with
    // alpha 0xFE at (0, 1) keeps its alpha. Coordinates outside the 4 x 2 texture also read 0.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 255}, {2, 0, 0x80}, {3, 0, 0}, {0, 1, 0xFE}, {3, 1, 255},
        {-1, 0, 0}, {4, 0, 0}, {0, 2, 0}, {0, -1, 0}, {1000, 1000, 0},
    };
    for (Case c : cases) {
        EXPECT_EQ(layer->GetTexelAlpha(c.x, c.y), c.alpha) << c.x << "," << c.y;
    }
    graphics.refuseTextureLock = true;
    // A failed texture lock gives -1, which keeps it distinct from 0, a transparent or outside
    // texel.
    EXPECT_EQ(layer->GetTexelAlpha(1, 0), -1);
}

TEST_F(LayerTest, DeletingReleasesWhateverExistsReadyOrNot)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    graphics.lostPresents = 5;
    Frame();
    ASSERT_FALSE(layer->IsReady());
    // Adding a sprite leaves the vertex buffer locked although the layer is not ready, so the
    // removal below has to release a layer in both states at once.
    layer->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0);
    ASSERT_TRUE(layer->IsLocked());
    renderer->RemoveLayer("G", "L");
    EXPECT_TRUE(graphics.Resources().Textures().empty());

    // This layer is created directly instead of through the renderer's AddLayer, and the test
    // deletes it itself.
    BlankTestLayer* blank = new BlankTestLayer(renderer.get(), "G_Movie");
    EXPECT_EQ(blank->GetKind(), Layer::kKindBlank);
    EXPECT_STREQ(blank->GetImagePath(), "BLANK");
    EXPECT_FALSE(blank->IsReady());
    blank->MakeTexture();
    EXPECT_EQ(blank->GetTextureWidth(), 64);
    EXPECT_EQ(blank->GetTextureHeight(), 32);
    // The handle is kept because the check that the buffer is gone comes after the layer no longer
    // exists.
    const platform::VertexBufferHandle buffer = blank->GetVertexBuffer();
    ASSERT_NE(buffer, 0);
    ASSERT_EQ(graphics.Resources().Textures().size(), 1u);
    // Deleting through the base pointer shows that the release also works for a derived layer,
    // which needs a virtual destructor.
    Layer* base = blank;
    delete base;
    EXPECT_TRUE(graphics.Resources().Textures().empty());
    EXPECT_EQ(graphics.Resources().FindVertexBuffer(buffer), nullptr);
}

TEST_F(LayerTest, SoftwareBlitBlendsAndReachesEveryEdge)
{
    MakeSoftware(true);  // 1024 x 768 back buffer, scale 1
    Layer* back = AddSolidLayer("G", "Back", kBlue);
    back->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    // Left texel opaque red, right texel half-transparent red.
    const std::string path = Picture("over.png", 2, 1, {kRed, 0x80FF0000u});
    ASSERT_EQ(renderer->AddLayer("G", "Over", path.c_str()), 0);
    Layer* over = renderer->FindLayer("G", "Over");
    // The two texels are spread over 20 pixels, so columns 10 to 19 are opaque red and 20 to 29
    // half-transparent. The right and bottom edges are exclusive: column 30 and row 20 show the
    // back layer.
    over->AddSprite(10, 10, 30, 20, 0, 0, 1, 1, 0);
    // Stopping u at 0.5 samples just the opaque left texel, so the blend depends on the sprite
    // alpha alone. With alpha 127, red is 127 = 0x7F and the blue behind it keeps 128 = 0x80.
    const int32_t faded = over->AddSprite(100, 100, 110, 110, 0, 0, 0.5f, 1, 0);
    over->SetSpriteAlpha(faded, 0.5f);
    over->AddSprite(-5, -5, 5, 5, 0, 0, 0.5f, 1, 0);
    over->AddSprite(1019, 763, 1030, 775, 0, 0, 0.5f, 1, 0);
    Frame();

    struct Case {
        int32_t x, y;
        uint32_t color;
    };
    const Case cases[] = {
        {1023, 767, kRed},     // the last row and column of the back buffer
        {0, 0, kRed},          // clipped at the top-left
        {1018, 762, kBlue},
        {9, 10, kBlue},
        {10, 10, kRed},
        {19, 19, kRed},        // last row of the sprite
        {21, 10, 0xFF80007Fu},  // texel alpha 0x80: (128 x 255 + 127 x 0) / 255 and so on
        {29, 19, 0xFF80007Fu},  // last column and row
        {30, 10, kBlue},
        {10, 20, kBlue},
        {105, 105, 0xFF7F0080u},  // sprite alpha 0.5 gives 127
        {800, 600, kBlue},        // beyond the old 800 x 600 limit
    };
    for (Case c : cases) {
        EXPECT_EQ(graphics.BackBufferPixel(c.x, c.y), c.color) << c.x << "," << c.y;
    }
}

TEST_F(LayerTest, SoftwareBlitSkipsWhatHasNoArea)
{
    MakeSoftware(true);
    Layer* layer = AddSolidLayer("G", "L", kRed);
    layer->AddSprite(50, 50, 50, 50, 0, 0, 1, 1, 0);                 // zero size
    layer->AddSprite(70, 70, 60, 60, 0, 0, 1, 1, 0);                 // flipped
    layer->AddSprite(200, 200, 200.9f, 300, 0, 0, 1, 1, 0);          // under a pixel wide
    layer->AddSprite(300, 300, 340, 340, 0, 0, 1, 1, 3.14159265f);   // turned round
    const int32_t removed = layer->AddSprite(400, 400, 420, 420, 0, 0, 1, 1, 0);
    layer->RemoveSprite(removed);
    layer->AddSprite(-1e7f, -1e7f, 1e7f, 1e7f, 0, 0, 0, 0, 0);       // huge, one texel
    // Held by reference, so the counts below see the buffer as it is after each frame.
    std::vector<uint32_t>& pixels = graphics.BackBuffer();
    Frame();
    // Only the huge sprite drew: everything red, nothing outside the buffer.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kRed),
              static_cast<std::ptrdiff_t>(pixels.size()));
    renderer->RemoveLayer("G", "L");
    // Repeats the shapes in blue without the huge sprite, which would have hidden any red they
    // drew.
    Layer* thin = AddSolidLayer("G", "Thin", kBlue);
    thin->AddSprite(50, 50, 50, 50, 0, 0, 1, 1, 0);
    thin->AddSprite(70, 70, 60, 60, 0, 0, 1, 1, 0);
    thin->AddSprite(200, 200, 200.9f, 300, 0, 0, 1, 1, 0);
    thin->AddSprite(300, 300, 340, 340, 0, 0, 1, 1, 3.14159265f);
    const int32_t parked = thin->AddSprite(400, 400, 420, 420, 0, 0, 1, 1, 0);
    thin->RemoveSprite(parked);
    // With everything dirty, an absent blue pixel means the shape was skipped, not that its area
    // was left out of the redraw.
    renderer->MarkAllDirty();
    Frame();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlue), 0);
}

TEST_F(LayerTest, SoftwareRedrawsOnlyDirtyPixelsInBackBufferSpace)
{
    MakeSoftware(false);  // windowed: 800 x 600 back buffer, scale 0.78125
    Layer* back = AddSolidLayer("G", "Back", kBlue);
    back->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    Layer* over = AddSolidLayer("G", "Over", kRed);
    // At scale 0.78125 logical 100 to 200 spans back-buffer pixels 78.125 to 156.25, so 155 is
    // inside the sprite and 157 outside.
    const int32_t id = over->AddSprite(100, 100, 200, 200, 0, 0, 1, 1, 0);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(799, 599), kBlue);
    EXPECT_EQ(graphics.BackBufferPixel(100, 100), kRed);   // logical 128
    EXPECT_EQ(graphics.BackBufferPixel(155, 155), kRed);   // logical 198.4
    EXPECT_EQ(graphics.BackBufferPixel(157, 157), kBlue);

    // A clean pixel is not drawn again.
    graphics.BackBuffer()[500 * 800 + 700] = 0xFF00FF00u;
    // The move has to mark both places dirty: the old one to uncover the back layer and the new
    // one, pixels 312.5 to 390.625, to show the sprite.
    ASSERT_EQ(over->MoveSprite(id, 400, 400, 500, 500, 0), 0);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(100, 100), kBlue);  // the old place shows the back
    EXPECT_EQ(graphics.BackBufferPixel(155, 155), kBlue);
    EXPECT_EQ(graphics.BackBufferPixel(350, 350), kRed);   // logical 448
    EXPECT_EQ(graphics.BackBufferPixel(700, 500), 0xFF00FF00u);

    // Hidden layers are not drawn, and what they covered is drawn again.
    ASSERT_EQ(renderer->SetLayerVisible("G", "Over", false), 0);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(350, 350), kBlue);
    ASSERT_EQ(renderer->SetLayerVisible("G", "Over", true), 0);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(350, 350), kRed);
    renderer->RemoveLayer("G", "Over");
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(350, 350), kBlue);
    // Hiding, showing and removing the layer redrew its own area without touching the marker.
    EXPECT_EQ(graphics.BackBufferPixel(700, 500), 0xFF00FF00u);
}
