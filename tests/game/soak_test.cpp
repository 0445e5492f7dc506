// The sample story under random input: clicks, drags, right clicks, keys, focus changes, idle
// stretches and quits to the menu, from a fixed seed. Nothing may crash, the heap held at the
// menu may not grow from one visit to the next, and a quit to the menu must always be
// reachable. VELMORA_SOAK_FRAMES and VELMORA_SOAK_SEED set the run (scripts/soak.sh runs a long
// one); a failure names the seed and the frame, so it replays.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/platform/input.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime answers this; gcc ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on its heap now; under the address sanitizer its own count, which
// leaves out the freed blocks it keeps in quarantine.
size_t HeldHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

uint64_t EnvNumber(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// A small generator of our own, so that a seed replays the same run on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed * 2654435761u + 1) {}
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 32);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state;
};

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        // A player made before the start, who has not played yet.
        ASSERT_TRUE(harness->SeedPlayer("Soak", ""));
        fixtures::AddSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(harness->Step()) << "the game ended at frame " << frame;
            // The headless device records every draw for the tests that look at them.
            harness->graphics.ClearRecords();
            ++frame;
        }
    }

    UICanvas* HudCanvas()
    {
        LevelManager* levels = game->GetLevelManager();
        GameHud* hud = levels ? levels->GetHud() : nullptr;
        return hud ? hud->GetCanvas() : nullptr;
    }

    UICanvas* LevelCanvas()
    {
        LevelManager* levels = game->GetLevelManager();
        Level* level = levels ? levels->GetCurrentLevel() : nullptr;
        return level ? level->GetCanvas() : nullptr;
    }

    // The first of the labels some open canvas shows as a button, pressed.
    bool Press(const std::vector<const char*>& labels)
    {
        for (const char* label : labels) {
            for (UICanvas* canvas : {LevelCanvas(), HudCanvas(), game->GetSkipCanvas()}) {
                if (harness->ClickButton(canvas, label, 20)) {
                    frame += 23;
                    return true;
                }
            }
        }
        return false;
    }

    // From wherever the random input left the game, back to the menu: the pause menu's quit
    // where there is one, else an answer to the dialog in the way (an open dialog ignores
    // MENU), else MENU. False if it never got there.
    bool QuitToMenu()
    {
        harness->SetButtons(0);
        harness->SetFocus(true);
        for (int attempt = 0; attempt < 60 && !game->GetMainMenu(); ++attempt) {
            if (!Press({"Quit to Main Menu"}) &&
                !Press({"Skip Story", "Resume Game", "OK", "Close", "Continue", "Cancel", "No"}) &&
                !Press({"MENU"})) {
                Step(30);
            }
        }
        return game->GetMainMenu() != nullptr;
    }

    void StartGame()
    {
        harness->SetButtons(0);
        MainMenu* menu = game->GetMainMenu();
        ASSERT_NE(menu, nullptr);
        // A dialog of the menu may be open over it; its own buttons close it first.
        for (int attempt = 0; attempt < 10 && game->GetMainMenu(); ++attempt) {
            if (!harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0)) {
                harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Close", 0);
            }
            Step(30);
        }
        ASSERT_EQ(game->GetMainMenu(), nullptr) << "Start Game did nothing at frame " << frame;
    }

    // One random act of a player, over some frames.
    void Act(Random& random)
    {
        const int x = random.Below(1024);
        const int y = random.Below(768);
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        switch (random.Below(10)) {
        case 0:
        case 1:
        case 2:  // a click, held for a few frames
            Step();
            harness->SetButtons(platform::kMouseLeft);
            Step(1 + random.Below(4));
            harness->SetButtons(0);
            Step();
            break;
        case 3:  // a drag
            harness->SetButtons(platform::kMouseLeft);
            Step();
            for (int i = 0, n = 2 + random.Below(20); i < n; ++i) {
                harness->MovePointerToLogical(static_cast<float>(random.Below(1024)),
                                              static_cast<float>(random.Below(768)));
                Step();
            }
            harness->SetButtons(0);
            Step();
            break;
        case 4:  // a right click
            harness->SetButtons(platform::kMouseRight);
            Step(2);
            harness->SetButtons(0);
            Step();
            break;
        case 5: {  // a key, from Escape over the digits and letters to the space bar
            const uint8_t key = static_cast<uint8_t>(1 + random.Below(0x39));
            harness->SetKey(key, true);
            Step(1 + random.Below(3));
            harness->SetKey(key, false);
            Step();
            break;
        }
        case 6:  // the window loses the focus for a while
            harness->SetFocus(false);
            Step(5 + random.Below(60));
            harness->SetFocus(true);
            Step();
            break;
        case 7:  // the player looks on
            Step(10 + random.Below(200));
            break;
        default:  // the pointer wanders
            Step(1 + random.Below(5));
            break;
        }
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    int64_t frame = 0;
};

TEST_F(SoakTest, RandomInputNeverCrashesLeaksOrLocksThePlayerIn)
{
    const uint64_t seed = EnvNumber("VELMORA_SOAK_SEED", 20261218);
    const int64_t frames = static_cast<int64_t>(EnvNumber("VELMORA_SOAK_FRAMES", 12000));
    SCOPED_TRACE("VELMORA_SOAK_SEED=" + std::to_string(seed) +
                 " VELMORA_SOAK_FRAMES=" + std::to_string(frames));
    Random random(seed);

    ASSERT_TRUE(harness->SkipLogos());
    ASSERT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
    ASSERT_NE(game->GetMainMenu(), nullptr);

    std::vector<size_t> heldAtMenu;
    int64_t nextQuit = 2000;
    while (frame < frames) {
        if (game->GetMainMenu()) {
            Step(30);
            heldAtMenu.push_back(HeldHeapBytes());
            StartGame();
            if (HasFatalFailure()) {
                return;
            }
            continue;
        }
        if (frame >= nextQuit) {
            ASSERT_TRUE(QuitToMenu()) << "no way back to the menu at frame " << frame;
            nextQuit = frame + 1000 + random.Below(4000);
            continue;
        }
        Act(random);
        if (HasFatalFailure()) {
            return;
        }
    }
    ASSERT_TRUE(QuitToMenu()) << "no way back to the menu at the end, frame " << frame;
    Step(30);
    heldAtMenu.push_back(HeldHeapBytes());

    // The first visit to the menu is before any chapter was loaded; from the second on, each
    // visit follows a chapter unloaded, and what the menu holds then must not keep growing.
    ASSERT_GE(heldAtMenu.size(), 3u) << "too few visits to the menu to compare";
    const size_t first = heldAtMenu[1];
    const size_t most = *std::max_element(heldAtMenu.begin() + 1, heldAtMenu.end());
    std::printf("soak: %lld frames, %zu visits to the menu, heap held there (bytes):",
                static_cast<long long>(frame), heldAtMenu.size());
    for (size_t held : heldAtMenu) {
        std::printf(" %zu", held);
    }
    std::printf("\n");
    EXPECT_LE(most, first + 4u * 1024u * 1024u) << "the heap held at the menu grew";
}

}  // namespace
