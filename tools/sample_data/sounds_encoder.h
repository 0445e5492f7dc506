// Sounds for the sample data and the tests: tones synthesised as 16-bit PCM, encoded as
// Ogg Vorbis with libvorbisenc or wrapped in a plain RIFF/WAVE file.
#pragma once

#include <cstdint>
#include <vector>

namespace sample_data {

struct ToneSpec {
    int channels = 1;
    int rate = 44100;
    int frames = 44100;
    double hz = 440.0;       // the left channel; the right plays rightHz
    double rightHz = 660.0;
    double amplitude = 0.5;  // of full scale
};

// Interleaved signed 16-bit samples of a sine tone.
std::vector<int16_t> SynthesiseTone(const ToneSpec& spec);
// A complete Ogg Vorbis file (not scrambled); empty when the encoder refuses the format.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                               float quality = 0.4f);
// A plain PCM WAV file of the bytes.
std::vector<uint8_t> MakeWave(const std::vector<uint8_t>& pcm, int channels, int rate, int bits);
std::vector<uint8_t> MakeWave(const std::vector<int16_t>& samples, int channels, int rate);

}  // namespace sample_data
