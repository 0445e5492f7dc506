/*
 * Builds small RIFF/WAVE images in memory, writes them to disk and checks what platform::WaveFile
 * makes of them. The helpers nest: numbers go into a format body, bodies go into chunks, and Riff
 * wraps the finished chunks, so a test can bend one layer and keep the rest well formed. The
 * fixture turns the bytes into a path for Open, after which the tests look at the format, the
 * sizes and the bytes read. The last test feeds in the sample builder's output instead of
 * hand-made chunks.
 */
#include "engine/platform/wav.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/sample_data/sounds_encoder.h"

namespace {

// Low byte first, as RIFF stores its numbers; bits above the sixteenth are dropped, which lets
// Put32 pass its halves through here.
void Put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// UINT32_MAX stands for "use the body's real size"; any other value is written as given, so a
// header can lie about its data. The pad byte after an odd body is not counted in the size: a
// 3-byte body says 3 but takes 8 + 3 + 1 = 12 bytes.
void PutChunk(std::vector<uint8_t>* out, const char* id, const std::vector<uint8_t>& body,
              uint32_t claimedSize = UINT32_MAX)
{
    out->insert(out->end(), id, id + 4);
    Put32(out, claimedSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimedSize);
    out->insert(out->end(), body.begin(), body.end());
    if (body.size() & 1) {
        out->push_back(0);
    }
}

// Gives the 16-byte body without the extra-size field, which callers append when they need it.
// Stereo at 16 bits has align 2 * 16 / 8 = 4, so 22050 Hz gives 88200 bytes per second; mono at 4
// bits rounds down to an align of 0.
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::vector<uint8_t> f;
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    Put16(&f, tag);
    Put16(&f, channels);
    Put32(&f, rate);
    Put32(&f, rate * align);
    Put16(&f, align);
    Put16(&f, bits);
    return f;
}

std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks, const char* form = "WAVE")
{
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header but counts the 4-byte form name.
    Put32(&out, static_cast<uint32_t>(4 + chunks.size()));
    out.insert(out.end(), form, form + 4);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// GoogleTest builds a new fixture for each test, so tests don't share a directory object.
class WaveFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fixtures::TempDir dir;
};

const std::vector<uint8_t> kSamples{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

TEST_F(WaveFileTest, PcmFileGivesItsFormatAndItsSampleBytes)
{
    // An odd-sized chunk before "fmt " is skipped with its pad byte.
    std::vector<uint8_t> chunks;
    PutChunk(&chunks, "LIST", {'a', 'b', 'c'});
    PutChunk(&chunks, "fmt ", Fmt(1, 2, 22050, 16));
    PutChunk(&chunks, "data", kSamples);
    platform::WaveFile wave;
    ASSERT_TRUE(wave.Open(Write("a.wav", Riff(chunks)).c_str(), nullptr, 1));
    ASSERT_NE(wave.GetFormat(), nullptr);
    const platform::WaveFormat& f = *wave.GetFormat();
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.avgBytesPerSec, 88200u);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.cbSize, 0);
    EXPECT_TRUE(f.extra.empty());
    // Ten bytes are two and a half 4-byte frames: the size is reported as stored, not rounded to
    // whole frames.
    EXPECT_EQ(wave.GetDataSize(), 10);

    // Reads run on from where the last one stopped and never past the chunk.
    std::vector<uint8_t> out(16, 0xEE);
    int32_t read = -1;
    ASSERT_TRUE(wave.Read(out.data(), 4, &read));
    EXPECT_EQ(read, 4);
    ASSERT_TRUE(wave.Read(out.data() + 4, 16, &read));
    EXPECT_EQ(read, 6);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 10), kSamples);
    // The 0xEE fill shows that the byte just after the ten samples was left untouched.
    EXPECT_EQ(out[10], 0xEE);
    // Rewind starts the data again.
    ASSERT_TRUE(wave.Rewind());
    ASSERT_TRUE(wave.Read(out.data(), 10, &read));
    EXPECT_EQ(read, 10);
    EXPECT_FALSE(wave.Read(nullptr, 10, &read));
    EXPECT_FALSE(wave.Read(out.data(), 10, nullptr));
}

TEST_F(WaveFileTest, OtherFormatTagsKeepTheirExtraBytes)
{
    std::vector<uint8_t> fmt = Fmt(0x11, 1, 22050, 4);
    // The extra-size field, followed by the two bytes it counts, makes a 20-byte body.
    Put16(&fmt, 2);
    fmt.push_back(0xF9);
    fmt.push_back(0x01);
    std::vector<uint8_t> chunks;
    PutChunk(&chunks, "fmt ", fmt);
    PutChunk(&chunks, "data", kSamples);
    platform::WaveFile wave;
    wave.Open(Write("adpcm.wav", Riff(chunks)).c_str(), nullptr, 1);
    ASSERT_NE(wave.GetFormat(), nullptr);
    EXPECT_EQ(wave.GetFormat()->formatTag, 0x11);
    EXPECT_EQ(wave.GetFormat()->cbSize, 2);
    EXPECT_EQ(wave.GetFormat()->extra, (std::vector<uint8_t>{0xF9, 0x01}));
    EXPECT_EQ(wave.GetDataSize(), 10);
    // Devices play PCM only.
    EXPECT_FALSE(platform::IsPlayableFormat(*wave.GetFormat()));
}

