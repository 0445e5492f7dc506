// What the sample pictures lay out on the 1024 x 768 screen, and the check that nothing drawn
// there lies over anything else: labelled boxes, titles, the tips' places and the display's
// panels. A builder adds every box it draws; a picture whose boxes clash is not written.
#pragma once

#include <string>
#include <vector>

#include "scenes/level_type.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

struct LayoutBox {
    std::string name;
    ScreenRect rect{};
};

class ScreenLayout {
public:
    // False, and the box left out, when it overlaps a box already laid out; the first clash is
    // kept to be reported. Boxes that only touch do not overlap.
    bool Add(const std::string& name, const ScreenRect& rect);
    void Add(const std::vector<LayoutBox>& boxes);
    bool HasClash() const { return !clash.empty(); }
    // "<a> over <b>", or "" when every box lies apart.
    const std::string& Clash() const { return clash; }
    // Refuses, as Add does, a box over any of the areas, which may lie over each other and over
    // the boxes laid out; the box is not laid out either way.
    bool AddClearOf(const std::string& name, const ScreenRect& rect,
                    const std::vector<LayoutBox>& areas);
    // Prints the clash for the picture on stderr; false when there was one.
    bool Report(const std::string& picture) const;

private:
    std::vector<LayoutBox> boxes;
    std::string clash;
};

// The display over every level: the bar's left cap holding MENU, its right cap holding HINT
// (SKIP in a puzzle) with the recharge, and between them the bar, whose open height a view
// reserves (in a puzzle the bar is pushed off the screen).
constexpr ScreenRect kMenuPanel{0.0f, 640.0f, 182.0f, 128.0f};
constexpr ScreenRect kHintPanel{837.0f, 640.0f, 187.0f, 128.0f};
constexpr ScreenRect kOpenBar{187.0f, 640.0f, 650.0f, 128.0f};
// A hidden-object scene's clue panel along the bottom.
constexpr ScreenRect kCluePanel{0.0f, 640.0f, 1024.0f, 128.0f};
// A puzzle's way back is the band along the bottom between the caps; its label lies in the
// band's middle, clear of the lowest gauge of the valves.
constexpr ScreenRect kPuzzleBackLabel{372.0f, 700.0f, 280.0f, 44.0f};

// The band along the top where a banner of the display (a save that failed) shows over
// whatever lies there: no label may stand in it.
ScreenRect BannerBand();
// The display's panels over a scene of that type on the screen.
std::vector<LayoutBox> DisplayPanels(LevelType type);
// The panels over every puzzle: the two caps with MENU and SKIP.
std::vector<LayoutBox> PuzzlePanels();

// Where a view or scene names itself at the top, below the banner's band: the name a person
// would use, its code small beneath it.
constexpr ScreenRect kTitleBox{212.0f, 44.0f, 600.0f, 84.0f};

// Where the band behind a hidden-object scene may end on the screen: its halves are narrower
// than the screen, so right of them, over the band's rows, the band comes and goes as it
// scrolls. The scene's hiding picture walls that part off; empty for a scene of another type
// or without a band.
ScreenRect BandEndArea(const SceneRow& scene);

// Where a match scene writes its clue list of that many clues.
ScreenRect MatchClueList(size_t clues);

// Where the sparkles of an entrance with that rectangle show over their whole life.
ScreenRect SparkleArea(const ScreenRect& entrance);
// Where the indicator of a close-up link or item spot with that rectangle shows.
ScreenRect IndicatorArea(const ScreenRect& hotspot);
// The strip along the top of a box above an area that shows over it, for the box's label;
// empty when the area leaves none.
ScreenRect StripAbove(const ScreenRect& box, const ScreenRect& area);

// Where tip 1 to 4 draws its panel on the screen: a band of its 512 x 384 quarter, so that the
// top of the screen stays free for the titles and the second tip clear of the views' boxes.
ScreenRect TipPlace(int tip);
// Where the game shows tip 1 to 4's whole 512 x 384 picture; empty for another number.
ScreenRect TipQuarter(int tip);
// The tips shown over the scene or view: tip 1 over the first view, tip 2 over every view,
// tips 3 and 4 over every hidden-object scene.
std::vector<LayoutBox> TipPlaces(LevelType type, const char* scene);

// The game's own animations in a view, each a box of its frame size at its corner.
std::vector<LayoutBox> ViewAnimations(const char* view);

// A view's first-visit movie is written this large, and the game shows it centred at its own
// size over the view while it plays.
constexpr int kViewMovieWidth = 512;
constexpr int kViewMovieHeight = 384;
// Where the scene's first-visit movie shows: none for a scene that is not a view or has no
// movie.
std::vector<LayoutBox> ViewMovie(const SceneRow& scene);

// An item lying in a view shows its picture in the middle of its rectangle, this large.
constexpr float kLyingItemWidth = 160.0f;
constexpr float kLyingItemHeight = 120.0f;
ScreenRect LyingItemBox(const ScreenRect& placement);

}  // namespace sample_data
