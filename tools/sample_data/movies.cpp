#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/main_menu_pictures.h"
#include "tools/sample_data/movies_encoder.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/sound_table.h"
#include "tools/sample_data/story_table.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFramesPerSecond = 25;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// The intro fills the screen as the game draws it (centred, at its own pixel size) and runs long
// enough to be worth skipping; a low frame rate and flat shapes keep the file small.
constexpr int kIntroWidth = 1024;
constexpr int kIntroHeight = 768;
constexpr int kIntroFramesPerSecond = 8;
constexpr int kIntroSeconds = kIntroMovieSeconds;

// A chapter's own intro: a title card, long enough to read, short enough not to need skipping.
constexpr int kChapterIntroFramesPerSecond = 8;

// What the title card calls each chapter of the story table, by its name there.
struct ChapterTitle {
    const char* chapter;
    const char* title;
};
constexpr ChapterTitle kChapterTitles[] = {
    {"Garden", "The Garden"},          {"LodgeUpper", "The Lodge, Upstairs"},
    {"LodgeGround", "The Lodge, Downstairs"}, {"Church", "The Church"},
    {"Cellar", "The Cellar"},          {"Huts", "The Huts"},
    {"ControlRoom", "The Control Room"}, {"AnnaTeddys", "Anna's Teddies"},
};

// A view's first-entry movie is drawn centred at its own size: the mailbox's letter movie
// covers the middle of the view, where the letter it hands over then lies.
constexpr int kLetterWidth = kViewMovieWidth;
constexpr int kLetterHeight = kViewMovieHeight;
constexpr int kLetterFramesPerSecond = 8;

// The menu's water lies under the whole menu, centred at its own pixel size like every movie:
// only a full-screen movie reaches the lake at the bottom of the screen.
constexpr int kWaterFramesPerSecond = 10;
constexpr int kWaterFrames = 30;

uint32_t Channel(double v)
{
    return static_cast<uint32_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
}

uint32_t Rgb(double r, double g, double b)
{
    return 0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

// Cairo draws straight into a frame's pixels: opaque 0xAARRGGBB words are what its RGB24
// surfaces hold.
class FrameCanvas {
public:
    FrameCanvas(std::vector<uint32_t>& pixels, int width, int height)
        : surface(cairo_image_surface_create_for_data(
              reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, width,
              height, width * 4)),
          context(cairo_create(surface))
    {
    }
    ~FrameCanvas()
    {
        cairo_destroy(context);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    FrameCanvas(const FrameCanvas&) = delete;
    FrameCanvas& operator=(const FrameCanvas&) = delete;
    cairo_t* Context() const { return context; }

private:
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
};

double Mix(double a, double b, double t) { return a + (b - a) * t; }

void SetRgb(cairo_t* cr, double r, double g, double b, double a = 1.0)
{
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// The lines the intro tells, one after another, each shown for a quarter of the movie.
constexpr const char* kIntroLines[] = {
    "Long ago, a lighthouse stood on the shore of Lake Velmora.",
    "One foggy night its lamp went dark, and the keeper was gone.",
    "Eight chapters hold what became of him.",
    "Sample intro movie: press Skip Story to go on.",
};

// Dawn over the lake: the sky brightens, the sun rises, a boat crosses, the story is told.
void PaintIntro(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    const double t = static_cast<double>(index) / frameCount;
    FrameCanvas canvas(pixels, kIntroWidth, kIntroHeight);
    cairo_t* cr = canvas.Context();
    constexpr double kHorizon = 470;

    // Gradients only where they show: filling them is most of the cost of a frame.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, Mix(10, 58, t) / 255, Mix(16, 90, t) / 255,
                                     Mix(48, 138, t) / 255);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, Mix(48, 240, t) / 255, Mix(40, 160, t) / 255,
                                     Mix(74, 96, t) / 255);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kIntroWidth, 520);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The sun with its glow, rising from behind the hills.
    const double sunX = 640;
    const double sunY = Mix(540, 250, t);
    constexpr double kGlow = 220;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, sunY, 40, sunX, sunY, kGlow);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.85, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.85, 0.55, 0.0);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, sunX - kGlow, sunY - kGlow, 2 * kGlow, std::min(2 * kGlow, 520 - sunY + kGlow));
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    SetRgb(cr, 255, 226, 150);
    cairo_arc(cr, sunX, sunY, 48, 0, kTwoPi);
    cairo_fill(cr);

    // Hills, then the lake with the sun's trembling path on it.
    SetRgb(cr, Mix(14, 30, t), Mix(18, 40, t), Mix(26, 36, t));
    cairo_move_to(cr, 0, kHorizon + 20);
    for (int x = 0; x <= kIntroWidth; x += 16) {
        cairo_line_to(cr, x, kHorizon - 40 * std::sin(x * 0.005 + 0.6) - 14 * std::sin(x * 0.02));
    }
    cairo_line_to(cr, kIntroWidth, kIntroHeight);
    cairo_line_to(cr, 0, kIntroHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetRgb(cr, Mix(16, 40, t), Mix(26, 70, t), Mix(50, 110, t));
    cairo_rectangle(cr, 0, 520, kIntroWidth, kIntroHeight - 520);
    cairo_fill(cr);
    for (int k = 0; k < 9; ++k) {
        const double y = 530 + k * 16;
        const double half = 20 + k * 9 + 10 * std::sin(index * 0.9 + k * 1.7);
        SetRgb(cr, 255, 210, 140, 0.25 + 0.45 * t);
        cairo_rectangle(cr, sunX - half, y, 2 * half, 3);
        cairo_fill(cr);
    }

    // A boat crossing from left to right.
    const double boatX = Mix(40, 860, t);
    SetRgb(cr, 24, 16, 12);
    cairo_move_to(cr, boatX, 600);
    cairo_line_to(cr, boatX + 150, 600);
    cairo_line_to(cr, boatX + 128, 626);
    cairo_line_to(cr, boatX + 22, 626);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, boatX + 72, 488, 4, 112);
    cairo_fill(cr);
    cairo_move_to(cr, boatX + 80, 496);
    cairo_curve_to(cr, boatX + 120, 530, boatX + 134, 566, boatX + 136, 594);
    cairo_line_to(cr, boatX + 80, 594);
    cairo_close_path(cr);
    SetRgb(cr, 214, 200, 170);
    cairo_fill(cr);

    // The story line on a dark band, and the movie's label with its running time.
    SetRgb(cr, 0, 0, 0, 0.55);
    cairo_rectangle(cr, 0, 668, kIntroWidth, 72);
    cairo_fill(cr);
    const int line = std::min(3, index * 4 / frameCount);
    DrawCenteredText(cr, kIntroLines[line], 512, 704, 30, 0xFFF4E8C8u, false, 960);
    const int second = index / kIntroFramesPerSecond;
    const std::string label = "Sample intro  0:" + std::string(second < 10 ? "0" : "") +
                              std::to_string(second) + " / 0:" + std::to_string(kIntroSeconds);
    DrawCenteredText(cr, label.c_str(), 150, 40, 22, 0xFFD0DAE4u, false);
}