TEST_F(WaveFileTest, BrokenFilesGiveNoFormatOrNoData)
{
    auto with = [](const std::vector<uint8_t>& fmt, bool data) {
        std::vector<uint8_t> chunks;
        PutChunk(&chunks, "fmt ", fmt);
        if (data) {
            PutChunk(&chunks, "data", kSamples);
        }
        return chunks;
    };
    std::vector<uint8_t> shortFmt = Fmt(1, 1, 22050, 16);
    // Cuts off the last field, bits per sample.
    shortFmt.resize(14);
    std::vector<uint8_t> extraCut = Fmt(0x11, 1, 22050, 4);
    // Claims 40 extra bytes while the body ends right here.
    Put16(&extraCut, 40);
    std::vector<uint8_t> dataFirst;
    PutChunk(&dataFirst, "data", kSamples);
    std::vector<uint8_t> good = Riff(with(Fmt(1, 1, 22050, 16), true));
    // The last two fields are tracked apart because a failed Open can still leave one half known:
    // a bad format doesn't hide the data size, nor does missing data hide the format.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool format;
        bool data;
    };
    const Case cases[] = {
        {"empty", {}, false, false},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, false, false},
        {"not wave", Riff(with(Fmt(1, 1, 22050, 16), true), "AVI "), false, false},
        {"fmt of 14 bytes", Riff(with(shortFmt, true)), false, true},
        {"extra bytes missing", Riff(with(extraCut, true)), false, true},
        {"no fmt", Riff(dataFirst), false, true},
        {"no data", Riff(with(Fmt(1, 1, 22050, 16), false)), true, false},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 30), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::WaveFile wave;
        // Each case overwrites the same file, since ofstream truncates it on opening.
        EXPECT_FALSE(wave.Open(Write("broken.wav", c.bytes).c_str(), nullptr, 1));
        EXPECT_EQ(wave.GetFormat() != nullptr, c.format);
        EXPECT_EQ(wave.GetDataSize() != 0, c.data);
    }
    platform::WaveFile wave;
    EXPECT_FALSE(wave.Open((dir / "missing.wav").c_str(), nullptr, 1));
    EXPECT_EQ(wave.GetDataSize(), 0);
    // On Linux a directory can often be opened for reading and fails only when read, so it is
    // tried apart from the missing file.
    EXPECT_FALSE(wave.Open(dir.Path().c_str(), nullptr, 1));
}

TEST_F(WaveFileTest, DataChunkLongerThanTheFileFailsTheRead)
{
    std::vector<uint8_t> chunks;
    PutChunk(&chunks, "fmt ", Fmt(1, 1, 22050, 16));
    PutChunk(&chunks, "data", kSamples, 1000);
    platform::WaveFile wave;
    // An overlong claim doesn't fail Open; it shows only in the held size and in the read.
    ASSERT_TRUE(wave.Open(Write("short.wav", Riff(chunks)).c_str(), nullptr, 1));
    EXPECT_EQ(wave.GetDataSize(), 1000);
    // What may be allocated is what the file holds, not what the chunk claims.
    EXPECT_EQ(wave.GetDataHeld(), 10);
    std::vector<uint8_t> out(1000);
    int32_t read = -1;
    EXPECT_FALSE(wave.Read(out.data(), 1000, &read));
    // A short read counts as no read: the ten bytes present are not reported as a partial result.
    EXPECT_EQ(read, 0);
}

TEST_F(WaveFileTest, ReadsTheBuildersWaveFiles)
{
    sample_data::ToneSpec spec;
    spec.rate = 11025;
    spec.frames = 1000;
    const std::vector<int16_t> samples = sample_data::SynthesiseTone(spec);
    platform::WaveFile wave;
    ASSERT_TRUE(wave.Open(Write("tone.wav", sample_data::MakeWave(samples, 1, 11025)).c_str(),
                          nullptr, 1));
    EXPECT_TRUE(platform::IsPlayableFormat(*wave.GetFormat()));
    ASSERT_EQ(wave.GetDataSize(), 2000);
    EXPECT_EQ(wave.GetDataHeld(), 2000);
    std::vector<uint8_t> out(2000);
    int32_t read = 0;
    ASSERT_TRUE(wave.Read(out.data(), 2000, &read));
    // Sample 100 starts at byte 200, low byte first; the cast brings back the sign.
    EXPECT_EQ(static_cast<int16_t>(out[200] | out[201] << 8), samples[100]);
}
