// Every synthesised sound of the sample tree in one table, and the one writer that turns a
// row into its file. Each group writes the rows of its own set.
#pragma once

#include <cstddef>

#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/sounds_encoder.h"

namespace sample_data {

// Which group writes a sound.
enum class SoundSet {
    Samples,
    Interface,
    ProgramFlow,
    MainMenu,
    Slideshow,
    HudAndBar,
    // The soundtracks beside the views' first-entry movies, written with the movies.
    ViewMovies,
    // The safe's keypad clicks, its opening and its buzz, written with its pictures.
    CaptainSafe,
    // The box game's music and its content scene's water drop.
    BoxGame,
    // The piano under the letter grid and the scepter, and the scepter meter's scroll.
    OwnCanvasGames,
    // The ring lock's moving ring, written with its pictures.
    RingPuzzle,
    // The soundtracks of the upper lodge views' movies, written with those movies.
    LodgeUpperMovies,
};

// How the tone's loudness runs over its length.
enum class ToneShape {
    Flat,
    // Rises and falls over the whole length, so that a loop point is not heard as a click.
    Swell,
    // Falls away quadratically: a key click.
    Fall,
};

struct SampleSound {
    SoundSet set = SoundSet::Samples;
    // Relative to the output folder; a ".wav" name is written as plain PCM, any other as Ogg.
    const char* path = "";
    // channels, rate, frames, left Hz, right Hz, amplitude
    ToneSpec tone{};
    ToneShape shape = ToneShape::Flat;
};

// Every row of the table, for the checks that go over them all.
const SampleSound* SampleSoundRows(size_t* count);

// The file's bytes for a row: scrambled Ogg or plain WAV, as the writer stores them.
bool WriteSound(SampleWriter& out, const SampleSound& sound);
// Every row of the set, in table order; all are tried even after a failure.
bool WriteSoundSet(SampleWriter& out, SoundSet set);

}  // namespace sample_data
