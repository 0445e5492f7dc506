// The mouse on the real SDL backend (offscreen video): a window the device stretches its
// back buffer over, the pointer warped onto what is shown, read back in logical pixels.
#include "engine/mouse.h"

#include <algorithm>
#include <memory>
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

}  // namespace
