/*
 * Drives a gate through failing and passing conditions and watches two results: whether it is open
 * and whether its banner stands on the heads-up display. The banner is looked up by its text among
 * the display's elements, so a chapter must be loaded before a gate is tested. The last test
 * covers the two static conditions, which read a level's completed flag and an item's state from
 * the level manager.
 */
#include "puzzles/puzzle_gate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/inventory/inventory_item.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

constexpr const char* kBanner = "Not before the lenses are set.";

class PuzzleGateTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WriteText("data/inventory/Card.ivn", "Card Card ./data/gfx/Inventory/Card.png");
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"Hall", "Telescope"}, {});
    }

    bool BannerShown() { return HasElement(UIElementType::Message, kBanner); }
};

TEST_F(PuzzleGateTest, EachEntryTestsTheConditionAndShowsTheBannerWhileItFails)
{
    struct Step {
        bool condition;
        bool openFollowing;
        bool openStaying;
        bool banner;
    };
    // Entries in turn; each is left (banner removed) before the next.
    const std::vector<Step> steps{
        {false, false, false, true},
        {true, true, true, false},
        {false, false, true, true},
        {true, true, true, false},
    };
    // With false the gate follows the latest test; with true it stays open once a test has passed.
    // In the third entry the condition fails again: the first gate closes, the second stays open,
    // yet both show the banner.
    PuzzleGate following(kBanner, false);
    PuzzleGate staying(kBanner, true);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Both gates use the same text, so one must drop its banner before the other is tested.
        for (PuzzleGate* gate : {&following, &staying}) {
            gate->Test(steps[i].condition);
            EXPECT_EQ(gate->GetBanner() != 0, steps[i].banner) << "entry " << i;
            EXPECT_EQ(BannerShown(), steps[i].banner) << "entry " << i;
            gate->RemoveBanner();
            EXPECT_EQ(gate->GetBanner(), 0);
            Hud()->Update(1.0f);
            EXPECT_FALSE(BannerShown());
        }
        EXPECT_EQ(following.IsOpen(), steps[i].openFollowing) << "entry " << i;
        EXPECT_EQ(staying.IsOpen(), steps[i].openStaying) << "entry " << i;
    }
}

TEST_F(PuzzleGateTest, ASecondFailedTestKeepsOneBannerAndTheGateTakesItAlong)
{
    {
        PuzzleGate gate(kBanner, false);
        gate.Test(false);
        gate.Test(false);
        size_t banners = 0;
        // Counted by hand, because HasElement stops at the first match and would not notice a
        // second banner.
        for (const puzzle_test::Shown& shown : HudElements()) {
            banners += shown.text == kBanner ? 1 : 0;
        }
        EXPECT_EQ(banners, 1u);
    }
    Hud()->Update(1.0f);
    EXPECT_FALSE(BannerShown());
}

TEST_F(PuzzleGateTest, TheConditionsReadTheLevelFlagAndTheItemState)
{
    EXPECT_FALSE(PuzzleGate::LevelCompleted("Telescope"));
    manager->FindLevel("Telescope")->SetCompleted();
    EXPECT_TRUE(PuzzleGate::LevelCompleted("Telescope"));
    EXPECT_FALSE(PuzzleGate::LevelCompleted("Nowhere"));

    InventoryItem* card = manager->GetInventory()->FindItem("Card");
    ASSERT_NE(card, nullptr);
    struct Case {
        InventoryItemState state;
        bool taken;
    };
    // Taken means held at the moment: a used item no longer counts.
    for (const Case& c : {Case{InventoryItemState::Loaded, false},
                          Case{InventoryItemState::InScene, false},
                          Case{InventoryItemState::PickedUp, true},
                          Case{InventoryItemState::InBar, true},
                          Case{InventoryItemState::Used, false}}) {
        card->SetState(c.state);
        EXPECT_EQ(PuzzleGate::ItemTaken("Card"), c.taken) << static_cast<int>(c.state);
    }
    EXPECT_FALSE(PuzzleGate::ItemTaken("Lighter"));
}

}  // namespace
