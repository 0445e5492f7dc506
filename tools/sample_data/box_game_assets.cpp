// The fixed files of the letter-lock box game: the close-up's pictures, the sheets of the
// lettered keys, the content scene's water drop and butterfly, and its sounds.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sprite_sheet.h"
#include "scenes/box/level_box_and_keys.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCloseUpWidth = 800;
constexpr int kCloseUpHeight = 600;
constexpr const char* kKeyLetters = "ATSONMLKIGED";
constexpr int kKeyCell = 256;

// Where the keys go in: the drop points of the four keyholes on the close-up.
constexpr std::array<std::array<int, 2>, 4> kKeyholes{{{384, 333}, {428, 319}, {480, 307},
                                                       {523, 295}}};

struct BoxCell {
    const char* name;
    int x;
    int y;
    uint32_t colour;
};

// Each box's cell of the pictures sheet: 250 x 300, of which the top quarter lies above the
// screen when the close-up shows it.
constexpr std::array<BoxCell, 6> kBoxCells{{
    {"GOLD", 0, 0, 0xFFE0C040u},
    {"AMEN", 250, 0, 0xFFC89050u},
    {"SEAL", 500, 0, 0xFF60B070u},
    {"KING", 0, 300, 0xFF9070D0u},
    {"SALT", 250, 300, 0xFFD0D0C8u},
    {"MAGE", 500, 300, 0xFF50A0C0u},
}};

void Rgb(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void Keyhole(cairo_t* cr, double x, double y)
{
    Rgb(cr, 0xFF100C08u);
    cairo_arc(cr, x, y - 6, 7, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, x - 5, y - 4);
    cairo_line_to(cr, x + 5, y - 4);
    cairo_line_to(cr, x + 3, y + 12);
    cairo_line_to(cr, x - 3, y + 12);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The box seen close, over the whole scene: its front with the four numbered keyholes, and the
// shelf where the keys rest.
bool ClosedBox(SampleWriter& out)
{
    CairoPicture picture(kCloseUpWidth, kCloseUpHeight);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, kCloseUpWidth, kCloseUpHeight, 0xFF201810u);
    picture.FillRect(180, 200, 440, 190, 0xFF805030u);
    picture.FillRect(190, 210, 420, 170, 0xFF9A6A40u);
    Rgb(cr, 0xFF402818u);
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, 180, 200, 440, 190);
    cairo_stroke(cr);
    for (size_t i = 0; i < kKeyholes.size(); ++i) {
        const double x = kKeyholes[i][0];
        const double y = kKeyholes[i][1];
        picture.FillRect(x - 16, y - 22, 32, 40, 0xFFD0B060u);
        Keyhole(cr, x, y);
        picture.CenteredText(std::to_string(i + 1).c_str(), x, y + 34, 16, 0xFFF0E8D0u);
    }
    // Below the box front: the inserted keys lean over its upper part.
    picture.CenteredText("click a key, then a keyhole", 400, 410, 16, 0xFFF0E8D0u, true, 400);
    picture.FillRect(30, 540, 740, 10, 0xFF5A4028u);
    return out.WritePicture("data/gfx/Special/BoxesAndKeysClosedBox.png", picture);
}

// The opened box, faded in over the whole scene once the fourth key turns.
bool OpenedBox(SampleWriter& out)
{
    CairoPicture picture(kCloseUpWidth, kCloseUpHeight);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, kCloseUpWidth, kCloseUpHeight, 0xFF181410u);
    // The lid stands open behind the box.
    Rgb(cr, 0xFF704828u);
    cairo_move_to(cr, 190, 260);
    cairo_line_to(cr, 610, 260);
    cairo_line_to(cr, 560, 120);
    cairo_line_to(cr, 240, 120);
    cairo_close_path(cr);
    cairo_fill(cr);
    picture.FillRect(180, 260, 440, 200, 0xFF9A6A40u);
    picture.FillRect(210, 270, 380, 60, 0xFFF0D070u);
    picture.CenteredText("OPENED", 400, 200, 48, 0xFFF8F0D0u);
    picture.CenteredText("the box is open", 400, 400, 24, 0xFF201008u);
    return out.WritePicture("data/gfx/Special/BoxesAndKeysOpenedBox.png", picture);
}