// The menu's backdrop (painted once into `backdrop`) with light ripples drifting on the lake.
// Every ripple comes back to where it started after the last frame, so that the loop is
// seamless.
void PaintWater(int index, std::vector<uint32_t>& pixels, int frameCount,
                const std::vector<uint32_t>& backdrop)
{
    const double phase = kTwoPi * index / frameCount;
    std::copy(backdrop.begin(), backdrop.end(), pixels.begin());
    FrameCanvas canvas(pixels, 1024, 768);
    cairo_t* cr = canvas.Context();
    // Rows of short streaks, longer and brighter towards the viewer.
    for (int row = 0; row < 22; ++row) {
        const double depth = (row + 1) / 22.0;
        const double y = kMenuLakeTop + 6 + (768 - kMenuLakeTop - 12) * depth * depth;
        const double length = 16 + 90 * depth;
        const double thickness = 1.0 + 2.5 * depth;
        for (int k = 0; k < 9; ++k) {
            // A fixed scatter per row, each streak swaying on its own phase.
            const double base = std::fmod(row * 173.0 + k * 131.0, 1024.0 + length);
            const double x = base - length / 2 + 18 * depth * std::sin(phase + row * 0.7 + k);
            const double shine = 0.5 + 0.5 * std::sin(phase * 2 + row * 1.3 + k * 2.1);
            SetRgb(cr, 150, 196, 200, (0.08 + 0.22 * shine) * (0.5 + 0.5 * depth));
            cairo_rectangle(cr, x, y, length * (0.6 + 0.4 * shine), thickness);
            cairo_fill(cr);
        }
    }
}

