// The real platform: what it installs, what it starts, and the order it tears down in.
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace {

// Follows the SDL platform through its lifetime by watching the global platform pointers and SDL's
// subsystem flags. The first case goes from construction through Install, window and device
// creation to destruction; the second destroys a window whose device is still live.
TEST(SdlPlatformTest, InstallsItsServicesAndTakesThemBackWhenGone)
{
    platform::Platform& p = platform::Get();
    // Install must leave these two services alone, so the values found beforehand are kept for
    // comparison, whatever they are.
    platform::FileSystem* files = p.files;
    platform::Folders* folders = p.folders;
    {
        platform::SdlPlatform sdl;
        // Making the platform starts nothing.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        sdl.Install();
        EXPECT_EQ(p.window, &sdl.Window());
        EXPECT_EQ(p.clock, &sdl.Clock());
        EXPECT_EQ(p.graphics, &sdl.Graphics());
        EXPECT_EQ(p.files, files);
        EXPECT_EQ(p.folders, folders);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        const uint32_t before = p.clock->GetTicks();
        p.clock->Sleep(20);
        // Unsigned subtraction stays right if the tick counter wraps, and only a lower bound is
        // checked because a sleep may overrun.
        EXPECT_GE(p.clock->GetTicks() - before, 20u);
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
        platform::PresentParams params;
        params.backBufferWidth = 320;
        params.backBufferHeight = 240;
        ASSERT_TRUE(sdl.Graphics().CreateDevice(platform::DeviceType::Hardware, params));
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    // The reference is still good here, since the global platform outlives the inner scope.
    EXPECT_EQ(p.window, nullptr);
    EXPECT_EQ(p.clock, nullptr);
    EXPECT_EQ(p.graphics, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The window can go while its device still exists: the renderer is released first.
TEST(SdlPlatformTest, DestroyingTheWindowReleasesTheDevice)
{
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
    platform::PresentParams params;
    params.backBufferWidth = 320;
    params.backBufferHeight = 240;
    ASSERT_TRUE(sdl.Graphics().CreateDevice(platform::DeviceType::Hardware, params));
    // The texture gives the device a live resource when the window goes.
    ASSERT_NE(sdl.Graphics().CreateTexture(4, 4, nullptr), 0);
    sdl.Window().DestroyWindow();
    EXPECT_FALSE(sdl.Graphics().HasDevice());
    EXPECT_FALSE(sdl.Graphics().Present());
}

}  // namespace
