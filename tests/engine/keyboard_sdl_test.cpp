// The keyboard on the real SDL backend (offscreen video): keys typed faster than the frames
// come, as a quick typist or a key injector types them.
#include "engine/keyboard.h"

#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

constexpr unsigned kScanLeftShift = 42;

Keyboard* typing = nullptr;
std::string typed;

// Letters as the name entry takes them: upper case while Shift is down.
void OnKey(int code, int pressed)
{
    const char ch = typing->GetKeyChar(static_cast<unsigned>(code));
    if (pressed == 1 && ch != '.') {
        const bool shift = typing->IsKeyDown(kScanLeftShift) != 0;
        typed += shift && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
}

void PushKey(SDL_Scancode code, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// The events of one frame: each key and whether it went down.
using Frame = std::vector<std::pair<SDL_Scancode, bool>>;

// Each tap's keys pressed in order and released in reverse.
Frame Taps(const std::vector<std::vector<SDL_Scancode>>& taps)
{
    Frame frame;
    for (const std::vector<SDL_Scancode>& tap : taps) {
        for (SDL_Scancode key : tap) {
            frame.emplace_back(key, true);
        }
        for (auto key = tap.rbegin(); key != tap.rend(); ++key) {
            frame.emplace_back(*key, false);
        }
    }
    return frame;
}

TEST(SdlKeyboardTest, EveryKeyTypedBetweenTwoFramesIsTypedOnceWithItsShift)
{
    const platform::Platform saved = platform::Get();
    {
        platform::SdlPlatform sdl;
        sdl.Install();
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
        sdl.Window().Show();
        sdl.Window().PumpMessages();
        Keyboard keyboard;
        ASSERT_TRUE(keyboard.IsUsable());
        typing = &keyboard;
        typed.clear();
        keyboard.SetKeyCallback(OnKey);

        // Taps pressed and released before the frame's poll: first one rolled over, Shift
        // pressed while the letter before it is still down; a capital with Shift pressed
        // first and released last; then several taps in one frame, as a quick typist's.
        const Frame kShiftR = Taps({{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_R}});
        const std::vector<Frame> kFrames = {
            {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_LSHIFT, true}, {SDL_SCANCODE_A, false},
             {SDL_SCANCODE_R, true}, {SDL_SCANCODE_R, false}, {SDL_SCANCODE_LSHIFT, false}},
            kShiftR,
            Taps({{SDL_SCANCODE_O}}),
            Taps({{SDL_SCANCODE_W}}),
            Taps({{SDL_SCANCODE_A}}),
            Taps({{SDL_SCANCODE_N}}),
            kShiftR,
            kShiftR,
            Taps({{SDL_SCANCODE_A},
                  {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_R},
                  {SDL_SCANCODE_N},
                  {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_R},
                  {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_R}}),
        };
        for (const Frame& frame : kFrames) {
            for (const auto& [key, down] : frame) {
                PushKey(key, down);
            }
            sdl.Window().PumpMessages();
            keyboard.Poll();
        }
        for (int frame = 0; frame < 12; ++frame) {
            sdl.Window().PumpMessages();
            keyboard.Poll();
        }
        EXPECT_EQ(typed, "aRRowanRRaRnRR");
        for (unsigned code = 0; code < 256; ++code) {
            EXPECT_EQ(keyboard.IsKeyDown(code), 0) << code;
        }
        typing = nullptr;
    }
    platform::Get() = saved;
}

}  // namespace
