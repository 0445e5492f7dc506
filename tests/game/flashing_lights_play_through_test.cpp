// The engine-room door reached by clicks from the lodge's ground floor: closed until the
// lighter is fetched from the storage area, then opened by its five buttons (and once
// skipped), the solved dialog closed into the opened door's view with the storage area shut
// off, and the solve found in the log saved on leaving for the main menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/flashing_lights.h"
#include "tests/game/flashing_lights_moves.h"
#include "tests/game/timed_play_fixture.h"

namespace {

class FlashingLightsPlayThroughTest : public timed_play::TimedPlayFixture {
protected:
    InventoryItemState LighterState()
    {
        InventoryItem* item = chapter->GetInventory()->FindItem("Lighter");
        return item ? item->GetState() : InventoryItemState::Empty;
    }

    // The door tried without the lighter, the lighter fetched, the door's panel again.
    void ReachThePanelWithTheLighter()
    {
        StartIn("LodgeGround");
        ASSERT_STREQ(CurrentName(), "LodgeGroundView1");
        TravelTo("C4L1V1");
        TravelTo("FlashingLights");
        auto* lights = dynamic_cast<FlashingLights*>(chapter->GetCurrentLevel());
        ASSERT_NE(lights, nullptr);
        EXPECT_FALSE(lights->IsGateOpen());
        EXPECT_NE(lights->GetGateBanner(), 0);
        Travel(512, 718, "C4L1V1");

        TravelTo("StorageAreaTwo");
        ASSERT_EQ(LighterState(), InventoryItemState::InScene);
        ASSERT_TRUE(harness->PickUpItem("Lighter"));
        ASSERT_TRUE(harness->StepUntil(
            [&] { return LighterState() == InventoryItemState::InBar; }, 400));
        TravelTo("C4L1V1");
        TravelTo("FlashingLights");
        EXPECT_TRUE(lights->IsGateOpen());
        EXPECT_EQ(lights->GetGateBanner(), 0);
    }

    void PressTheSequence()
    {
        auto* lights = dynamic_cast<FlashingLights*>(chapter->GetCurrentLevel());
        ASSERT_NE(lights, nullptr);
        flashing_lights_moves::PressTheSequence(*harness);
        EXPECT_EQ(lights->GetRightCount(), 5);
        EXPECT_TRUE(lights->IsWon());
    }

    bool StorageEntranceActive(const char* view)
    {
        auto* adventure = dynamic_cast<LevelAdventure*>(chapter->FindLevel(view));
        for (int32_t i = 0; adventure && i < adventure->GetHotspotCount(); ++i) {
            const Hotspot* hotspot = adventure->GetHotspot(i);
            if (hotspot && hotspot->kind == static_cast<int32_t>(HotspotKind::SceneEntrance) &&
                std::string(hotspot->firstText) == "StorageAreaTwo") {
                return hotspot->active != 0;
            }
        }
        return false;
    }
};

TEST_F(FlashingLightsPlayThroughTest, PressedOrSkippedTheDoorOpensAndTheStorageAreaIsShut)
{
    struct Case {
        const char* how;
        bool skip;
    };
    for (const Case& c : {Case{"pressed", false}, Case{"skipped", true}}) {
        SCOPED_TRACE(c.how);
        ReachThePanelWithTheLighter();
        EXPECT_TRUE(StorageEntranceActive("C4L1V2"));
        if (c.skip) {
            Skip();
        } else {
            PressTheSequence();
        }
        CloseSolvedInto("C4L1V2");
        EXPECT_FALSE(StorageEntranceActive("C4L1V2"));
        const std::vector<std::string> back = LinkTargets("StorageAreaTwo");
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back[0], "C4L1V2");
        const ProgressEvent last = QuitAndReadLastLogEntry();
        EXPECT_STREQ(last.textA, "PuzzleComplete");
        EXPECT_STREQ(last.textB, "FlashingLights");
        Stop();
    }
}

}  // namespace
