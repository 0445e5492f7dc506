// The puzzle fixture with what the timed games' tests share: the dialog a puzzle shows and
// small placeholder pictures.
#pragma once

#include <string>
#include <vector>

#include "tests/puzzles/puzzle_fixture.h"

namespace puzzle_test {

class TimedPuzzleFixture : public PuzzleFixture {
protected:
    // The dialog the puzzle shows, without the display's own MENU and hint buttons and
    // without banners.
    std::vector<Shown> Dialog()
    {
        std::vector<Shown> dialog;
        for (const Shown& element : HudElements()) {
            const bool own = element.text == "MENU" || element.text == "HINT" ||
                             element.text == "SKIP";
            if (element.type != UIElementType::Message && !own) {
                dialog.push_back(element);
            }
        }
        return dialog;
    }

    // How often any copy of the sound of that many frames was set going.
    int32_t AllStarts(uint32_t frames)
    {
        int32_t starts = 0;
        for (int32_t handle = 1; handle <= harness->sound.CreatedCount(); ++handle) {
            const platform::HeadlessSound::Buffer* buffer =
                harness->sound.Find(static_cast<platform::SoundHandle>(handle));
            if (buffer && buffer->frames == frames) {
                starts += buffer->starts;
            }
        }
        return starts;
    }

    void WritePictures(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths) {
            ASSERT_TRUE(tools::WriteAsset(
                data / path, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
    }

    // Ticks until the condition holds; the ticks it took, or -1 after the limit.
    template <typename Condition>
    int TicksUntil(Condition done, int limit = 400)
    {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            Tick(1);
            if (done()) {
                return ticks;
            }
        }
        return -1;
    }
};

}  // namespace puzzle_test
