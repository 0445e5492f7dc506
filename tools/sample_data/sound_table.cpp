#include "tools/sample_data/sound_table.h"

#include <array>
#include <cmath>
#include <string_view>

#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each sound its own pitch, so that they can be told apart by ear.
constexpr std::array kSounds{
    // A second of 440 Hz: long enough to hear a fade, short enough to hear it end.
    SampleSound{SoundSet::Samples, "data/sfx/Samples/Tone.ogg",
                {1, 44100, 44100, 440.0, 660.0, 0.5}},
    // Half a second with a different tone in each ear.
    SampleSound{SoundSet::Samples, "data/sfx/Samples/Stereo.ogg",
                {2, 44100, 22050, 440.0, 660.0, 0.5}},
    // Loops without a click: 220 Hz fits 100 whole cycles into 22050 frames.
    SampleSound{SoundSet::Samples, "data/sfx/Samples/Loop.ogg",
                {1, 22050, 22050, 220.0, 660.0, 0.5}},
    SampleSound{SoundSet::Samples, "data/sfx/Samples/Click.wav",
                {1, 22050, 2205, 1000.0, 660.0, 0.5}},

    SampleSound{SoundSet::Interface, "data/sfx/Common/ButtonClick.ogg",
                {1, 44100, 2205, 880.0, 660.0, 0.3}},
    // The flat tones end on a whole cycle, at zero: cut mid-wave, each would end in a tick.
    SampleSound{SoundSet::Interface, "data/sfx/Common/ButtonHighlight.ogg",
                {1, 44100, 1470, 1320.0, 660.0, 0.3}},
    SampleSound{SoundSet::Interface, "data/sfx/Common/WindowOpen.ogg",
                {1, 44100, 6636, 525.0, 660.0, 0.3}},
    SampleSound{SoundSet::Interface, "data/sfx/Common/WindowClose.ogg",
                {1, 44100, 6525, 392.0, 660.0, 0.3}},
    SampleSound{SoundSet::Interface, "data/sfx/Common/Transition.ogg",
                {1, 44100, 22050, 262.0, 660.0, 0.3}},
    // The scenes' three success sounds, taken in turn, rise a step each; the end's chime.
    SampleSound{SoundSet::Interface, "data/sfx/Common/ItemSuccess1.ogg",
                {1, 44100, 6615, 784.0, 660.0, 0.3}, ToneShape::Fall},
    SampleSound{SoundSet::Interface, "data/sfx/Common/ItemSuccess2.ogg",
                {1, 44100, 6615, 880.0, 660.0, 0.3}, ToneShape::Fall},
    SampleSound{SoundSet::Interface, "data/sfx/Common/ItemSuccess3.ogg",
                {1, 44100, 6615, 988.0, 660.0, 0.3}, ToneShape::Fall},
    SampleSound{SoundSet::Interface, "data/sfx/Common/Welldone.ogg",
                {2, 44100, 44100, 523.0, 659.0, 0.3}, ToneShape::Swell},

    // Slow chords: the logo and menu music placeholders, and the intro movie's soundtrack, as
    // long as the movie.
    SampleSound{SoundSet::ProgramFlow, "data/sfx/Music/Logo.ogg",
                {2, 22050, 22050 * 4, 196.0, 294.0, 0.25}, ToneShape::Swell},
    SampleSound{SoundSet::ProgramFlow, "data/sfx/Music/Intro.ogg",
                {2, 22050, 22050 * 4, 220.0, 330.0, 0.25}, ToneShape::Swell},
    SampleSound{SoundSet::ProgramFlow, "data/sfx/Music/MainMenu.ogg",
                {2, 22050, 22050 * 8, 174.6, 174.6 * 1.5, 0.25}, ToneShape::Swell},
    SampleSound{SoundSet::ProgramFlow, "data/gfx/Videos/Intro.ogg",
                {2, 22050, 22050 * kIntroMovieSeconds, 261.6, 261.6 * 1.5, 0.25}, ToneShape::Swell},

    SampleSound{SoundSet::MainMenu, "data/sfx/Common/TypingSound1.ogg",
                {1, 22050, 1100, 1800.0, 660.0, 0.4}, ToneShape::Fall},
    SampleSound{SoundSet::MainMenu, "data/sfx/Common/TypingSound2.ogg",
                {1, 22050, 1100, 2100.0, 660.0, 0.4}, ToneShape::Fall},
    SampleSound{SoundSet::MainMenu, "data/sfx/Common/TypingSound3.ogg",
                {1, 22050, 1100, 2400.0, 660.0, 0.4}, ToneShape::Fall},

    SampleSound{SoundSet::Slideshow, "data/sfx/Music/SampleSlideshow.ogg",
                {2, 22050, 22050 * 6, 174.5, 218.0, 0.2}},
    SampleSound{SoundSet::Slideshow, "data/sfx/narrations/SampleDate.ogg",
                {1, 22050, 22050 * 2, 330.0, 330.0 * 1.25, 0.2}},
    SampleSound{SoundSet::Slideshow, "data/sfx/narrations/SampleLine1.ogg",
                {1, 22050, 22050 * 3, 392.0, 392.0 * 1.25, 0.2}},
    SampleSound{SoundSet::Slideshow, "data/sfx/narrations/SampleLine2.ogg",
                {1, 22050, 22050 * 3, 440.0, 440.0 * 1.25, 0.2}},

    // The heads-up display's hint is ready again.
    SampleSound{SoundSet::HudAndBar, "data/sfx/Common/HintAvailable.ogg",
                {1, 44100, 8775, 1568.0, 1568.0, 0.3}},

    // The rain of the place scene's rainy sill.
    SampleSound{SoundSet::Interface, "data/sfx/Ambient/Rain.ogg",
                {2, 22050, 22050 * 2, 110.0, 113.0, 0.15}, ToneShape::Swell},

    // A view movie's soundtrack is its file name with ".ogg" after it, as long as the movie.
    SampleSound{SoundSet::ViewMovies, kLetterMovie.soundtrack,
                {1, 22050, 22050 * kLetterMovieSeconds, 349.2, 349.2, 0.25}, ToneShape::Swell},
    SampleSound{SoundSet::ViewMovies, kHookMovie.soundtrack,
                {1, 22050, 22050 * kHookMovieSeconds, 261.6, 261.6, 0.25}, ToneShape::Swell},

    // Three clicks a little apart in pitch, a bright chord as the door opens, a low buzz.
    SampleSound{SoundSet::CaptainSafe, "data/gfx/puzzles/CaptainSafe/Button1.ogg",
                {1, 22050, 1323, 1480.0, 660.0, 0.4}, ToneShape::Fall},
    SampleSound{SoundSet::CaptainSafe, "data/gfx/puzzles/CaptainSafe/Button2.ogg",
                {1, 22050, 1323, 1661.0, 660.0, 0.4}, ToneShape::Fall},
    SampleSound{SoundSet::CaptainSafe, "data/gfx/puzzles/CaptainSafe/Button3.ogg",
                {1, 22050, 1323, 1865.0, 660.0, 0.4}, ToneShape::Fall},
    SampleSound{SoundSet::CaptainSafe, "data/gfx/puzzles/CaptainSafe/Open.ogg",
                {2, 22050, 22050, 523.3, 659.3, 0.3}, ToneShape::Swell},
    SampleSound{SoundSet::CaptainSafe, "data/gfx/puzzles/CaptainSafe/Wrong.ogg",
                {1, 22050, 6615, 110.0, 660.0, 0.4}},
    // An item put in its place on a view: a short low knock.
    SampleSound{SoundSet::Interface, "data/sfx/Common/GenericDrop.ogg",
                {1, 22050, 3308, 196.0, 196.0, 0.35}, ToneShape::Fall},
    // The hidden-object scene's penalty: a low drone that loops while it lasts.
    SampleSound{SoundSet::Interface, "data/sfx/Common/Penalty.ogg",
                {1, 22050, 22050, 110.0, 110.0, 0.3}, ToneShape::Swell},

    // Looped under the box game: it must join end to end, so it swells in and out.
    SampleSound{SoundSet::BoxGame, "data/sfx/Ambient/SlowPiano.ogg",
                {2, 22050, 22050 * 4, 220.0, 277.2, 0.2}, ToneShape::Swell},
    SampleSound{SoundSet::BoxGame, "data/sfx/Garden/Drop.ogg",
                {1, 22050, 2205, 1760.0, 1760.0, 0.3}, ToneShape::Fall},
    // A slow two-note swell that loops without a click; a soft whirr while the meter moves.
    SampleSound{SoundSet::OwnCanvasGames, "data/sfx/Ambient/MediumPiano.ogg",
                {2, 22050, 22050 * 6, 261.6, 392.0, 0.15}, ToneShape::Swell},
    SampleSound{SoundSet::OwnCanvasGames, "data/sfx/Common/Scroll.ogg",
                {1, 22050, 11025, 180.0, 180.0, 0.2}, ToneShape::Swell},
    // A low grinding hum looped while a ring slides: it swells so the loop point is not heard.
    SampleSound{SoundSet::RingPuzzle, "data/sfx/Events/RingMoving.ogg",
                {1, 22050, 11025, 98.0, 98.0, 0.25}, ToneShape::Swell},
    // Anna's voice over her room's movie, and the lock giving way under the landing's.
    SampleSound{SoundSet::LodgeUpperMovies, kAnnaRoomMovie.soundtrack,
                {1, 22050, 22050 * kLodgeUpperMovieSeconds, 329.6, 329.6, 0.25},
                ToneShape::Swell},
    SampleSound{SoundSet::LodgeUpperMovies, kDownstairsMovie.soundtrack,
                {1, 22050, 22050 * kLodgeUpperMovieSeconds, 146.8, 146.8, 0.25},
                ToneShape::Swell},
    // A floorboard lifting in the side room off the hall.
    SampleSound{SoundSet::LodgeUpperMovies, kPuzzlePieceMovie.soundtrack,
                {1, 22050, 22050 * kLodgeUpperMovieSeconds, 392.0, 392.0, 0.25},
                ToneShape::Swell},
};

