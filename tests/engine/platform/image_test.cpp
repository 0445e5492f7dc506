/*
 * Exercises DecodeImage on PNG and JPEG bytes that the tests build in memory with the tool
 * encoders. Good pictures are decoded and compared exactly or within a tolerance, while cut,
 * garbled and oversized ones must fail, print nothing and leave the Image empty. The helpers forge
 * headers: PngClaiming pairs a false size with a matching checksum, and JpegClaiming patches the
 * frame header in place.
 */
#include "engine/platform/image.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/common/picture_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The CRC-32 that PNG chunks carry, worked out bit by bit. The subtraction turns the lowest bit
// into a mask of all ones or all zeros, so the polynomial is mixed in only when a one is shifted
// out.
uint32_t Crc32(const uint8_t* data, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Fills from the last byte backwards, so the most significant byte comes first: 20000 (0x4E20) in
// 2 bytes becomes 4E 20. Bits that do not fit in the given bytes are dropped.
void PutBigEndian(uint8_t* p, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

// A valid PNG whose header claims another size (with a correct checksum).
Bytes PngClaiming(uint32_t width, uint32_t height)
{
    Bytes png = tools::EncodePng(2, 2, std::vector<uint32_t>(4, 0xFF112233u));
    // Signature (8), IHDR length (4) and type (4), then width and height.
    PutBigEndian(&png[16], width, 4);
    PutBigEndian(&png[20], height, 4);
    // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and is stored
    // right after them at 29. Left stale, it would let a decoder refuse the file for its checksum
    // instead of its size.
    PutBigEndian(&png[29], Crc32(&png[12], 17), 4);
    return png;
}

// Finds the baseline frame header by its marker FF C0. After the marker (2 bytes), length (2) and
// precision (1) come the height at +5 and the width at +7, two bytes each. The loop bound keeps
// the last byte written, i + 8, inside the file.
Bytes JpegClaiming(uint32_t width, uint32_t height)
{
    Bytes jpg = tools::EncodeJpeg(16, 16, std::vector<uint32_t>(256, 0xFF808080u));
    for (size_t i = 0; i + 8 < jpg.size(); ++i) {
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            PutBigEndian(&jpg[i + 5], height, 2);
            PutBigEndian(&jpg[i + 7], width, 2);
            break;
        }
    }
    return jpg;
}

// The first n bytes; n must not exceed the size of b.
Bytes Head(const Bytes& b, size_t n)
{
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

TEST(DecodeImage, PngKeepsEveryPixelAndKeysOnlyOpaqueMagenta)
{
    const std::vector<uint32_t> pixels = {
        0xFFFF00FFu, 0xFFFF0000u, 0x80FF00FFu,  // key, red, half-transparent magenta
        0xFFFE00FFu, 0x00000000u, 0x7F123456u,  // near magenta, transparent, soft alpha
    };
    const Bytes png = tools::EncodePng(3, 2, pixels);
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(png.data(), png.size(), &image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    std::vector<uint32_t> expected = pixels;
    // Only the opaque key changes, and it loses its colour along with its alpha. The
    // half-transparent and near magentas must come back untouched.
    expected[0] = 0x00000000u;
    EXPECT_EQ(image.pixels, expected);
}

TEST(DecodeImage, JpegDecodesOpaqueWithItsSizeAndColours)
{
    std::vector<uint32_t> pixels(24 * 8, 0xFFFF0000u);
    for (size_t i = 0; i < pixels.size(); i += 2) {
        pixels[i] = 0xFF0000FFu;
    }
    // Four rows of 24 pixels turn green; the rows below keep alternating blue and red columns.
    std::fill(pixels.begin(), pixels.begin() + 24 * 4, 0xFF20C040u);
    const Bytes jpg = tools::EncodeJpeg(24, 8, pixels, 100);
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(jpg.data(), jpg.size(), &image));
    EXPECT_EQ(image.width, 24);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.pixels.size(), 24u * 8u);
    // The top half is flat green: lossy, but close, and every pixel opaque.
    const uint32_t p = image.pixels[24 + 5];
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x20, 6);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0xC0, 6);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x40, 6);
    for (uint32_t q : image.pixels) {
        ASSERT_EQ(q >> 24, 0xFFu);
    }
}

