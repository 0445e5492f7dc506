#include "engine/platform/vorbis.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "tools/sample_data/sounds_encoder.h"

namespace {

std::vector<uint8_t> EncodeTone(const sample_data::ToneSpec& spec)
{
    return sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
}

// Sign changes of the left channel: twice the tone's cycles.
int ZeroCrossings(const std::vector<uint8_t>& pcm, int channels)
{
    int crossings = 0;
    int16_t previous = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2 * channels) {
        const auto s = static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8);
        if ((s >= 0) != (previous >= 0)) {
            ++crossings;
        }
        previous = s;
    }
    return crossings;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, unreflected, over the page with
// its checksum field zeroed.
uint32_t OggCrc(const uint8_t* p, size_t n)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= static_cast<uint32_t>(p[i]) << 24;
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// The stream with its last page's sample position set to granule, checksum mended.
std::vector<uint8_t> WithLastGranule(std::vector<uint8_t> ogg, uint64_t granule)
{
    size_t page = ogg.size() - 4;
    while (page > 0 && std::memcmp(&ogg[page], "OggS", 4) != 0) {
        --page;
    }
    for (int i = 0; i < 8; ++i) {
        ogg[page + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
    }
    const size_t segments = ogg[page + 26];
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) {
        length += ogg[page + 27 + i];
    }
    std::memset(&ogg[page + 22], 0, 4);
    const uint32_t crc = OggCrc(&ogg[page], length);
    for (int i = 0; i < 4; ++i) {
        ogg[page + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    return ogg;
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(OggMemorySource, ReadsSeeksAndTellsLikeAFile)
{
    std::vector<uint8_t> bytes(100);
    std::iota(bytes.begin(), bytes.end(), 0);
    platform::OggMemorySource source(bytes.data(), 100);
    EXPECT_EQ(source.position, 0);

    // vorbisfile's length probe: seek 0 from the end, then tell.
    EXPECT_EQ(platform::OggMemorySeek(&source, 0, SEEK_END), 0);
    EXPECT_EQ(platform::OggMemoryTell(&source), 100);
    uint8_t out[128] = {};
    EXPECT_EQ(platform::OggMemoryRead(out, 1, 10, &source), 0u);

    struct SeekCase {
        int64_t offset;
        int whence;
        long expected;
    };
    const SeekCase seeks[] = {
        {40, SEEK_SET, 40},   {500, SEEK_SET, 100}, {-5, SEEK_SET, 0},
        {30, SEEK_SET, 30},   {10, SEEK_CUR, 40},   {200, SEEK_CUR, 100},
        {-150, SEEK_CUR, 0},  {-10, SEEK_END, 90},  {7, SEEK_END, 100},
        {INT64_MAX, SEEK_END, 100}, {INT64_MIN, SEEK_SET, 0},
    };
    for (const SeekCase& c : seeks) {
        EXPECT_EQ(platform::OggMemorySeek(&source, c.offset, c.whence), 0);
        EXPECT_EQ(platform::OggMemoryTell(&source), c.expected)
            << c.offset << " from " << c.whence;
    }
    // Any other origin leaves the position alone.
    platform::OggMemorySeek(&source, 20, SEEK_SET);
    EXPECT_EQ(platform::OggMemorySeek(&source, 5, 7), 0);
    EXPECT_EQ(platform::OggMemoryTell(&source), 20);

    // A read asking for more than is left gets only the rest.
    platform::OggMemorySeek(&source, 90, SEEK_SET);
    EXPECT_EQ(platform::OggMemoryRead(out, 4, 16, &source), 10u);
    EXPECT_EQ(out[0], 90);
    EXPECT_EQ(out[9], 99);
    EXPECT_EQ(platform::OggMemoryTell(&source), 100);
    platform::OggMemorySeek(&source, 0, SEEK_SET);
    EXPECT_EQ(platform::OggMemoryRead(out, 8, 2, &source), 16u);
    EXPECT_EQ(out[15], 15);
    EXPECT_EQ(platform::OggMemoryRead(out, 1, SIZE_MAX, &source), 84u);
}

TEST(DecodeOgg, GivesWholeSixteenBitPcmWithItsFormat)
{
    struct Case {
        int channels;
        int rate;
        int frames;
        uint16_t blockAlign;
        uint32_t avgBytesPerSec;
    };
    const Case cases[] = {
        {1, 22050, 22050, 2, 44100},
        {2, 44100, 22050, 4, 176400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        sample_data::ToneSpec spec;
        spec.channels = c.channels;
        spec.rate = c.rate;
        spec.frames = c.frames;
        const std::vector<uint8_t> ogg = EncodeTone(spec);
        platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        ASSERT_TRUE(platform::DecodeOgg(ogg.data(), ogg.size(), &format, &pcm));
        EXPECT_EQ(format.formatTag, 1);
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_EQ(format.samplesPerSec, static_cast<uint32_t>(c.rate));
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.blockAlign, c.blockAlign);
        EXPECT_EQ(format.avgBytesPerSec, c.avgBytesPerSec);
        EXPECT_TRUE(platform::IsPlayableFormat(format));
        EXPECT_EQ(pcm.size(), static_cast<size_t>(c.frames) * c.blockAlign);
        // 440 Hz over the sound's length, give or take the encoder's edges.
        const int cycles = 440 * c.frames / c.rate;
        EXPECT_NEAR(ZeroCrossings(pcm, c.channels), 2 * cycles, 4);
    }
}

TEST(DecodeOgg, RefusesWhatIsNoOggVorbisStream)
{
    const std::vector<uint8_t> ogg = EncodeTone({});
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    std::vector<uint8_t> headerCut(ogg.begin(), ogg.begin() + 40);
    std::vector<uint8_t> damaged = ogg;
    // The identification header's first page: no stream can start without it.
    for (size_t i = 0; i < 60; ++i) {
        damaged[i] ^= 0x5A;
    }
    const std::vector<std::vector<uint8_t>> inputs = {{}, garbage, headerCut, damaged};
    for (const std::vector<uint8_t>& input : inputs) {
        platform::WaveFormat format;
        std::vector<uint8_t> pcm{1, 2, 3};
        EXPECT_FALSE(platform::DecodeOgg(input.data(), input.size(), &format, &pcm))
            << input.size() << " bytes";
        EXPECT_TRUE(pcm.empty());
    }
}

TEST(DecodeOgg, ADamagedStreamKeepsWhatCameBeforeAtSixteenBits)
{
    // Two seconds of noise: many pages, so that the damage lands in the middle.
    std::vector<int16_t> noise(88200);
    uint32_t x = 1;
    for (int16_t& v : noise) {
        x = x * 1103515245u + 12345u;
        v = static_cast<int16_t>(static_cast<int>((x >> 16) & 0x3FFF) - 8192);
    }
    const std::vector<uint8_t> ogg = sample_data::EncodeOgg(noise, 1, 44100);
    std::vector<uint8_t> damaged = ogg;
    for (size_t i = 0; i < 8; ++i) {
        damaged[damaged.size() * 6 / 10 + i] ^= 0xFF;
    }
    const std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + ogg.size() * 6 / 10);
    const std::vector<uint8_t>* inputs[] = {&damaged, &cut};
    for (const std::vector<uint8_t>* input : inputs) {
        platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        ASSERT_TRUE(platform::DecodeOgg(input->data(), input->size(), &format, &pcm));
        // Still 16-bit samples, though fewer bytes came out than the stream's length says.
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.blockAlign, 2);
        EXPECT_EQ(format.avgBytesPerSec, 88200u);
        EXPECT_GT(pcm.size(), 88200u / 2);
        EXPECT_LT(pcm.size(), 88200u * 2 * 8 / 10);
    }
}

TEST(DecodeOgg, ASoundLongerThanTheBoundIsRefusedBeforeItIsDecoded)
{
    // A minute of stereo silence: about 10 MB decoded from a few kilobytes.
    sample_data::ToneSpec silence;
    silence.channels = 2;
    silence.frames = 60 * 44100;
    silence.amplitude = 0.0;
    const std::vector<uint8_t> ogg = EncodeTone(silence);
    ASSERT_FALSE(ogg.empty());
    const size_t decoded = size_t{60} * 44100 * 4;
    platform::WaveFormat format;
    std::vector<uint8_t> pcm;
    ASSERT_TRUE(platform::DecodeOgg(ogg.data(), ogg.size(), &format, &pcm, decoded));
    EXPECT_EQ(pcm.size(), decoded);
    EXPECT_FALSE(platform::DecodeOgg(ogg.data(), ogg.size(), &format, &pcm, decoded - 4));
    EXPECT_TRUE(pcm.empty());

    // The same few kilobytes claiming an hour (635 MB decoded) and 2^40 samples: refused at
    // once under the default bound, with nothing decoded and nothing allocated for them.
    const long before = PeakResidentKb();
    for (uint64_t granule : {uint64_t{3600} * 44100, uint64_t{1} << 40}) {
        SCOPED_TRACE(granule);
        const std::vector<uint8_t> longer = WithLastGranule(ogg, granule);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(platform::DecodeOgg(longer.data(), longer.size(), &format, &pcm));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024);
    EXPECT_LT(platform::kMaxDecodedOggBytes, size_t{400} << 20);
    EXPECT_GE(platform::kMaxDecodedOggBytes, size_t{30} * 60 * 44100 * 4);
}

TEST(DecodeOgg, AStreamClaimingLessThanItHoldsStillStopsAtTheBound)
{
    // Ten seconds of silence whose last page claims a tenth of a second: the decoder gives
    // all ten seconds, so the claim alone cannot hold the bound.
    sample_data::ToneSpec silence;
    silence.frames = 10 * 44100;
    silence.amplitude = 0.0;
    const std::vector<uint8_t> ogg = WithLastGranule(EncodeTone(silence), 4410);
    platform::WaveFormat format;
    std::vector<uint8_t> pcm;
    ASSERT_TRUE(platform::DecodeOgg(ogg.data(), ogg.size(), &format, &pcm));
    EXPECT_GT(pcm.size(), size_t{9} * 44100 * 2);
    EXPECT_FALSE(platform::DecodeOgg(ogg.data(), ogg.size(), &format, &pcm, 44100 * 2));
    EXPECT_TRUE(pcm.empty());
}
