/*
 * Checks three sounds that take turns, going from the third back to the first. PlayThenAdvance
 * plays the current sound and then moves the turn on; AdvanceThenPlay moves first and so begins
 * with the second. Load puts the sounds into a SoundManager with the turn at 0, and Release
 * unloads them. The tests tell which sound was played by the start counts of the headless device's
 * buffers.
 */
#include "scenes/sound_rotation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "tests/engine/sound_fixture.h"

namespace {

class SoundRotationTest : public HeadlessSoundFixture {
protected:
    void SetUp() override
    {
        HeadlessSoundFixture::SetUp();
        sample_data::ToneSpec tone;
        tone.frames = 2000;
        for (const char* name : {"A.ogg", "B.ogg", "C.ogg"}) {
            paths.push_back(WriteOgg(name, tone));
        }
    }

    // Which of the three each call set going (the headless buffers are numbered in load
    // order from first + 1); every sound is stopped again after each call.
    std::vector<int> Order(SoundManager& manager, SoundRotation& rotation, bool playFirst,
                           int calls, platform::SoundHandle first)
    {
        std::vector<int> order;
        for (int i = 0; i < calls; ++i) {
            std::vector<int32_t> before;
            for (int k = 0; k < 3; ++k) {
                before.push_back(device.Find(first + 1 + k)->starts);
            }
            playFirst ? rotation.PlayThenAdvance() : rotation.AdvanceThenPlay();
            for (int k = 0; k < 3; ++k) {
                // A raised start count marks the sound that was played. A silent call adds nothing
                // and a call that starts two adds both, so either shows up as a wrong order.
                if (device.Find(first + 1 + k)->starts != before[static_cast<size_t>(k)]) {
                    order.push_back(k);
                }
                manager.StopSound(rotation.GetSoundId(k));
            }
        }
        return order;
    }

    std::vector<std::string> paths;
};

}  // namespace

TEST_F(SoundRotationTest, BothOrdersTakeTurnsRoundTheThree)
{
    struct Case {
        bool playFirst;
        std::vector<int> order;
    };
    const Case cases[] = {
        {true, {0, 1, 2, 0, 1}},
        {false, {1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SoundManager manager;
        SoundRotation rotation;
        // Must be read before Load. The device is shared by both cases and goes on numbering: the
        // first case uses buffers 1 to 3, the second 4 to 6.
        const auto first = static_cast<platform::SoundHandle>(device.CreatedCount());
        rotation.Load(&manager, paths[0].c_str(), paths[1].c_str(), paths[2].c_str(),
                      SoundGroup::Effects);
        EXPECT_EQ(Order(manager, rotation, c.playFirst, 5, first), c.order) << c.playFirst;
        rotation.Release();
    }
}

TEST_F(SoundRotationTest, ReleaseUnloadsOnceAndMissingSoundsStaySilentTurns)
{
    SoundManager manager;
    SoundRotation rotation;
    const std::string missing = dir / "Missing.ogg";
    rotation.Load(&manager, paths[0].c_str(), missing.c_str(), paths[2].c_str(),
                  SoundGroup::Effects);
    // The sound that failed to load keeps its place with id 0, so the third stays at index 2.
    EXPECT_EQ(rotation.GetSoundId(1), 0);
    rotation.PlayThenAdvance();
    rotation.PlayThenAdvance();  // the missing one: silence, but its turn passes
    EXPECT_EQ(rotation.GetTurn(), 2);
    EXPECT_EQ(device.Find(1)->starts, 1);
    EXPECT_EQ(device.Find(2)->starts, 0);  // the third sound's buffer

    rotation.Release();
    rotation.Release();
    // Two buffers were loaded, and the second Release must not release them again.
    EXPECT_EQ(device.ReleasedCount(), 2);
    EXPECT_EQ(manager.GetSoundCount(), 0);
    rotation.PlayThenAdvance();  // nothing left to play

    // Loading again releases what was loaded before.
    rotation.Load(&manager, paths[0].c_str(), SoundGroup::Effects);
    rotation.Load(&manager, paths[1].c_str(), SoundGroup::Effects);
    // One path fills all three places, each with a sound of its own. Without the release in the
    // second Load the count would be 6.
    EXPECT_EQ(manager.GetSoundCount(), 3);
    EXPECT_EQ(rotation.GetTurn(), 0);
    rotation.Release();

    SoundRotation withoutManager;
    withoutManager.Load(nullptr, paths[0].c_str(), SoundGroup::Effects);
    withoutManager.AdvanceThenPlay();
    // With no manager nothing is loaded or played, yet the turn still moves from 0 to 1.
    EXPECT_EQ(withoutManager.GetTurn(), 1);
}