// Each box's own picture: a brass plate with its name, shown at the top of its close-up.
bool BoxPictures(SampleWriter& out)
{
    CairoPicture picture(kCloseUpWidth, kCloseUpHeight);
    cairo_t* cr = picture.Context();
    for (const BoxCell& cell : kBoxCells) {
        // Only the lower 225 pixels of the cell reach the screen.
        const double top = cell.y + 95;
        picture.FillRect(cell.x + 20, top, 210, 120, 0xFF3A2818u);
        picture.FillRect(cell.x + 28, top + 8, 194, 104, cell.colour);
        Rgb(cr, 0xFF201008u);
        cairo_set_line_width(cr, 3);
        cairo_rectangle(cr, cell.x + 28, top + 8, 194, 104);
        cairo_stroke(cr);
        picture.CenteredText(cell.name, cell.x + 125, top + 50, 44, 0xFF201008u);
        picture.CenteredText("box", cell.x + 125, top + 95, 18, 0xFF201008u);
    }
    std::vector<SheetCell> read;
    for (const LevelBoxAndKeys::BoxInfo& box : LevelBoxAndKeys::kBoxes) {
        read.push_back({box.name, box.u, box.v, box.u + LevelBoxAndKeys::kBoxCellWidth,
                        box.v + LevelBoxAndKeys::kBoxCellHeight});
    }
    return WriteCellSheet(out, "data/gfx/Special/BoxesAndKeysImages.png", picture, read);
}

// A key from its bow to its tip, the letter on the bow.
void Key(CairoPicture& picture, char letter, double bowX, double bowY, double tipX, double tipY,
         double bow, uint32_t colour)
{
    cairo_t* cr = picture.Context();
    Rgb(cr, colour);
    cairo_set_line_width(cr, bow * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, bowX, bowY);
    cairo_line_to(cr, tipX, tipY);
    cairo_stroke(cr);
    // The bit, across the shaft near the tip.
    const double len = std::hypot(tipX - bowX, tipY - bowY);
    const double ux = (tipX - bowX) / len;
    const double uy = (tipY - bowY) / len;
    const double bx = tipX - ux * bow * 0.7;
    const double by = tipY - uy * bow * 0.7;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx - uy * bow * 0.6, by + ux * bow * 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, bowX, bowY, bow, 0, 2 * kPi);
    cairo_fill(cr);
    Rgb(cr, 0xFF201008u);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, bowX, bowY, bow, 0, 2 * kPi);
    cairo_stroke(cr);
    const char text[2] = {letter, '\0'};
    picture.CenteredText(text, bowX, bowY, bow * 1.2, 0xFF201008u);
}

// The sheets of the twelve keys, 4 columns by 3 rows in the order of the row. A resting key
// answers on the right half of its picture, so it is drawn there; a held key's tip lies where
// the pointer is, and an inserted key's tip in its keyhole.
bool KeySheet(SampleWriter& out, const char* path, double bowX, double bowY, double tipX,
              double tipY, double bow, uint32_t colour)
{
    CairoPicture picture(4 * kKeyCell, 3 * kKeyCell);
    for (int i = 0; i < 12; ++i) {
        const double x = (i % 4) * kKeyCell;
        const double y = (i / 4) * kKeyCell;
        Key(picture, kKeyLetters[i], x + bowX, y + bowY, x + tipX, y + tipY, bow, colour);
    }
    std::vector<SheetCell> read;
    for (int i = 0; i < LevelBoxAndKeys::kKeyCount; ++i) {
        const LevelBoxAndKeys::KeyCellUV cell = LevelBoxAndKeys::KeyCell(i);
        read.push_back({std::string("key ") + kKeyLetters[i], cell.u0, cell.v0, cell.u1, cell.v1});
    }
    return WriteCellSheet(out, path, picture, read);
}

