// The first-entry movies of the upper lodge: Anna's room remembered as the player first steps
// in, the side room off the hall where a jigsaw piece turns up, and the opened ring lock giving
// the way downstairs, after which the chapter ends.
// Each is drawn centred at its own size over the view.
#include <algorithm>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/movies_encoder.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/sound_table.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

constexpr int kWidth = kViewMovieWidth;
constexpr int kHeight = kViewMovieHeight;
constexpr int kFramesPerSecond = 8;
constexpr int kFrames = kFramesPerSecond * kLodgeUpperMovieSeconds;

// One frame: a coloured card with its title, a line of text and a bar that fills as it runs.
void PaintCard(std::vector<uint32_t>& pixels, int index, uint32_t background, const char* title,
               const char* line)
{
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, kWidth, kHeight,
        kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0,
                         ((background >> 8) & 0xFF) / 255.0, (background & 0xFF) / 255.0);
    cairo_paint(cr);
    DrawCenteredText(cr, title, kWidth / 2.0, 140, 34, 0xFFFFF4E0u, true, kWidth - 40);
    DrawCenteredText(cr, line, kWidth / 2.0, 210, 20, 0xFFF0E0C0u, true, kWidth - 40);
    const double done = static_cast<double>(index + 1) / kFrames;
    cairo_set_source_rgb(cr, 1.0, 0.9, 0.6);
    cairo_rectangle(cr, 56, 300, (kWidth - 112) * done, 12);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

bool WriteCardMovie(SampleWriter& out, const std::string& relPath, uint32_t background,
                    const char* title, const char* line)
{
    MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.framesPerSecond = kFramesPerSecond;
    spec.frameCount = kFrames;
    spec.quantiser = 4;
    spec.keyFrameInterval = 12;
    spec.paint = [background, title, line](int index, std::vector<uint32_t>& pixels) {
        PaintCard(pixels, index, background, title, line);
    };
    const std::vector<uint8_t> bytes = EncodeMovie(spec);
    return !bytes.empty() && out.WritePlain(relPath, bytes);
}

}  // namespace

bool BuildLodgeUpperMovies(SampleWriter& out)
{
    bool ok = WriteCardMovie(out, ViewMoviePath(kAnnaRoomMovie), 0xFF5A3A4Au,
                             "Anna's room", "Her box lies on the desk, its picture in pieces.");
    ok = WriteCardMovie(out, ViewMoviePath(kDownstairsMovie), 0xFF283848u,
                        "The ring lock gives way",
                        "The stairs lead down to the ground floor...") &&
         ok;
    ok = WriteCardMovie(out, ViewMoviePath(kPuzzlePieceMovie), 0xFF3A4A5Au,
                        "Under the floorboard", "A jigsaw piece lay hidden beneath it.") &&
         ok;
    return WriteSoundSet(out, SoundSet::LodgeUpperMovies) && ok;
}

}  // namespace sample_data
