#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"

namespace sample_data {

namespace {

bool WriteOgg(SampleWriter& out, const char* relPath, const ToneSpec& spec)
{
    std::vector<uint8_t> ogg = EncodeOgg(SynthesiseTone(spec), spec.channels, spec.rate);
    return !ogg.empty() && out.WriteAsset(relPath, std::move(ogg));
}

}  // namespace

bool BuildSampleSounds(SampleWriter& out)
{
    bool ok = true;
    // A second of 440 Hz: long enough to hear a fade, short enough to hear it end.
    ok = WriteOgg(out, "data/sfx/Samples/Tone.ogg", ToneSpec{}) && ok;
    // Half a second with a different tone in each ear.
    ToneSpec stereo;
    stereo.channels = 2;
    stereo.frames = 22050;
    ok = WriteOgg(out, "data/sfx/Samples/Stereo.ogg", stereo) && ok;
    // Loops without a click: 220 Hz fits 100 whole cycles into 22050 frames.
    ToneSpec loop;
    loop.rate = 22050;
    loop.frames = 22050;
    loop.hz = 220.0;
    ok = WriteOgg(out, "data/sfx/Samples/Loop.ogg", loop) && ok;
    // WAV sounds are plain files.
    ToneSpec click;
    click.rate = 22050;
    click.frames = 2205;
    click.hz = 1000.0;
    ok = out.WritePlain("data/sfx/Samples/Click.wav",
                        MakeWave(SynthesiseTone(click), click.channels, click.rate)) &&
         ok;
    return ok;
}

}  // namespace sample_data
