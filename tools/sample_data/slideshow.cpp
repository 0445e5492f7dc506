/*
 * Writes a sample slideshow: the script, the pictures it shows and its sounds. The captions are
 * checked against the fonts first, and the script is written only when they pass; the pictures and
 * sounds are attempted either way. The script holds the picture paths as plain text, so a path
 * changed in BuildSlideshow must change in kScript too.
 */
#include <algorithm>
#include <string>

#include "tools/sample_data/font_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

// Two scenes: a date card, then a picture that zooms in with three narrated lines.
constexpr const char* kScript =
    "BACKGROUND_SOUND ./data/sfx/Music/SampleSlideshow.ogg\n"
    "\n"
    "CINEMATIC_BEGIN\n"
    "ZOOM_EFFECT DATE\n"
    "BACKGROUND_IMAGE ./data/gfx/Cinematics/SampleDate.jpg\n"
    "NARRATION_SOUNDS SampleDate.ogg\n"
    "NARRATION_BEGIN\n"
    "Autumn, many years ago\n"
    "NARRATION_END\n"
    "CINEMATIC_END\n"
    "\n"
    "CINEMATIC_BEGIN\n"
    "ZOOM_EFFECT ZOOM_IN_RIGHT\n"
    "BACKGROUND_IMAGE ./data/gfx/Cinematics/SampleHarbour.jpg\n"
    "NARRATION_SOUNDS SampleLine1.ogg,SampleLine2.ogg\n"
    "NARRATION_BEGIN\n"
    "The old harbour lay quiet under the fog.\n"
    "Only one lamp still burned above the water.\n"
    "NARRATION_END\n"
    "CINEMATIC_END\n";

bool Scene(SampleWriter& out, const char* relPath, uint32_t sky, uint32_t sea, const char* title)
{
    CairoPicture picture(800, 600);
    // The two fills meet at row 360 and together cover the whole 800 x 600 picture.
    picture.FillRect(0, 0, 800, 360, sky);
    picture.FillRect(0, 360, 800, 240, sea);
    picture.CenteredText(title, 400, 300, 54, 0xFFF4E8C8u);
    return out.WritePicture(relPath, picture);
}

bool BlackBars(SampleWriter& out)
{
    // Transparent in the middle, dark bands at the top and under the captions.
    CairoPicture picture(256, 256);
    // Rows 40 to 167 stay unpainted; the lower band runs from row 168 to the bottom edge at 256.
    picture.FillRect(0, 0, 256, 40, 0xFF000000u);
    picture.FillRect(0, 168, 256, 88, 0xE0000000u);
    return out.WritePicture("data/gfx/Cinematics/BlackBars.png", picture);
}

// The narrated lines show as captions in the game's font.
bool FontsDrawCaptions(const std::string& file, const std::string& script)
{
    bool ok = true;
    bool narration = false;
    size_t start = 0;
    while (start < script.size()) {
        // Without a further newline find gives npos, which min turns into the script's length, so
        // an unterminated last line is still read and the loop then ends.
        const size_t end = std::min(script.find('\n', start), script.size());
        const std::string line = script.substr(start, end - start);
        start = end + 1;
        if (line == "NARRATION_BEGIN" || line == "NARRATION_END") {
            narration = line == "NARRATION_BEGIN";
        } else if (narration) {
            // FontsDraw stands before ok so that it runs for every caption, even after one has
            // failed.
            ok = FontsDraw(file, line.c_str()) && ok;
        }
    }
    return ok;
}

}  // namespace

bool BuildSlideshow(SampleWriter& out)
{
    const std::string script(kScript);
    const std::string file = "data/Cinematics/Sample.txt";
    bool ok = FontsDrawCaptions(file, script) &&
              out.WritePlain(file, std::vector<uint8_t>(script.begin(), script.end()));
    // Each step is called before ok is consulted, so one failure does not keep the later ones from
    // running.
    ok = BlackBars(out) && ok;
    ok = Scene(out, "data/gfx/Cinematics/SampleDate.jpg", 0xFF283848u, 0xFF101820u, "AUTUMN") && ok;
    ok = Scene(out, "data/gfx/Cinematics/SampleHarbour.jpg", 0xFF506880u, 0xFF203040u,
               "THE HARBOUR") && ok;
    ok = WriteSoundSet(out, SoundSet::Slideshow) && ok;
    return ok;
}

}  // namespace sample_data
