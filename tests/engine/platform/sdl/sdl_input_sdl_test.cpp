// The SDL input device on a real (offscreen) window.
#include "engine/platform/sdl/sdl_input.h"

#include <iterator>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

// A press or release as the window system delivers it.
void PushKey(SDL_Scancode code, bool down, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

void PushButton(uint8_t button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = button;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

// Whether the device reads the key (a DirectInput scan code) or the button bit down.
struct Reader {
    platform::SdlInput& input;
    int dik = 0;
    uint8_t bit = 0;

    bool Down()
    {
        if (bit != 0) {
            return (input.GetMouseButtons() & bit) != 0;
        }
        uint8_t keys[256] = {};
        input.GetKeyState(keys);
        return keys[dik] == 0x80;
    }
};

TEST(SdlInputTest, InstalledWithThePlatformAndTakenBackWhenGone)
{
    platform::Platform& p = platform::Get();
    {
        platform::SdlPlatform sdl;
        sdl.Install();
        EXPECT_EQ(p.input, &sdl.Input());
    }
    EXPECT_EQ(p.input, nullptr);
}

TEST(SdlInputTest, ReadsPointerKeysAndCapsLock)
{
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
    sdl.Window().Show();
    sdl.Window().PumpMessages();
    platform::SdlInput& input = sdl.Input();

    SDL_WarpMouseInWindow(sdl.Window().GetSdlWindow(), 100, 50);
    sdl.Window().PumpMessages();
    int32_t x = -1;
    int32_t y = -1;
    input.GetCursorPos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(input.GetMouseButtons(), 0);

    uint8_t keys[256];
    for (uint8_t& k : keys) {
        k = 0xFF;
    }
    input.GetKeyState(keys);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(keys[code], 0) << code;
    }

    const SDL_Keymod before = SDL_GetModState();
    SDL_SetModState(KMOD_CAPS);
    EXPECT_TRUE(input.IsCapsLockOn());
    SDL_SetModState(KMOD_NONE);
    EXPECT_FALSE(input.IsCapsLockOn());
    SDL_SetModState(before);
}

// Taps shorter than a frame, as a fast hand, a tablet or a key injector gives them: each read
// shows the next state the key or button went through, so every press is seen once.
// Pushed events do not move SDL's own held state, so a pushed press alone reads as a tap.
TEST(SdlInputTest, PressesReleasedBeforeTheReadAreEachDownForOneRead)
{
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
    sdl.Window().Show();
    sdl.Window().PumpMessages();
    platform::SdlInput& input = sdl.Input();
    struct Row {
        const char* name;
        SDL_Scancode key;
        uint8_t button;
        int dik;
        uint8_t bit;
    };
    const Row kRows[] = {
        {"R", SDL_SCANCODE_R, 0, 0x13, 0},
        {"left shift", SDL_SCANCODE_LSHIFT, 0, 0x2A, 0},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, 0, 0x9C, 0},
        {"left button", SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT, 0, platform::kMouseLeft},
        {"right button", SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT, 0, platform::kMouseRight},
        {"middle button", SDL_SCANCODE_UNKNOWN, SDL_BUTTON_MIDDLE, 0, platform::kMouseMiddle},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Reader reader{input, row.dik, row.bit};
        const auto tap = [&row] {
            if (row.button != 0) {
                PushButton(row.button, true);
                PushButton(row.button, false);
            } else {
                PushKey(row.key, true);
                PushKey(row.key, false);
            }
        };
        ASSERT_FALSE(reader.Down());

        tap();
        sdl.Window().PumpMessages();
        EXPECT_TRUE(reader.Down());
        EXPECT_FALSE(reader.Down());
        sdl.Window().PumpMessages();
        EXPECT_FALSE(reader.Down());

        // Two taps before one read, then one more before the next.
        tap();
        tap();
        sdl.Window().PumpMessages();
        EXPECT_TRUE(reader.Down());
        tap();
        sdl.Window().PumpMessages();
        const bool kShown[] = {false, true, false, true, false, false};
        for (size_t i = 0; i < std::size(kShown); ++i) {
            EXPECT_EQ(reader.Down(), kShown[i]) << "read " << i;
        }
    }

    // A key's auto-repeat is no new press, and a key the game has no code for marks none.
    PushKey(SDL_SCANCODE_R, true, true);
    PushKey(SDL_SCANCODE_F24, true);
    sdl.Window().PumpMessages();
    uint8_t keys[256] = {};
    input.GetKeyState(keys);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(keys[code], 0) << code;
    }
}

}  // namespace