// The part of an animation's frame a player sees clear of the scene's other pictures, in the
// frame's pixels: the label and the moving shape stay inside it.
struct FramePart {
    double left;
    double top;
    double right;
    double bottom;
};

constexpr double kFrameMargin = 4.0;
constexpr double kFrame = LevelBoxAndKeys::kFrameSize;
// The water drop falls towards the seal box, whose label starts some 73 pixels down the drop's
// frame: the drop stops well above it.
constexpr FramePart kDropPart{kFrameMargin, kFrameMargin, kFrame - kFrameMargin, 66.0};
// The butterfly's frame starts left of the screen.
constexpr FramePart kButterflyPart{-LevelBoxAndKeys::kButterflyX + kFrameMargin, kFrameMargin,
                                   kFrame - kFrameMargin, kFrame - kFrameMargin};

// Every frame the game cuts from a 1024 x 768 sheet (the 100-pixel squares stand 102.4 pixels
// apart across and 768 / 7 down): its label at the top of the part shown, and below it a dot
// that moves down over the run, so that a stuck animation shows.
bool FrameSheet(SampleWriter& out, const char* path, const char* label, uint32_t colour,
                const FramePart& part)
{
    constexpr double kDot = 10.0;
    constexpr double kLabelSize = 12.0;
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    const int frames = GetSheetFrameCount(LevelBoxAndKeys::kFrameSize);
    for (int frame = 0; frame < frames; ++frame) {
        float u = 0.0f;
        float v = 0.0f;
        float du = 0.0f;
        float dv = 0.0f;
        GetSheetCellUV(frame, &u, &v, &du, &dv, LevelBoxAndKeys::kFrameSize);
        const double left = u * 1024.0;
        const double top = v * 768.0;
        const double cx = left + (part.left + part.right) / 2.0;
        const double highest = top + part.top + kLabelSize + kDot + 2.0;
        const double lowest = top + part.bottom - kDot;
        const double t = static_cast<double>(frame) / frames;
        Rgb(cr, colour);
        cairo_arc(cr, cx, highest + (lowest - highest) * t, kDot, 0, 2 * kPi);
        cairo_fill(cr);
        picture.CenteredText(label, cx, top + part.top + kLabelSize / 2.0, kLabelSize,
                             0xFFFFFFFFu, true, part.right - part.left);
    }
    return WriteCellSheet(out, path, picture, FrameCells(LevelBoxAndKeys::kFrameSize, frames));
}

}  // namespace

bool BuildBoxGameAssets(SampleWriter& out)
{
    bool ok = ClosedBox(out);
    ok = OpenedBox(out) && ok;
    ok = BoxPictures(out) && ok;
    ok = KeySheet(out, "data/gfx/Special/KeysStraight.png", 192, 50, 192, 230, 34, 0xFFD8B048u) &&
         ok;
    ok = KeySheet(out, "data/gfx/Special/KeysPicked.png", 70, 70, 178, 178, 40, 0xFFF0D060u) && ok;
    ok = KeySheet(out, "data/gfx/Special/KeysInserted.png", 120, 118, 216, 214, 36,
                  0xFFC8A040u) &&
         ok;
    ok = FrameSheet(out, "data/gfx/Anim/WaterDrop.png", "DROP", 0xFF70B0F0u, kDropPart) && ok;
    ok = FrameSheet(out, "data/gfx/Anim/Butterfly.png", "FLY", 0xFFF080C0u, kButterflyPart) &&
         ok;
    return WriteSoundSet(out, SoundSet::BoxGame) && ok;
}

}  // namespace sample_data
