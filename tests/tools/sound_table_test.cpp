/*
 * Writes the sample sounds into a temporary folder and reads them back through the engine's asset
 * reader and the platform's decoders. One test compares chosen sounds with fixed formats and
 * lengths; the other walks the whole sound table and measures how far from zero each channel ends.
 * Decoded serves the second, turning either file kind into 16-bit samples.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/platform.h"
#include "engine/platform/vorbis.h"
#include "engine/platform/wav.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

TEST(SampleSounds, OggSoundsAreScrambledAndDecodeToTheirFormats)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    ASSERT_TRUE(sample_data::BuildSampleSounds(out));

    struct Expected {
        const char* path;
        uint16_t channels;
        uint32_t rate;
        size_t frames;
    };
    const Expected oggs[] = {
        {"data/sfx/Samples/Tone.ogg", 1, 44100, 44100},
        {"data/sfx/Samples/Stereo.ogg", 2, 44100, 22050},
        {"data/sfx/Samples/Loop.ogg", 1, 22050, 22050},
    };
    for (const Expected& e : oggs) {
        SCOPED_TRACE(e.path);
        const std::string path = dir / e.path;
        std::vector<uint8_t> raw;
        ASSERT_TRUE(platform::Get().files->ReadWholeFile(path, &raw));
        platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        // The bytes as stored must fail to decode, which shows they are scrambled; the same file
        // read as an asset must then decode.
        EXPECT_FALSE(platform::DecodeOgg(raw.data(), raw.size(), &format, &pcm));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadAssetFile(path.c_str(), &bytes));
        ASSERT_TRUE(platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm));
        EXPECT_EQ(format.channels, e.channels);
        EXPECT_EQ(format.samplesPerSec, e.rate);
        // With 16-bit samples a stereo frame takes 4 bytes, so Stereo.ogg's 22050 frames give
        // 88200.
        EXPECT_EQ(pcm.size(), e.frames * format.blockAlign);
    }

    platform::WaveFile wave;
    ASSERT_TRUE(wave.Open((dir / "data/sfx/Samples/Click.wav").c_str(), nullptr, 1));
    EXPECT_TRUE(platform::IsPlayableFormat(*wave.GetFormat()));
    EXPECT_EQ(wave.GetFormat()->samplesPerSec, 22050u);
    EXPECT_EQ(wave.GetDataSize(), 4410);
}

namespace {

// The decoded samples of a written sound, interleaved.
std::vector<int16_t> Decoded(const std::string& path, uint16_t* channels)
{
    std::vector<uint8_t> pcm;
    platform::WaveFormat format;
    platform::WaveFile wave;
    // The length check comes first because size() - 4 would wrap round on a shorter path.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0) {
        if (!wave.Open(path.c_str(), nullptr, platform::WaveFile::kRead)) {
            return {};
        }
        format = *wave.GetFormat();
        pcm.resize(static_cast<size_t>(wave.GetDataSize()));
        int32_t read = 0;
        wave.Read(pcm.data(), wave.GetDataSize(), &read);
        // Trimmed to what was really read, so unread zeros can't pass for a silent ending.
        pcm.resize(static_cast<size_t>(read));
    } else {
        std::vector<uint8_t> bytes;
        if (!ReadAssetFile(path.c_str(), &bytes) ||
            !platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm)) {
            // Failure leaves *channels unset; the caller starts it at 0 and asserts on it.
            return {};
        }
    }
    *channels = format.channels;
    std::vector<int16_t> samples(pcm.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1 after the cast.
        samples[i] = static_cast<int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
    }
    return samples;
}

}  // namespace

// A sound that ends mid-wave drops from its level to silence in one sample: a tick each time
// it plays. Every sound of the sample tree ends no further from zero than its wave moves in a
// sample there, as it does at a whole cycle's end or a fade's.
TEST(SampleSounds, EverySoundEndsAtZero)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    size_t count = 0;
    const sample_data::SampleSound* rows = sample_data::SampleSoundRows(&count);
    // An empty table would otherwise pass without testing a sound.
    ASSERT_GT(count, 20u);
    for (size_t r = 0; r < count; ++r) {
        const sample_data::SampleSound& row = rows[r];
        SCOPED_TRACE(row.path);
        ASSERT_TRUE(sample_data::WriteSound(out, row));
        uint16_t channels = 0;
        const std::vector<int16_t> samples = Decoded(dir / row.path, &channels);
        ASSERT_GT(channels, 0);
        // Also keeps the index of the last frame below in range.
        ASSERT_GT(samples.size(), 64u * channels);
        for (uint16_t c = 0; c < channels; ++c) {
            const double hz = c == 0 ? row.tone.hz : row.tone.rightHz;
            // A sine's steepest step at this pitch and level; the coder adds a little.
            const double step = row.tone.amplitude * 32767.0 * 2.0 * 3.14159265 * hz / row.tone.rate;
            // Samples are interleaved, so the last frame is the final channels entries: of 1000
            // stereo samples, 998 is left and 999 right.
            const int16_t last = samples[samples.size() - channels + c];
            // For amplitude 0.5 at 440 Hz and rate 44100 the step is about 1027 and the limit
            // about 1382, far below the peak of 16383.
            EXPECT_LE(std::abs(last), 1.2 * step + 150) << "channel " << c;
        }
    }
}
