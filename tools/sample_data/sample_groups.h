// The groups of files that make up the sample data tree, one source file each.
// A new group: write its source file, declare it here and list it in build_sample_data.cpp.
#pragma once

#include "tools/sample_data/sample_writer.h"

namespace sample_data {

// Pictures under data/gfx/Common/ that the game itself loads.
bool BuildCommonPictures(SampleWriter& out);
// Placeholder pictures under data/gfx/Samples/ to look at layers with.
bool BuildSamplePictures(SampleWriter& out);
// Synthesised sounds under data/sfx/Samples/ (Ogg scrambled, WAV plain); these and the other
// groups' sounds come from the table in sound_table.cpp.
bool BuildSampleSounds(SampleWriter& out);
// The movies under data/gfx/Videos/ (stored plain, not scrambled).
bool BuildMovies(SampleWriter& out);
// The intro movie's length in seconds; its soundtrack lasts as long.
constexpr int kIntroMovieSeconds = 16;
// A chapter's own intro movie, a title card, and its soundtrack last this long.
constexpr int kChapterIntroSeconds = 4;
// The Garden mailbox view's first-entry movie, which its soundtrack matches.
constexpr int kLetterMovieSeconds = 3;
// The chapel's side view's first-entry movie, which hands over the hook.
constexpr int kHookMovieSeconds = 3;
// The particle pictures under data/gfx/Particles/.
bool BuildParticlePictures(SampleWriter& out);
// The inventory bar sheet, the hint recharge and hint-ready sheets and the hint-ready sound.
bool BuildHudAndBarPictures(SampleWriter& out);
// The bitmap font sheets under data/gfx/Common/Fonts/ and data/gfx/MainMenu/.
bool BuildFontSheets(SampleWriter& out);

// The software cursor sheet and its animations under data/gfx/Common/ and data/gfx/Anim/.
bool BuildCursorPictures(SampleWriter& out);
// The five interface sounds under data/sfx/Common/.
bool BuildInterfaceSounds(SampleWriter& out);

// The logo screens, their music, the intro's soundtrack and the menu music.
bool BuildProgramFlowAssets(SampleWriter& out);

// The UI sheets of the canvases and the message background.
bool BuildUIPictures(SampleWriter& out);
// The main menu's pictures under data/gfx/MainMenu/ and data/gfx/Common/, and its typing
// sounds.
bool BuildMainMenuPictures(SampleWriter& out);

// The eight chapter files of the story table, their scene files and pictures.
bool BuildChapters(SampleWriter& out);

// The adventure views' ambient animation sheets under data/gfx/Anim/, their sounds and the
// chapter-end sound.
bool BuildAdventureAssets(SampleWriter& out);

// Item files under data/inventory/ and their four-view pictures under data/gfx/Inventory/.
bool BuildItems(SampleWriter& out);
// The card an item shows in the bar, in its top-right (and highlighted: bottom-right)
// quadrant. Only the quadrant's left 130 pixels show in the slot, from y 675 (655 while
// highlighted) to the screen's foot at 768; the name is written over the slot at y 655 in one
// line of the clue font, 30 high, so the card starts below that line even when raised.
constexpr int kBarCardX = 10;
constexpr int kBarCardY = 30;
constexpr int kBarCardWidth = 110;
constexpr int kBarCardHeight = 60;

// A sample slideshow script under data/Cinematics/, its pictures, the black bars, its
// background sound and its narrations under data/sfx/narrations/.
bool BuildSlideshow(SampleWriter& out);

// The level manager's loading screen, veil, animation sheets, panel and tips, the scenes'
// interface sounds, the chapters' music and ambient sounds and the Garden intro's soundtrack.
bool BuildLevelManagerAssets(SampleWriter& out);

// The captain's safe: its keypad pictures under data/gfx/puzzles/CaptainSafe/ and its sounds.
bool BuildCaptainSafePictures(SampleWriter& out);
// The box game's close-up pictures and key sheets under data/gfx/Special/, its content scene's
// animation sheets, its music and sounds, and the success sounds the scene games share.
bool BuildBoxGameAssets(SampleWriter& out);
// The letter grid's wall, letter sheet and frame under data/gfx/puzzles/Cryptogram/.
bool BuildCryptogramPictures(SampleWriter& out);
// The scepter's strips, backdrop, frame, meter and indicator under data/gfx/puzzles/Scepter/,
// and the sounds of the two games with canvases of their own.
bool BuildBlockSliderPictures(SampleWriter& out);
// The garden telephone's pictures under data/gfx/puzzles/Phone_puzzle/ and its sounds.
bool BuildPhonePuzzlePictures(SampleWriter& out);
// The chapel wall panel's pictures under data/gfx/puzzles/Church_Puzzle/, its flip sheet and
// sounds.
bool BuildChurchPuzzlePictures(SampleWriter& out);
// The engine-room door's pictures under data/gfx/puzzles/Flashing_Lights/, its animation
// sheets and sounds.
bool BuildFlashingLightsPictures(SampleWriter& out);
// The valve puzzle's wall of gauges, its knob sheet and its needle under
// data/gfx/puzzles/Knobs/.
bool BuildKnobsPictures(SampleWriter& out);
// The telescope's view, lenses, housing and knob sheet under data/gfx/puzzles/Telescope/.
bool BuildTelescopePictures(SampleWriter& out);
// The lounge door's lock: its frame with the keyhole and its plate sheet under
// data/gfx/puzzles/LowerLoungeDoor/.
bool BuildLowerLoungeDoorPictures(SampleWriter& out);
// Anna's box: its lid, the picture its tiles are cut from and the grid over them.
bool BuildAnnaBoxPictures(SampleWriter& out);
// The ring lock's pictures and the sound of a moving ring.
bool BuildRingPuzzlePictures(SampleWriter& out);
// The upper lodge views' first-entry movies; their soundtracks are written with the movies.
bool BuildLodgeUpperMovies(SampleWriter& out);
// Each of those movies' length in seconds; its soundtrack lasts as long.
constexpr int kLodgeUpperMovieSeconds = 3;


}  // namespace sample_data