std::vector<int16_t> Samples(const SampleSound& sound)
{
    const ToneSpec& tone = sound.tone;
    std::vector<int16_t> samples = SynthesiseTone(tone);
    if (sound.shape == ToneShape::Flat) {
        return samples;
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i / static_cast<size_t>(tone.channels)) / tone.frames;
        const double v = sound.shape == ToneShape::Swell ? samples[i] * std::sin(kPi * t)
                                                         : samples[i] * (1.0 - t) * (1.0 - t);
        samples[i] = static_cast<int16_t>(v);
    }
    return samples;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const SampleSound* SampleSoundRows(size_t* count)
{
    *count = kSounds.size();
    return kSounds.data();
}

bool WriteSound(SampleWriter& out, const SampleSound& sound)
{
    const ToneSpec& tone = sound.tone;
    if (EndsWith(sound.path, ".wav")) {
        return out.WritePlain(sound.path, MakeWave(Samples(sound), tone.channels, tone.rate));
    }
    std::vector<uint8_t> ogg = EncodeOgg(Samples(sound), tone.channels, tone.rate);
    return !ogg.empty() && out.WriteAsset(sound.path, std::move(ogg));
}

bool WriteSoundSet(SampleWriter& out, SoundSet set)
{
    bool ok = true;
    for (const SampleSound& sound : kSounds) {
        if (sound.set == set) {
            ok = WriteSound(out, sound) && ok;
        }
    }
    return ok;
}

bool BuildSampleSounds(SampleWriter& out) { return WriteSoundSet(out, SoundSet::Samples); }

bool BuildInterfaceSounds(SampleWriter& out) { return WriteSoundSet(out, SoundSet::Interface); }

}  // namespace sample_data
