// The SDL input device on a real (offscreen) window.
#include "engine/platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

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

}  // namespace
