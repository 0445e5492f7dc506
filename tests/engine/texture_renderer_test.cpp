/*
 * Feeds hand-made media types and samples to the texture renderer and checks what reaches its
 * frame buffer. A media type must be accepted first, since it fixes the frame size and source
 * pitch and creates the buffer; only then can a sample be converted. The renderer takes the video
 * layer's busy flag while it writes and refuses the sample if the flag is held. A stop request is
 * answered by the next sample call, and from then on samples are refused.
 */
#include "engine/texture_renderer.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/video_layer.h"
#include "tests/engine/renderer_fixture.h"

namespace {

using platform::MediaFormatType;
using platform::MediaMajorType;
using platform::MediaResult;
using platform::MediaSample;
using platform::MediaSubtype;
using platform::MediaType;

// The filter is built on raw pointers to the renderer and the layer, so it is created last and
// destroyed first.
class TextureRendererTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        Make(false, false);
        // The owner of the busy flag; no movie service, so it streams nothing itself.
        layer = std::make_unique<VideoLayer>(renderer.get(), "TEST_Movie", "none.avi", false,
                                             1.0f, 0.0f, 0.0f);
        filter = std::make_unique<CTextureRenderer>(renderer.get(), layer.get());
    }

    // Both objects go before the base class tears down the renderer they were given.
    void TearDown() override
    {
        filter.reset();
        layer.reset();
        HeadlessRendererFixture::TearDown();
    }

    static MediaType Rgb24(int32_t width, int32_t height)
    {
        return MediaType{MediaMajorType::Video, MediaSubtype::Rgb24, MediaFormatType::VideoInfo,
                         width, height};
    }

    std::unique_ptr<VideoLayer> layer;
    std::unique_ptr<CTextureRenderer> filter;
};

TEST_F(TextureRendererTest, AcceptsOnlyUncompressedRgb24Video)
{
    struct Case {
        MediaMajorType major;
        MediaSubtype subtype;
        MediaFormatType format;
        MediaResult expected;
    };
    // Each failing row has just one wrong field, so the table shows which field causes which
    // result but not which check comes first. A wrong format block is InvalidArg, while a wrong
    // major type or subtype is Fail.
    const Case cases[] = {
        {MediaMajorType::Video, MediaSubtype::Rgb24, MediaFormatType::VideoInfo, MediaResult::Ok},
        {MediaMajorType::Video, MediaSubtype::Rgb32, MediaFormatType::VideoInfo, MediaResult::Fail},
        {MediaMajorType::Video, MediaSubtype::Other, MediaFormatType::VideoInfo, MediaResult::Fail},
        {MediaMajorType::Audio, MediaSubtype::Rgb24, MediaFormatType::VideoInfo, MediaResult::Fail},
        {MediaMajorType::Video, MediaSubtype::Rgb24, MediaFormatType::Other, MediaResult::InvalidArg},
    };
    for (const Case& c : cases) {
        const MediaType type{c.major, c.subtype, c.format, 64, 48};
        EXPECT_EQ(filter->CheckMediaType(&type), c.expected);
    }
    EXPECT_EQ(filter->CheckMediaType(nullptr), MediaResult::Pointer);
}

