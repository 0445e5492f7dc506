/*
 * Checks the table that tells where a puzzle leads back and on, then applies one of its rows to a
 * small chapter. The first test compares the table with the scene factory's fixed paths, the
 * second watches links and items change.
 */
#include "puzzles/puzzle_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/inventory/inventory_item.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

class PuzzleSceneTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WriteText("data/inventory/Bell.ivn", "Bell Bell ./data/gfx/Inventory/Bell.png");
        WriteText("data/inventory/Book.ivn", "Book Book ./data/gfx/Inventory/Book.png");
    }
};

TEST_F(PuzzleSceneTest, EveryPuzzleOfTheFactoryHasOneRowLeadingBackAndOn)
{
    size_t puzzles = 0;
    for (const SceneFactory::FixedPath& fixed : SceneFactory::kFixedPaths) {
        const std::string cls = fixed.className;
        // Left out of the count as well, so a row for one of these three would break the equality
        // below.
        if (cls == "LevelBoxAndKeys" || cls == "BlockSlider" || cls == "Cryptogram") {
            continue;
        }
        ++puzzles;
        const PuzzleScene* scene = FindPuzzleScene(fixed.className);
        ASSERT_NE(scene, nullptr) << cls;
        EXPECT_STRNE(scene->backScene, "") << cls;
        EXPECT_STRNE(scene->nextLevel, "") << cls;
    }
    // The lookup above catches a missing row, the equal counts a surplus one.
    EXPECT_EQ(puzzles, kPuzzleScenes.size());
    EXPECT_EQ(FindPuzzleScene("captainsafe"), nullptr);
    EXPECT_EQ(FindPuzzleScene(nullptr), nullptr);
}

TEST_F(PuzzleSceneTest, ALinksOnlyChangeLeavesTheItemsWhereTheyLie)
{
    LoadChapter({"C3L6V3", "C3L6V4"}, {});
    Inventory* inventory = manager->GetInventory();
    // One item lies under each old name of the row. The first rename touches links alone, so Bell
    // stays; the second also moves items, so Book ends in C3L6V4.
    inventory->FindItem("Bell")->SetScene("ChurchPuzzle");
    inventory->FindItem("Book")->SetScene("C3L6V3");

    ApplyPuzzleWorldChanges(*FindPuzzleScene("ChurchPuzzle"), manager, inventory);

    const std::vector<std::string> both{"ChurchPuzzle>ChurchPuzzleCabinet", "C3L6V3>C3L6V4"};
    EXPECT_EQ(Retargets("C3L6V3"), both);
    EXPECT_EQ(Retargets("C3L6V4"), both);
    EXPECT_STREQ(inventory->FindItem("Bell")->GetScene(), "ChurchPuzzle");
    EXPECT_STREQ(inventory->FindItem("Book")->GetScene(), "C3L6V4");

    // A puzzle that renames nothing changes nothing.
    ApplyPuzzleWorldChanges(*FindPuzzleScene("RingPuzzle"), manager, inventory);
    EXPECT_EQ(Retargets("C3L6V4").size(), 2u);
}

}  // namespace