// A letter slides out of its envelope and unfolds, the frame number in a corner.
void PaintLetter(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    const double t = static_cast<double>(index) / std::max(1, frameCount - 1);
    FrameCanvas canvas(pixels, kLetterWidth, kLetterHeight);
    cairo_t* cr = canvas.Context();
    SetRgb(cr, 60, 44, 30);
    cairo_paint(cr);
    // The envelope, and the letter rising out of it and opening upwards.
    const double opened = std::min(1.0, t * 1.5);
    const double top = Mix(230, 40, opened);
    SetRgb(cr, 242, 227, 194);
    cairo_rectangle(cr, 136, top, 240, 330 - top);
    cairo_fill(cr);
    SetRgb(cr, 120, 96, 70);
    for (int line = 0; line < 6; ++line) {
        const double y = top + 30 + line * 26;
        if (y < 240) {
            cairo_rectangle(cr, 156, y, 200 - (line % 3) * 30, 4);
            cairo_fill(cr);
        }
    }
    SetRgb(cr, 176, 120, 80);
    cairo_rectangle(cr, 96, 240, 320, 120);
    cairo_fill(cr);
    DrawCenteredText(cr, "A letter from Anna", kLetterWidth / 2.0, 300, 26, 0xFFFFF4E0u, true);
    DrawCenteredText(cr, std::to_string(index).c_str(), 480, 24, 16, 0xFFFFFFFFu, false);
}

// A hook on its rope swings down out of the dark, the frame number in a corner. Drawn at the
// letter movie's size: it covers the middle of its view, where the hook then lies.
void PaintHook(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    const double t = static_cast<double>(index) / std::max(1, frameCount - 1);
    FrameCanvas canvas(pixels, kLetterWidth, kLetterHeight);
    cairo_t* cr = canvas.Context();
    SetRgb(cr, 34, 30, 40);
    cairo_paint(cr);
    const double lowered = std::min(1.0, t * 1.4);
    const double swing = 40.0 * std::sin(t * kTwoPi) * (1.0 - t);
    const double x = kLetterWidth / 2.0 + swing;
    const double y = Mix(20, 200, lowered);
    SetRgb(cr, 170, 140, 100);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, kLetterWidth / 2.0, 0);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
    SetRgb(cr, 190, 190, 200);
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 50);
    cairo_arc(cr, x - 25, y + 50, 25, 0, kPi);
    cairo_stroke(cr);
    DrawCenteredText(cr, "A hook behind the panel", kLetterWidth / 2.0, 330, 26, 0xFFFFF4E0u,
                     true);
    DrawCenteredText(cr, std::to_string(index).c_str(), 480, 24, 16, 0xFFFFFFFFu, false);
}

// Soft clouds drifting across a blue sky by exactly one screen width per loop.
void PaintClouds(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    struct Cloud {
        double x;
        double y;
        double radius;
    };
    const Cloud clouds[] = {{60, 60, 40}, {190, 110, 55}, {280, 50, 35}, {120, 180, 45}};
    std::vector<double> cover(pixels.size(), 0.0);
    double* c = cover.data();
    const double shift = static_cast<double>(kWidth) * index / frameCount;
    for (const Cloud& cloud : clouds) {
        const double cx = std::fmod(cloud.x + shift, kWidth);
        const int r = static_cast<int>(cloud.radius);
        for (int y = static_cast<int>(cloud.y) - r; y <= static_cast<int>(cloud.y) + r; ++y) {
            if (y < 0 || y >= kHeight) {
                continue;
            }
            const double dy = (y - cloud.y) * 1.8;
            for (int i = -r; i <= r; ++i) {
                const int x = (static_cast<int>(cx) + i + kWidth) % kWidth;
                const double dx = static_cast<int>(cx) + i - cx;
                const double d2 = (dx * dx + dy * dy) / (cloud.radius * cloud.radius);
                if (d2 < 1.0) {
                    c[static_cast<size_t>(y) * kWidth + x] += 1.0 - d2;
                }
            }
        }
    }
    uint32_t* out = pixels.data();
    for (size_t k = 0; k < pixels.size(); ++k) {
        const double v = c[k] > 1.0 ? 1.0 : c[k];
        out[k] = Rgb(90 + 165 * v, 150 + 105 * v, 220 + 35 * v);
    }
}

const char* ChapterTitleOf(const char* chapter)
{
    for (const ChapterTitle& t : kChapterTitles) {
        if (std::string(t.chapter) == chapter) {
            return t.title;
        }
    }
    return chapter;
}

