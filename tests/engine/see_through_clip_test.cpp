// Big sprites of mostly see-through pictures are drawn only where a texel can show: every
// pixel a linear sample could take a visible texel into must stay inside the clip, and the
// clip should not be much larger than those pixels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/texel_coverage.h"
#include "tests/engine/renderer_fixture.h"

namespace {

// At 256 by 192 the sheet has the shape of 1024 by 768, so a sprite of that size showing all of it
// spreads each texel over 4 by 4 units.
constexpr int32_t kPictureWidth = 256;
constexpr int32_t kPictureHeight = 192;

// A picture held in memory, row by row, with alpha in the top byte. It starts see-through
// everywhere, so only what Block writes can show.
struct Sheet {
    std::vector<uint32_t> texels = std::vector<uint32_t>(kPictureWidth * kPictureHeight, 0u);

    // Fills from x0, y0 up to but not including x1, y1: 30, 170, 31, 171 is a single texel.
    // Nothing is clamped, so the rectangle must lie inside the sheet.
    void Block(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color)
    {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                texels[static_cast<size_t>(y) * kPictureWidth + x] = color;
            }
        }
    }
    // Coordinates past the border are read from the nearest edge texel, because a linear sample
    // near the edge asks for neighbours at -1 or at the width.
    uint32_t Alpha(int32_t x, int32_t y) const
    {
        x = std::clamp(x, 0, kPictureWidth - 1);
        y = std::clamp(y, 0, kPictureHeight - 1);
        return texels[static_cast<size_t>(y) * kPictureWidth + x] >> 24;
    }
};

// The pixels of the sprite whose linear sample reads a texel that is not see-through.
struct Shown {
    bool any = false;
    // Turned inside out, so that the first pixel found replaces all four sides. While any is false
    // the box means nothing.
    platform::Rect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    std::vector<std::pair<int32_t, int32_t>> pixels;
};

// Works out the expected answer pixel by pixel, independently of the renderer's clip. It takes
// vertices 0 and 4 as opposite corners and interpolates straight between them, so it holds only
// for sprites that are not turned.
Shown PixelsThatShow(const Sheet& picture, const platform::Vertex* v)
{
    Shown out;
    const float xa = v[0].x - 0.5f;
    const float xb = v[4].x - 0.5f;
    const float ya = v[0].y - 0.5f;
    const float yb = v[4].y - 0.5f;
    // The corners may come in either order, hence min and max. Rounding outwards may take in
    // pixels beyond the sprite, which the test on fx and fy drops again.
    for (int32_t py = static_cast<int32_t>(std::floor(std::min(ya, yb)));
         py < static_cast<int32_t>(std::ceil(std::max(ya, yb))); ++py) {
        for (int32_t px = static_cast<int32_t>(std::floor(std::min(xa, xb)));
             px < static_cast<int32_t>(std::ceil(std::max(xa, xb))); ++px) {
            const float fx = (static_cast<float>(px) + 0.5f - xa) / (xb - xa);
            const float fy = (static_cast<float>(py) + 0.5f - ya) / (yb - ya);
            // Half open, so a pixel centre exactly on the far edge does not belong to the sprite.
            if (fx < 0.0f || fx >= 1.0f || fy < 0.0f || fy >= 1.0f) {
                continue;
            }
            const float tx = (v[0].u + fx * (v[4].u - v[0].u)) * kPictureWidth;
            const float ty = (v[0].v + fy * (v[4].v - v[0].v)) * kPictureHeight;
            // A linear sample mixes the four texels whose centres surround the point. At tx 143.6
            // the floor of 143.1 gives 143, so texels 143 and 144 are read and a block starting at
            // 144 already shows.
            const int32_t ix = static_cast<int32_t>(std::floor(tx - 0.5f));
            const int32_t iy = static_cast<int32_t>(std::floor(ty - 0.5f));
            if (picture.Alpha(ix, iy) | picture.Alpha(ix + 1, iy) | picture.Alpha(ix, iy + 1) |
                picture.Alpha(ix + 1, iy + 1)) {
                out.any = true;
                out.pixels.emplace_back(px, py);
                out.box.left = std::min(out.box.left, px);
                out.box.top = std::min(out.box.top, py);
                // The box keeps right and bottom exclusive, as the clip does, hence the one added.
                out.box.right = std::max(out.box.right, px + 1);
                out.box.bottom = std::max(out.box.bottom, py + 1);
            }
        }
    }
    return out;
}

class SeeThroughClipTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        SetClientSize(1280, 960);
        Make(false, false);
    }

    // Puts the sheet on a fresh layer in place of the one from the call before, so a test uses
    // only the Layer returned last. The counter gives every sheet a file name of its own within
    // the test.
    Layer* AddPicture(const Sheet& picture)
    {
        renderer->RemoveLayer("C", "Picture");
        const std::string path = Picture(std::string("p") + std::to_string(next++) + ".png",
                                         kPictureWidth, kPictureHeight, picture.texels);
        EXPECT_EQ(renderer->AddLayer("C", "Picture", path.c_str()), 0);
        return renderer->FindLayer("C", "Picture");
    }

    // Draws one frame and returns the first call that used the layer's texture, or null if there
    // was none. The pointer leads into the graphics records, which the next DrawnCall clears, so
    // anything needed later must be copied out first.
    const platform::HeadlessGraphics::DrawCall* DrawnCall(Layer* layer)
    {
        graphics.ClearRecords();
        Frame();
        for (const auto& call : graphics.draws) {
            if (call.texture == layer->GetTexture()) {
                return &call;
            }
        }
        return nullptr;
    }

    int next = 0;
};

}  // namespace

TEST_F(SeeThroughClipTest, ABigSpriteIsClippedToWhereItsTexelsCanShow)
{
    Sheet block;
    block.Block(144, 32, 176, 64, 0xFF806040u);
    // The speck has alpha 1 of 255, the least that is not see-through. At 4 units a texel it lies
    // near 120, 680 while the block covers 576 to 704 by 128 to 256, so the clip has to stretch
    // over both.
    Sheet blockAndSpeck = block;
    blockAndSpeck.Block(30, 170, 31, 171, 0x01FFFFFFu);
    struct Case {
        const char* sprite;
        const Sheet* picture;
        float x0, y0, x1, y1, uL, vT, uR, vB, angle;
        bool clipped;
    };
    // In the case just past the cell's edge, 0.5617 of 256 is texel 143.8 and the block starts at
    // 144. Points from 143.5 on still mix in texel 144, so a thin strip at the right must be kept
    // although the cell itself holds no visible texel.
    const Case cases[] = {
        {"the whole picture over the screen", &block, 0, 0, 1024, 768, 0, 0, 1, 1, 0, true},
        {"a faint speck far from the block", &blockAndSpeck, 0, 0, 1024, 768, 0, 0, 1, 1, 0, true},
        {"a cell of the sheet", &block, 100, 50, 612, 434, 0.5f, 0, 1, 0.5f, 0, true},
        {"mirrored", &block, 0, 0, 1024, 768, 1, 0, 0, 1, 0, true},
        {"upside down and off the screen's edge", &block, -200, -100, 900, 700, 0, 1, 1, 0, 0,
         true},
        {"a cell that holds nothing", &block, 0, 0, 512, 384, 0, 0.5f, 0.25f, 1, 0, true},
        {"a block just past the cell's edge", &block, 0, 0, 600, 600, 0, 0, 0.5617f, 1, 0, true},
        {"turned", &block, 0, 0, 1024, 768, 0, 0, 1, 1, 0.3f, false},
        {"too small to be worth a call", &block, 0, 0, 90, 90, 0, 0, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        Layer* layer = AddPicture(*c.picture);
        ASSERT_NE(layer, nullptr) << c.sprite;
        const int32_t id =
            layer->AddSprite(c.x0, c.y0, c.x1, c.y1, c.uL, c.vT, c.uR, c.vB, c.angle);
        const auto* call = DrawnCall(layer);
        ASSERT_NE(call, nullptr) << c.sprite;
        // Sprites that are turned or too small must still be drawn, only without a run.
        ASSERT_EQ(call->runs.size(), c.clipped ? 1u : 0u) << c.sprite;
        if (!c.clipped) {
            continue;
        }
        const platform::ClippedRun& run = call->runs[0];
        EXPECT_EQ(run.firstVertex, 0) << c.sprite;
        EXPECT_EQ(run.vertexCount, 6) << c.sprite;
        // The vertices are taken as the layer made them, so the comparison is in the same pixels
        // as the clip.
        const Shown shown = PixelsThatShow(*c.picture, layer->GetSpriteVertices(id));
        for (const auto& [x, y] : shown.pixels) {
            ASSERT_TRUE(x >= run.clip.left && x < run.clip.right && y >= run.clip.top &&
                        y < run.clip.bottom)
                << c.sprite << ": pixel " << x << "," << y << " shows a texel outside the clip";
        }
        // The run is still there for a sprite with nothing to show, but its clip must have no
        // area. The box was not filled in, so the checks below cannot be used.
        if (!shown.any) {
            EXPECT_TRUE(run.clip.right <= run.clip.left || run.clip.bottom <= run.clip.top)
                << c.sprite << ": nothing shows, so nothing is drawn";
            continue;
        }
        // Within a tile of texels (and the margins) of what shows.
        const float scale = renderer->GetScale();
        // Pixels covered by one texel on the more stretched axis: 1024 units over 256 texels is 4,
        // times the renderer's scale. The absolute values keep mirrored cases positive.
        const float texelPixels =
            std::max(std::fabs(c.x1 - c.x0) / (std::fabs(c.uR - c.uL) * kPictureWidth),
                     std::fabs(c.y1 - c.y0) / (std::fabs(c.vB - c.vT) * kPictureHeight)) *
            scale;
        const int32_t slack =
            static_cast<int32_t>(std::ceil((TexelCoverage::kTile + 3) * texelPixels)) + 2;
        // The pixel loop above fails a clip that is too small; these four bounds fail one that is
        // too large.
        EXPECT_GE(run.clip.left, shown.box.left - slack) << c.sprite;
        EXPECT_GE(run.clip.top, shown.box.top - slack) << c.sprite;
        EXPECT_LE(run.clip.right, shown.box.right + slack) << c.sprite;
        EXPECT_LE(run.clip.bottom, shown.box.bottom + slack) << c.sprite;
    }
}

// A run covers its own sprite only, in the layer's order; the others are drawn whole.
TEST_F(SeeThroughClipTest, OnlyTheSpritesWorthClippingHaveRuns)
{
    Sheet block;
    block.Block(144, 32, 176, 64, 0xFF806040u);
    Layer* layer = AddPicture(block);
    ASSERT_NE(layer, nullptr);
    // Each sprite takes six vertices, so the five start at 0, 6, 12, 18 and 24. Only the two big
    // unturned ones, at 6 and 18, should get runs.
    layer->AddSprite(0, 0, 40, 40, 0, 0, 1, 1, 0);
    layer->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    layer->AddSprite(10, 10, 50, 50, 0, 0, 1, 1, 0);
    const int32_t last = layer->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    layer->AddSprite(100, 100, 1000, 700, 0, 0, 1, 1, 0.5f);
    const auto* call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    // Five sprites of two triangles each: a run adds no triangles and takes none away.
    EXPECT_EQ(call->triangleCount, 10);
    ASSERT_EQ(call->runs.size(), 2u);
    EXPECT_EQ(call->runs[0].firstVertex, 6);
    EXPECT_EQ(call->runs[1].firstVertex, 18);

    // A sprite removed is not clipped as if it were there.
    layer->RemoveSprite(last);
    call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->runs.size(), 1u);
    EXPECT_EQ(call->runs[0].firstVertex, 6);
}

