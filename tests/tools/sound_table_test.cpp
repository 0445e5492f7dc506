#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/platform.h"
#include "engine/platform/vorbis.h"
#include "engine/platform/wav.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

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
        EXPECT_FALSE(platform::DecodeOgg(raw.data(), raw.size(), &format, &pcm));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadAssetFile(path.c_str(), &bytes));
        ASSERT_TRUE(platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm));
        EXPECT_EQ(format.channels, e.channels);
        EXPECT_EQ(format.samplesPerSec, e.rate);
        EXPECT_EQ(pcm.size(), e.frames * format.blockAlign);
    }

    platform::WaveFile wave;
    ASSERT_TRUE(wave.Open((dir / "data/sfx/Samples/Click.wav").c_str(), nullptr, 1));
    EXPECT_TRUE(platform::IsPlayableFormat(*wave.GetFormat()));
    EXPECT_EQ(wave.GetFormat()->samplesPerSec, 22050u);
    EXPECT_EQ(wave.GetDataSize(), 4410);
}