TEST_F(TextureRendererTest, MediaTypeSetsTheFrameSizeAndTheSourcePitch)
{
    struct Case {
        int32_t width;
        int32_t height;
        MediaResult expected;
        int32_t height2;
        int32_t pitch;
    };
    // The pitch is three bytes per pixel rounded up to a multiple of four: 642 pixels take 1926
    // bytes and give 1928, and one pixel gives 4. INT32_MIN must be refused because its negation
    // does not fit in 32 bits. The zeros in the failing rows are not compared.
    const Case cases[] = {
        {640, 480, MediaResult::Ok, 480, 1920},
        {642, 480, MediaResult::Ok, 480, 1928},
        {1, 1, MediaResult::Ok, 1, 4},
        {322, -242, MediaResult::Ok, 242, 968},  // a top-down header is as tall
        {0, 10, MediaResult::Fail, 0, 0},
        {10, 0, MediaResult::Fail, 0, 0},
        {-4, 10, MediaResult::Fail, 0, 0},
        {CTextureRenderer::kMaxFrameSide + 1, 10, MediaResult::Fail, 0, 0},
        {10, INT32_MIN, MediaResult::Fail, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A new filter for each row keeps an earlier row's buffer from making a refused type look
        // accepted.
        CTextureRenderer fresh(renderer.get(), layer.get());
        const MediaType type = Rgb24(c.width, c.height);
        EXPECT_EQ(fresh.SetMediaType(&type), c.expected);
        EXPECT_EQ(fresh.HasFrameBuffer(), c.expected == MediaResult::Ok);
        if (c.expected == MediaResult::Ok) {
            EXPECT_EQ(fresh.GetWidth(), c.width);
            EXPECT_EQ(fresh.GetHeight(), c.height2);
            EXPECT_EQ(fresh.GetPitch(), c.pitch);
        }
    }
    EXPECT_EQ(filter->SetMediaType(nullptr), MediaResult::Pointer);
}

// The source stores blue, green, red, so bytes 11 12 13 become 0xFF131211 with alpha filled in.
// The second source row comes out first, and the 0xEE padding must not appear anywhere in the
// result.
TEST_F(TextureRendererTest, SampleIsConvertedTopRowFirstToOpaqueBgra)
{
    // 3 x 2 pixels: rows of 9 bytes padded to 12; the first row in memory is the bottom one.
    const MediaType type = Rgb24(3, 2);
    ASSERT_EQ(filter->SetMediaType(&type), MediaResult::Ok);
    const std::vector<uint8_t> bytes = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xEE, 0xEE, 0xEE,  // bottom row
        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0xEE, 0xEE, 0xEE,  // top row
    };
    const MediaSample sample{bytes.data(), bytes.size()};
    EXPECT_EQ(filter->DoRenderSample(&sample), MediaResult::Ok);
    EXPECT_TRUE(filter->HasNewFrame());
    const uint32_t* f = filter->GetFrameBuffer();
    const uint32_t expected[6] = {0xFF131211u, 0xFF161514u, 0xFF191817u,
                                  0xFF030201u, 0xFF060504u, 0xFF090807u};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f[i], expected[i]) << i;
    }
    // The busy flag was given back.
    EXPECT_TRUE(layer->TakeBusy());
    // The check above took the flag to prove it was free, so the test has to give it back.
    layer->ReleaseBusy();
}

TEST_F(TextureRendererTest, RefusedSamplesLeaveTheFrameBufferAlone)
{
    const MediaType type = Rgb24(3, 2);
    ASSERT_EQ(filter->SetMediaType(&type), MediaResult::Ok);
    // Two rows with a pitch of 12 need exactly 24 bytes, so the sample of 23 is one byte short of
    // a whole frame.
    const std::vector<uint8_t> bytes(24, 0x40);
    const MediaSample whole{bytes.data(), bytes.size()};
    const MediaSample shortSample{bytes.data(), bytes.size() - 1};
    const MediaSample noData{nullptr, 24};

    EXPECT_EQ(filter->DoRenderSample(nullptr), MediaResult::Pointer);
    EXPECT_EQ(filter->DoRenderSample(&noData), MediaResult::Pointer);
    EXPECT_EQ(filter->DoRenderSample(&shortSample), MediaResult::Fail);
    // The test holds the flag as another user of the layer would. The renderer has to fail at
    // once, because waiting on this single thread would never end.
    ASSERT_TRUE(layer->TakeBusy());
    EXPECT_EQ(filter->DoRenderSample(&whole), MediaResult::Fail);
    layer->ReleaseBusy();
    EXPECT_FALSE(filter->HasNewFrame());
    // The buffer starts out zeroed, whereas a converted pixel of this sample would be 0xFF404040,
    // so zero means nothing was written.
    EXPECT_EQ(filter->GetFrameBuffer()[0], 0u);

    // Before any media type there is no buffer to write into.
    CTextureRenderer unconnected(renderer.get(), layer.get());
    EXPECT_EQ(unconnected.DoRenderSample(&whole), MediaResult::Fail);
}

TEST_F(TextureRendererTest, StopRequestIsAcknowledgedAndEveryLaterSampleRefused)
{
    const MediaType type = Rgb24(3, 2);
    ASSERT_EQ(filter->SetMediaType(&type), MediaResult::Ok);
    const std::vector<uint8_t> bytes(24, 0x40);
    const MediaSample sample{bytes.data(), bytes.size()};

    // The request alone changes nothing that a caller can see as an answer; the acknowledgement
    // comes from inside the next DoRenderSample call.
    filter->RequestStop();
    EXPECT_FALSE(filter->IsStopAcknowledged());
    // Even a null sample acknowledges: the streamer answers before it looks at anything.
    EXPECT_EQ(filter->DoRenderSample(nullptr), MediaResult::Fail);
    EXPECT_TRUE(filter->IsStopAcknowledged());
    // This sample is complete and would otherwise be rendered, which shows that the refusal
    // outlasts the acknowledgement.
    EXPECT_EQ(filter->DoRenderSample(&sample), MediaResult::Fail);
    EXPECT_FALSE(filter->HasNewFrame());
    EXPECT_EQ(filter->GetFrameBuffer()[0], 0u);
}

}  // namespace
