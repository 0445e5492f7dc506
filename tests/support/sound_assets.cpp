/*
 * Synthesises a mono tone, encodes it as Ogg and writes it as an asset, returning false when the
 * encoding comes out empty or the write fails.
 */
#include "tests/support/sound_assets.h"

#include <vector>

#include "tools/common/picture_writer.h"
#include "tools/sample_data/sounds_encoder.h"

namespace fixtures {

bool WriteToneOgg(const std::string& path, uint32_t frames)
{
    sample_data::ToneSpec spec;
    spec.channels = 1;
    spec.rate = 22050;
    spec.frames = static_cast<int>(frames);
    const std::vector<uint8_t> ogg =
        sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
    return !ogg.empty() && tools::WriteAsset(path, ogg);
}

}  // namespace fixtures
