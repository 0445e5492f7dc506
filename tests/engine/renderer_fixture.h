// The headless graphics device, clock and window in platform::Get() for the length of a test,
// a renderer made on them, and pictures written as scrambled assets into a temporary folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/headless/headless_window.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

class HeadlessRendererFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        platform::Get().graphics = &graphics;
        platform::Get().clock = &clock;
        platform::Get().window = &window;
        Layer::ResetSpriteIdsForTests();
        SetClientSize(800, 600);
    }

    void TearDown() override
    {
        renderer.reset();
        platform::Get() = saved;
    }

    // The window as the game creates it: captioned, with this client area.
    void SetClientSize(int32_t width, int32_t height)
    {
        window.style = platform::WindowStyle::Captioned;
        window.Place(10, 5, width + 2 * window.metrics.frameWidth,
                     height + window.metrics.captionHeight + 2 * window.metrics.frameHeight);
    }

    Renderer& Make(bool fullscreen, bool widescreen)
    {
        renderer.reset();
        renderer = std::make_unique<Renderer>(&window, fullscreen, widescreen);
        return *renderer;
    }

    // A software renderer: the hardware device is refused.
    Renderer& MakeSoftware(bool fullscreen)
    {
        graphics.refuseHardware = true;
        return Make(fullscreen, false);
    }

    std::string Picture(const std::string& name, int width, int height,
                        const std::vector<uint32_t>& pixels)
    {
        std::string path = dir / name;
        EXPECT_TRUE(tools::WriteAsset(path, tools::EncodePng(width, height, pixels)));
        return path;
    }

    std::string SolidPicture(const std::string& name, int width, int height, uint32_t color)
    {
        return Picture(name, width, height,
                       std::vector<uint32_t>(static_cast<size_t>(width) * height, color));
    }

    // A layer from a small opaque picture, or null.
    Layer* AddSolidLayer(const char* group, const char* name, uint32_t color = 0xFF336699u)
    {
        const std::string path = SolidPicture(std::string(group) + "_" + name + ".png", 4, 4, color);
        if (renderer->AddLayer(group, name, path.c_str()) != 0) {
            return nullptr;
        }
        return renderer->FindLayer(group, name);
    }

    void Frame()
    {
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        renderer->Present();
    }

    platform::HeadlessGraphics graphics;
    platform::HeadlessClock clock;
    platform::HeadlessWindow window;
    fixtures::TempDir dir;
    std::unique_ptr<Renderer> renderer;

private:
    platform::Platform saved;
};
