/*
 * Synthesises one tone per table row, encodes it as Ogg and hands the bytes to the writer under
 * the row's path.
 */
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"

namespace sample_data {

bool BuildInterfaceSounds(SampleWriter& out)
{
    struct Row {
        const char* path;
        double hz;
        int frames;
    };
    // Short blips, each its own pitch so that they can be told apart by ear.
    const Row rows[] = {
        {"data/sfx/Common/ButtonClick.ogg", 880.0, 2205},
        {"data/sfx/Common/ButtonHighlight.ogg", 1320.0, 1764},
        {"data/sfx/Common/WindowOpen.ogg", 523.0, 6615},
        {"data/sfx/Common/WindowClose.ogg", 392.0, 6615},
        {"data/sfx/Common/Transition.ogg", 262.0, 22050},
    };
    bool ok = true;
    for (const Row& row : rows) {
        ToneSpec spec;
        spec.hz = row.hz;
        spec.frames = row.frames;
        spec.amplitude = 0.3;
        std::vector<uint8_t> ogg = EncodeOgg(SynthesiseTone(spec), spec.channels, spec.rate);
        // The running result stands last, so one failed row does not keep later rows from being
        // tried; an empty encoding counts as a failure and skips the write.
        ok = !ogg.empty() && out.WriteAsset(row.path, std::move(ogg)) && ok;
    }
    return ok;
}

}  // namespace sample_data