// What would show everywhere is drawn whole; a picture that changes is looked at again.
TEST_F(SeeThroughClipTest, NoClipWhereEverythingCouldShow)
{
    Sheet opaque;
    opaque.Block(0, 0, kPictureWidth, kPictureHeight, 0xFF102030u);
    Sheet faint;
    faint.Block(0, 0, kPictureWidth, kPictureHeight, 0x01102030u);
    // Alpha 1 all over must count the same as alpha 255, since both can show at every pixel.
    for (const Sheet* picture : {&opaque, &faint}) {
        Layer* layer = AddPicture(*picture);
        ASSERT_NE(layer, nullptr);
        layer->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
        const auto* call = DrawnCall(layer);
        ASSERT_NE(call, nullptr);
        EXPECT_TRUE(call->runs.empty());
    }

    Sheet block;
    block.Block(144, 32, 176, 64, 0xFF806040u);
    Layer* layer = AddPicture(block);
    ASSERT_NE(layer, nullptr);
    layer->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    const auto* call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->runs.size(), 1u);
    // Copied by value, because the next DrawnCall clears the records that call points into.
    const platform::Rect before = call->runs[0].clip;
    // The picture of a movie or a canvas changes: the clip follows it.
    Sheet moved;
    // The new block lies wholly to the left of and below the first, at about 80 to 160 by 480 to
    // 560 units, far enough away for the two clips not to touch even with their margins.
    moved.Block(20, 120, 40, 140, 0xFF806040u);
    ASSERT_TRUE(graphics.UpdateTexture(layer->GetTexture(), moved.texels.data()));
    call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->runs.size(), 1u);
    EXPECT_LT(call->runs[0].clip.right, before.left);
    EXPECT_GT(call->runs[0].clip.top, before.bottom);
    // Once every texel is visible the run has to go altogether, not just grow to the sprite's
    // size.
    ASSERT_TRUE(graphics.UpdateTexture(layer->GetTexture(), opaque.texels.data()));
    call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->runs.empty());

    // Switched off with the rest of the frame saving.
    ASSERT_TRUE(graphics.UpdateTexture(layer->GetTexture(), block.texels.data()));
    // The block picture was put back first because it gave a run earlier, so an empty list now can
    // only come from the switch.
    renderer->SetFrameSaving(false);
    call = DrawnCall(layer);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->runs.empty());
}
