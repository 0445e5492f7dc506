#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/church_puzzle.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/tools/timed_pictures.h"
#include "tools/sample_data/screen_layout.h"

namespace {

class ChurchPictures : public timed_pictures::TimedPictures {
protected:
    void SetUp() override { Build(sample_data::BuildChurchPuzzlePictures); }

    // The pixels of one 202-pixel tile of a panel picture.
    static std::vector<uint32_t> Tile(const platform::Image& image, int cell)
    {
        std::vector<uint32_t> tile;
        const int x0 = 202 * (cell % 4);
        const int y0 = 202 * (cell / 4);
        for (int y = y0; y < y0 + 202; ++y) {
            const auto row = image.pixels.begin() + static_cast<long>(y) * image.width + x0;
            tile.insert(tile.end(), row, row + 202);
        }
        return tile;
    }
};

// The player matches what the faces show: both tiles of a pair look alike, tiles of two
// pairs do not, and the three panel pictures cut into the same twelve tiles.
TEST_F(ChurchPictures, ThePairsFacesMatchAndDifferFromTheOtherPairs)
{
    const platform::Image faces = Picture("data/gfx/puzzles/Church_Puzzle/layer1.png");
    for (const char* file : {"layer1.png", "layer2.png", "fixed.png"}) {
        const platform::Image panel =
            Picture(std::string("data/gfx/puzzles/Church_Puzzle/") + file);
        EXPECT_EQ(panel.width, 808) << file;
        EXPECT_EQ(panel.height, 606) << file;
    }
    ASSERT_EQ(faces.width, 808);
    const auto& pairs = puzzle_solutions::kChurchPairs;
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(Tile(faces, pairs[i].first), Tile(faces, pairs[i].second)) << pairs[i].sign;
        for (size_t j = i + 1; j < pairs.size(); ++j) {
            EXPECT_NE(Tile(faces, pairs[i].first), Tile(faces, pairs[j].first))
                << pairs[i].sign << " " << pairs[j].sign;
        }
    }
    EXPECT_TRUE(Exists("data/gfx/puzzles/Church_Puzzle/Background.png"));
    EXPECT_TRUE(Exists("data/gfx/Anim/flip.png"));
    EXPECT_TRUE(Exists("data/sfx/Church/TileFlip.ogg"));
    EXPECT_TRUE(Exists("data/sfx/Church/puzzle_correct.ogg"));
}

}  // namespace

// The game lays the grid's corner at (106, 51), so the lowest row of tiles reaches y 657 and
// its outer tiles (9 and 12) would reach under the MENU and SKIP panels from y 640: every
// panel picture leaves the rows it shows there transparent, across the whole row.
TEST_F(ChurchPictures, NoTileReachesUnderTheDisplaysPanels)
{
    const int firstHidden = static_cast<int>(sample_data::kMenuPanel.y) - ChurchPuzzle::kGridY;
    for (const char* file : {"layer1.png", "layer2.png", "fixed.png"}) {
        SCOPED_TRACE(file);
        const platform::Image panel =
            Picture(std::string("data/gfx/puzzles/Church_Puzzle/") + file);
        int inked = 0;
        for (int y = firstHidden; y < panel.height; ++y) {
            for (int x = 0; x < panel.width; ++x) {
                inked += (panel.pixels[static_cast<size_t>(y) * panel.width + x] >> 24) != 0;
            }
        }
        EXPECT_EQ(inked, 0);
        // Just above, the lowest tiles still show.
        EXPECT_GT(panel.pixels[static_cast<size_t>(firstHidden - 8) * panel.width + 101] >> 24,
                  0u);
    }
}
