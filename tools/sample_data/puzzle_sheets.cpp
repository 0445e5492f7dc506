/*
 * Draws numbered flip-book sheets, adds a labelled way back to a puzzle background and encodes
 * short tones, handing each result to the SampleWriter. The three writers don't call one another;
 * each returns false when a lookup, check, encoding or write fails. The background writer draws on
 * the caller's picture, while the sheet writer makes its own.
 */
#include "tools/sample_data/puzzle_sheets.h"

#include <cmath>
#include <string>
#include <vector>

#include "puzzles/puzzle_scene.h"
#include "tools/sample_data/sounds_encoder.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The title the story gives the scene of that name, or "".
std::string StoryTitle(const char* scene)
{
    for (const StoryChapter& chapter : kSampleChapters) {
        if (const SceneRow* row = FindScene(chapter, scene)) {
            return row->title;
        }
    }
    return "";
}

}  // namespace

bool WritePuzzleBackground(SampleWriter& out, const std::string& path, CairoPicture& picture,
                           const char* puzzleLevel, ScreenLayout layout)
{
    const PuzzleScene* scene = FindPuzzleScene(puzzleLevel);
    const std::string title = scene ? StoryTitle(scene->backScene) : "";
    // An unknown level and a view without a story title both end here, before the caller's picture
    // is touched.
    if (title.empty()) {
        return false;
    }
    const std::string text = "back to " + title;
    const ScreenRect& r = kPuzzleBackLabel;
    layout.Add(PuzzlePanels());
    layout.Add("\"" + text + "\"", r);
    picture.FillRect(r.x, r.y, r.w, r.h, 0xE0141008u);
    picture.CenteredText(text.c_str(), r.x + r.w / 2, r.y + r.h / 2, 22, 0xFFF0E8D0u, true,
                         r.w - 16);
    // The report runs first, so a layout it rejects leaves no file, though the picture already
    // carries the label.
    return layout.Report(path) && out.WritePicture(path, picture);
}

void SetSource(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

bool WriteFrameSheet(SampleWriter& out, const char* relPath, const char* label, int cell,
                     uint32_t argb)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    // Only whole cells count: a side of 128 gives 8 columns by 6 rows, 48 frames.
    const int columns = 1024 / cell;
    const int frames = columns * (768 / cell);
    const double radius = cell * 0.3;
    for (int frame = 0; frame < frames; ++frame) {
        const double cx = (frame % columns) * cell + cell / 2.0;
        const double cy = (frame / columns) * cell + cell / 2.0;
        // Frame 0 points up and the hand goes clockwise, so frame 12 of 48 points right. The last
        // frame stops one step short of the top, which lets the sheet loop without a repeat.
        const double a = 2 * kPi * frame / frames;
        SetSource(cr, (argb & 0x00FFFFFFu) | 0x60000000u);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(cr);
        SetSource(cr, argb);
        cairo_set_line_width(cr, cell / 16.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::sin(a), cy - radius * std::cos(a));
        cairo_stroke(cr);
        picture.CenteredText(label, cx, cy + radius + cell / 10.0, cell / 10.0, 0xFFFFFFFFu);
        picture.CenteredText(std::to_string(frame).c_str(), cx, cy - radius - cell / 12.0,
                             cell / 12.0, 0xFFFFFFFFu);
    }
    return WriteCellSheet(out, relPath, picture, FrameCells(cell, frames));
}

bool WriteShortTone(SampleWriter& out, const char* relPath, double hz, int frames)
{
    ToneSpec spec;
    spec.rate = 22050;
    spec.hz = hz;
    spec.rightHz = hz;
    spec.frames = frames;
    spec.amplitude = 0.3;
    std::vector<uint8_t> ogg = EncodeOgg(SynthesiseTone(spec), spec.channels, spec.rate);
    // An empty encoding counts as a failure and writes nothing.
    return !ogg.empty() && out.WriteAsset(relPath, std::move(ogg));
}

}  // namespace sample_data
