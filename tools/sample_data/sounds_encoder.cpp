/*
 * Sine tones become interleaved 16-bit samples here, and such samples become a complete file image
 * in memory, either Ogg Vorbis or RIFF/WAVE. SynthesiseTone's result can go straight to EncodeOgg
 * or to the 16-bit MakeWave, given the same channel count and rate. Both build a byte vector front
 * to back through small append helpers. Nothing is kept between calls, and the fixed stream serial
 * keeps the Ogg output repeatable.
 */
#include "tools/sample_data/sounds_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace sample_data {

namespace {

// Any fixed serial: the same input always gives the same bytes.
constexpr int kSerial = 0x56454C4D;
constexpr int kChunkFrames = 1024;

void Append(std::vector<uint8_t>* out, const ogg_page& page)
{
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

void PutU16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

// Little-endian, low half first: 44100 (0xAC44) goes out as 44 AC 00 00.
void PutU32(std::vector<uint8_t>* out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>* out, const char* tag)
{
    // Byte by byte: GCC 12's overflow check misreads a four-byte range insert when optimising.
    for (int i = 0; i < 4; ++i) {
        out->push_back(static_cast<uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<int16_t> SynthesiseTone(const ToneSpec& spec)
{
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(spec.frames) * spec.channels);
    const double twoPi = 6.283185307179586;
    for (int i = 0; i < spec.frames; ++i) {
        for (int c = 0; c < spec.channels; ++c) {
            // Every channel after the first plays rightHz; a mono tone never uses it.
            const double hz = c == 0 ? spec.hz : spec.rightHz;
            // The phase comes from the frame index, so rounding errors do not build up over a long
            // tone. Scaling by 32767 keeps both peaks within int16_t for amplitudes up to 1.0.
            const double v = spec.amplitude * std::sin(twoPi * hz * i / spec.rate);
            samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
        }
    }
    return samples;
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                               float quality)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // The channel test also protects the division by channels further down. A refused format
    // returns an empty vector, which callers can test for.
    if (channels <= 0 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the three headers out even when they don't fill a page, so the audio starts
    // on a fresh page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(&out, page);
    }

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 2205 frames go in as 1024, 1024 and 157; the next pass gets n == 0 and signals the end.
        const size_t n = std::min<size_t>(kChunkFrames, frames - done);
        if (n == 0) {
            // No frames written marks the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // A chunk may complete no block or several, so the encoder is drained before it is fed
        // again.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(&out, page);
                    // Only the page carrying the end-of-stream flag stops the outer loop.
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Teardown runs in reverse order of setup, with info last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> MakeWave(const std::vector<uint8_t>& pcm, int channels, int rate, int bits)
{
    const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
    std::vector<uint8_t> out;
    PutTag(&out, "RIFF");
    // Counts everything after this field, pad byte included: 4410 bytes of PCM give 36 + 4410 =
    // 4446.
    PutU32(&out, static_cast<uint32_t>(4 + 8 + 16 + 8 + pcm.size() + (pcm.size() & 1)));
    PutTag(&out, "WAVE");
    PutTag(&out, "fmt ");
    PutU32(&out, 16);
    PutU16(&out, 1);
    PutU16(&out, static_cast<uint32_t>(channels));
    PutU32(&out, static_cast<uint32_t>(rate));
    PutU32(&out, align * static_cast<uint32_t>(rate));
    PutU16(&out, align);
    PutU16(&out, static_cast<uint32_t>(bits));
    PutTag(&out, "data");
    // The data size leaves out the pad byte that keeps the chunk even.
    PutU32(&out, static_cast<uint32_t>(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) {
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> MakeWave(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<uint8_t> pcm(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Going through unsigned keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE
        // FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        pcm[2 * i] = static_cast<uint8_t>(v);
        pcm[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return MakeWave(pcm, channels, rate, 16);
}

}  // namespace sample_data