TEST(DecodeImage, RefusesBadInputSilentlyAndLeavesTheImageEmpty)
{
    const Bytes png = tools::EncodePng(64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699u));
    std::vector<uint32_t> noisy(64 * 64);
    uint32_t state = 7;
    for (uint32_t& p : noisy) {
        // A generator with a fixed seed, so each run sees the same noise. Noise compresses badly,
        // which keeps the JPEG long enough for the cuts below. The shift leaves 24 bits, so the
        // alpha stays 0xFF.
        state = state * 1103515245u + 12345u;
        p = 0xFF000000u | (state >> 8);
    }
    const Bytes jpg = tools::EncodeJpeg(64, 64, noisy);
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
    Bytes garbageAfterPngSignature = Head(png, 8);
    garbageAfterPngSignature.resize(200, 0xAB);
    Bytes garbageAfterJpegSignature = Head(jpg, 3);
    garbageAfterJpegSignature.resize(200, 0x5A);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The cuts follow the PNG layout: 8 bytes of signature and 25 of IHDR chunk make 33. The
    // closing IEND chunk takes 12 bytes, so dropping 14 also takes 2 bytes from the chunk before
    // it.
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x89}},
        {"text", text},
        {"png signature only", Head(png, 8)},
        {"png header only", Head(png, 33)},
        {"png cut in half", Head(png, png.size() / 2)},
        {"png cut inside its last data chunk", Head(png, png.size() - 14)},
        {"png garbage after the signature", garbageAfterPngSignature},
        {"png of 20000 x 20000", PngClaiming(20000, 20000)},
        {"png of 16385 x 1", tools::EncodePng(16385, 1, std::vector<uint32_t>(16385, 0xFF000000u))},
        {"jpeg signature only", Head(jpg, 3)},
        {"jpeg header only", Head(jpg, 300)},
        {"jpeg cut in half", Head(jpg, jpg.size() / 2)},
        {"jpeg garbage after the signature", garbageAfterJpegSignature},
        {"jpeg of 30000 x 30000", JpegClaiming(30000, 30000)},
        {"jpeg of 0 x 16", JpegClaiming(0, 16)},
    };
    for (const Case& c : cases) {
        platform::Image image;
        // The image starts out filled, so a failure has to clear it; leaving it untouched would
        // not pass.
        image.width = 5;
        image.height = 5;
        image.pixels.assign(25, 1u);
        // Both streams are captured around the decode alone, so a message printed by a decoding
        // library makes the case fail.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const bool ok = platform::DecodeImage(c.bytes.data(), c.bytes.size(), &image);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_EQ(image.height, 0) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
        EXPECT_EQ(out + err, "") << c.what;
    }
    platform::Image image;
    EXPECT_FALSE(platform::DecodeImage(nullptr, 10, &image));
    EXPECT_FALSE(platform::DecodeImage(png.data(), png.size(), nullptr));
}

TEST(DecodeImage, TakesTheWidestPictureATextureCanHold)
{
    // The limit itself: 16384 is accepted here, while 16385 is refused in the cases above.
    const Bytes png = tools::EncodePng(16384, 1, std::vector<uint32_t>(16384, 0xFF000000u));
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(png.data(), png.size(), &image));
    EXPECT_EQ(image.width, 16384);
}

TEST(DecodeImage, CompletePicturesStillDecodeAfterFailures)
{
    // The error paths leave nothing behind that spoils the next decode.
    const Bytes jpg = tools::EncodeJpeg(32, 16, std::vector<uint32_t>(32 * 16, 0xFF808080u));
    platform::Image image;
    EXPECT_FALSE(platform::DecodeImage(jpg.data(), jpg.size() / 2, &image));
    ASSERT_TRUE(platform::DecodeImage(jpg.data(), jpg.size(), &image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 16);
}
