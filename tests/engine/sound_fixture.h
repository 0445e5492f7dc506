// The headless sound device on the virtual clock in platform::Get() for the length of a
// test, and sound files written into a temporary folder: Ogg scrambled as the game's assets
// are, WAV plain.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_sound.h"
#include "engine/platform/platform.h"
#include "engine/scramble.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sounds_encoder.h"

class HeadlessSoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        platform::Get().clock = &clock;
        platform::Get().sound = &device;
    }

    void TearDown() override { platform::Get() = saved; }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A scrambled Ogg Vorbis asset of the tone.
    std::string WriteOgg(const std::string& name, const sample_data::ToneSpec& spec = {})
    {
        std::vector<uint8_t> bytes =
            sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
        EXPECT_FALSE(bytes.empty());
        ScrambleAsset(bytes.data(), bytes.size());
        return WriteFile(name, bytes);
    }

    std::string WriteWav(const std::string& name, const sample_data::ToneSpec& spec = {})
    {
        return WriteFile(name, sample_data::MakeWave(sample_data::SynthesiseTone(spec),
                                                     spec.channels, spec.rate));
    }

    platform::HeadlessClock clock;
    platform::HeadlessSound device{&clock};
    fixtures::TempDir dir;

private:
    platform::Platform saved;
};