// "Chapter n" and the chapter's title fade in over a dark lake, the word "begins" below.
void PaintChapterIntro(int index, std::vector<uint32_t>& pixels, int frameCount, int number,
                       const char* title)
{
    const double t = static_cast<double>(index) / std::max(1, frameCount - 1);
    FrameCanvas canvas(pixels, kIntroWidth, kIntroHeight);
    cairo_t* cr = canvas.Context();
    SetRgb(cr, 14, 20, 28);
    cairo_paint(cr);
    SetRgb(cr, 24, 44, 52);
    cairo_rectangle(cr, 0, 520, kIntroWidth, kIntroHeight - 520);
    cairo_fill(cr);
    // The light on the water widens as the card comes up.
    SetRgb(cr, 200, 180, 120, 0.35);
    cairo_rectangle(cr, 512 - 300 * t, 540, 600 * t, 6);
    cairo_fill(cr);
    const double fade = std::min(1.0, 0.25 + t * 2.0);
    const uint32_t alpha = static_cast<uint32_t>(fade * 255) << 24;
    const std::string chapter = "Chapter " + std::to_string(number);
    DrawCenteredText(cr, chapter.c_str(), 512, 250, 44, alpha | 0xD8C8A0u, false, 900);
    DrawCenteredText(cr, title, 512, 340, 72, alpha | 0xF4E8C8u, true, 900);
    DrawCenteredText(cr, "begins", 512, 430, 32, alpha | 0xB8C8BCu, false, 900);
}

bool WriteMovie(SampleWriter& out, const std::string& relPath, const MovieSpec& spec)
{
    std::vector<uint8_t> bytes = EncodeMovie(spec);
    return !bytes.empty() && out.WritePlain(relPath, bytes);
}

MovieSpec Spec(int width, int height, int framesPerSecond, int frameCount, int quantiser,
               int keyFrameInterval, void (*paint)(int, std::vector<uint32_t>&, int))
{
    MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.framesPerSecond = framesPerSecond;
    spec.frameCount = frameCount;
    spec.quantiser = quantiser;
    spec.keyFrameInterval = keyFrameInterval;
    if (paint) {
        spec.paint = [paint, frameCount](int i, std::vector<uint32_t>& p) { paint(i, p, frameCount); };
    }
    return spec;
}

}  // namespace

bool BuildMovies(SampleWriter& out)
{
    bool ok = WriteMovie(out, "data/gfx/Videos/Intro.avi",
                         Spec(kIntroWidth, kIntroHeight, kIntroFramesPerSecond,
                              kIntroFramesPerSecond * kIntroSeconds, 6, 32, PaintIntro));

    // Every chapter that names an intro movie gets a title card of its own.
    for (size_t i = 0; i < kSampleChapters.size(); ++i) {
        const StoryChapter& chapter = kSampleChapters[i];
        if (std::string(chapter.introMovie) == "DUMMY") {
            continue;
        }
        const int number = static_cast<int>(i) + 1;
        const char* title = ChapterTitleOf(chapter.name);
        MovieSpec card = Spec(kIntroWidth, kIntroHeight, kChapterIntroFramesPerSecond,
                              kChapterIntroFramesPerSecond * kChapterIntroSeconds, 6, 32, nullptr);
        const int frames = card.frameCount;
        card.paint = [number, title, frames](int f, std::vector<uint32_t>& p) {
            PaintChapterIntro(f, p, frames, number, title);
        };
        ok = WriteMovie(out, std::string("data/gfx/Videos/") + chapter.introMovie, card) && ok;
    }

    std::vector<uint32_t> backdrop(1024 * 768, 0xFF000000u);
    {
        FrameCanvas canvas(backdrop, 1024, 768);
        PaintMenuBackdrop(canvas.Context());
    }
    MovieSpec water = Spec(1024, 768, kWaterFramesPerSecond, kWaterFrames, 6, kWaterFrames, nullptr);
    water.paint = [&backdrop](int i, std::vector<uint32_t>& p) {
        PaintWater(i, p, kWaterFrames, backdrop);
    };
    ok = WriteMovie(out, "data/gfx/Videos/MenuWater.avi", water) && ok;

    ok = WriteMovie(out, ViewMoviePath(kLetterMovie),
                    Spec(kLetterWidth, kLetterHeight, kLetterFramesPerSecond,
                         kLetterFramesPerSecond * kLetterMovieSeconds, 4, 12, PaintLetter)) &&
         ok;
    ok = WriteMovie(out, ViewMoviePath(kHookMovie),
                    Spec(kLetterWidth, kLetterHeight, kLetterFramesPerSecond,
                         kLetterFramesPerSecond * kHookMovieSeconds, 4, 12, PaintHook)) &&
         ok;
    ok = WriteSoundSet(out, SoundSet::ViewMovies) && ok;

    ok = WriteMovie(out, "data/gfx/Videos/Clouds.avi",
                    Spec(kWidth, kHeight, kFramesPerSecond, 40, 2, 12, PaintClouds)) && ok;
    return ok;
}

}  // namespace sample_data
