// The mouse on the real SDL backend (offscreen video): a window the device stretches its
// back buffer over, the pointer warped onto what is shown, read back in logical pixels.
#include "engine/mouse.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

TEST(SdlMouseTest, APointerOnAButtonShownStretchedLandsOnTheButton)
{
    const platform::Platform saved = platform::Get();
    Layer::ResetSpriteIdsForTests();
    fixtures::TempDir dir;
    {
        platform::SdlPlatform sdl;
        sdl.Install();
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 640, 480));
        sdl.Window().Show();
        auto renderer = std::make_unique<Renderer>(&sdl.Window(), false, false);
        ASSERT_TRUE(renderer->HasDevice());
        // A window manager gives the window another shape than the back buffer was made for.
        SDL_SetWindowSize(sdl.Window().GetSdlWindow(), 1000, 600);
        sdl.Window().PumpMessages();

        const std::string path = dir / "button.png";
        ASSERT_TRUE(
            tools::WriteAsset(path, tools::EncodePng(8, 8, std::vector<uint32_t>(64, kRed))));
        ASSERT_EQ(renderer->AddLayer("TEST", "Button", path.c_str()), 0);
        Layer* button = renderer->FindLayer("TEST", "Button");
        ASSERT_GE(button->AddSprite(100, 173, 344, 233, 0, 0, 1, 1, 0), 0);
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        std::vector<uint32_t> out;
        int32_t w = 0;
        int32_t h = 0;
        ASSERT_TRUE(sdl.Graphics().ReadOutput(&out, &w, &h));
        ASSERT_EQ(w, 1000);
        ASSERT_EQ(h, 600);
        int32_t left = w;
        int32_t top = h;
        int32_t right = -1;
        int32_t bottom = -1;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // Pure red only: the filtered edges towards the black around it do not count.
                if ((out[static_cast<size_t>(y) * w + x] & 0xFFFFFFu) == (kRed & 0xFFFFFFu)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GT(right, left);
        renderer->Present();

        // Wired as the game wires it.
        Mouse mouse(false, false);
        mouse.SetOffset(renderer->GetOffsetX(), renderer->GetOffsetY());
        mouse.SetScale(renderer->GetScale());
        int32_t backW = 0;
        int32_t backH = 0;
        int32_t clientW = 0;
        int32_t clientH = 0;
        renderer->GetBackBufferSize(&backW, &backH);
        renderer->GetClientSize(&clientW, &clientH);
        mouse.SetStretch(backW, backH, clientW, clientH);
        const struct {
            int32_t x, y;
        } kShown[] = {{(left + right) / 2, (top + bottom) / 2}, {left, top}, {right, bottom}};
        for (const auto& p : kShown) {
            SCOPED_TRACE(testing::Message() << "window " << p.x << "," << p.y);
            SDL_WarpMouseInWindow(sdl.Window().GetSdlWindow(), p.x, p.y);
            sdl.Window().PumpMessages();
            ASSERT_EQ(mouse.Poll(), 0);
            EXPECT_GE(mouse.GetX(), 100);
            EXPECT_LT(mouse.GetX(), 344);
            EXPECT_GE(mouse.GetY(), 173);
            EXPECT_LT(mouse.GetY(), 233);
        }
        renderer.reset();
    }
    platform::Get() = saved;
}

// What a press handler reads as the pointer's place: handlers see the previous poll's
// position, as the buttons and hotspots judge it.
Mouse* gPressedMouse = nullptr;
std::vector<std::pair<int, int>> gPressPlaces;

void RecordPress(int pressed)
{
    if (pressed) {
        gPressPlaces.emplace_back(gPressedMouse->GetX(), gPressedMouse->GetY());
    }
}

// A tablet, a touch screen or a pointer injector moves and presses between two frames: the
// press must land where it was made, not where the pointer was a frame before.
TEST(SdlMouseTest, APointerThatJumpsAndPressesAtOnceIsPressedWhereItLanded)
{
    const platform::Platform saved = platform::Get();
    {
        platform::SdlPlatform sdl;
        sdl.Install();
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 1024, 768));
        sdl.Window().Show();
        SDL_WarpMouseInWindow(sdl.Window().GetSdlWindow(), 10, 20);
        sdl.Window().PumpMessages();
        Mouse mouse(false, false);
        mouse.SetScale(1.0f);
        gPressedMouse = &mouse;
        gPressPlaces.clear();
        mouse.SetLeftButtonCallback(RecordPress);
        ASSERT_EQ(mouse.Poll(), 0);

        const auto pushButton = [](bool down, int x, int y) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        };
        // Jump, tap and leave again, all before one poll.
        SDL_WarpMouseInWindow(sdl.Window().GetSdlWindow(), 500, 400);
        pushButton(true, 500, 400);
        pushButton(false, 500, 400);
        SDL_WarpMouseInWindow(sdl.Window().GetSdlWindow(), 900, 700);
        sdl.Window().PumpMessages();
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(mouse.Poll(), 0);
        }
        ASSERT_EQ(gPressPlaces.size(), 1u);
        EXPECT_EQ(gPressPlaces[0], std::make_pair(500, 400));
        EXPECT_EQ(mouse.GetX(), 900);
        EXPECT_EQ(mouse.GetY(), 700);

        // A press where the pointer already rests is not held back.
        gPressPlaces.clear();
        pushButton(true, 900, 700);
        pushButton(false, 900, 700);
        sdl.Window().PumpMessages();
        ASSERT_EQ(mouse.Poll(), 0);
        ASSERT_EQ(gPressPlaces.size(), 1u);
        EXPECT_EQ(gPressPlaces[0], std::make_pair(900, 700));
        gPressedMouse = nullptr;
    }
    platform::Get() = saved;
}

}  // namespace
