// The engine on the headless backends, without a Game, with the pictures and interface
// sounds a canvas needs, logical pixels equal to window pixels, and the mouse's callbacks
// routed to one canvas the way an owner forwards its input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "engine/ui/ui_canvas.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace ui_test {

constexpr const char* kLevelUI = "./data/gfx/Common/UI/LevelUI.png";
constexpr const char* kClueFont = "./data/gfx/Common/Fonts/ClueFont.png";

// Each interface sound has its own length, so its buffer can be told from the others.
constexpr uint32_t kClickFrames = 200;
constexpr uint32_t kHighlightFrames = 250;
constexpr uint32_t kWindowOpenFrames = 300;

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePicture("data/gfx/Common/UI/LevelUI.png", 128, 96, 0xFF8090A0u);
        WritePicture("data/gfx/Common/UI/MessageUI.png", 16, 16, 0xC0202020u);
        WritePicture("data/gfx/Common/Fonts/ClueFont.png", 300, 150, 0xFFFFFFFFu);
        WriteSound("data/sfx/Common/ButtonClick.ogg", kClickFrames);
        WriteSound("data/sfx/Common/ButtonHighlight.ogg", kHighlightFrames);
        WriteSound("data/sfx/Common/WindowOpen.ogg", kWindowOpenFrames);

        harness = std::make_unique<EngineHarness>(data.Path());
        ASSERT_TRUE(harness->Start());
        harness->StepFrames(2);
    }

    void TearDown() override
    {
        routed = nullptr;
        canvases.clear();
        harness.reset();
    }

    void WritePicture(const std::string& rel, int w, int h, uint32_t argb)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
        ASSERT_TRUE(tools::WriteAsset(data / rel, tools::EncodePng(w, h, pixels)));
    }

    void WriteSound(const std::string& rel, uint32_t frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(data / rel, frames));
    }

    // A canvas owned by the test, gone before the managers.
    UICanvas* MakeCanvas(const char* group = "GAMEHUD", const char* name = "GAMEHUD_CANVAS",
                         const char* picture = kLevelUI, int depth = 2000)
    {
        canvases.push_back(
            std::make_unique<UICanvas>(group, name, picture, kClueFont, depth, 300, 150));
        return canvases.back().get();
    }

    // The mouse delivers its moves and left button to this canvas.
    void Route(UICanvas* canvas)
    {
        routed = canvas;
        Mouse* mouse = harness->GetMouse();
        mouse->SetMoveCallback([](int dx, int dy) {
            if (routed) {
                routed->OnMouseMove(GetEngineServices().mouse, dx, dy);
            }
        });
        mouse->SetLeftButtonCallback([](int pressed) {
            if (routed) {
                routed->OnLeftButton(GetEngineServices().mouse, pressed);
            }
        });
    }

    // One loop turn followed by the owner's update at a time step of exactly 1.
    void Frame(UICanvas* canvas)
    {
        harness->Step();
        if (canvas) {
            canvas->Update(1.0f);
        }
    }

    // A pointer move as the mouse reports it: its callbacks read the previous poll's
    // position, so an element sees where the pointer went at the next move.
    void MoveTo(int x, int y)
    {
        harness->MovePointer(x, y);
        harness->Step();
        harness->MovePointer(x + 1, y);
        harness->Step();
    }

    // The pointer read by the next poll, without routing: the mouse's position only.
    void PointAt(int x, int y)
    {
        harness->MovePointer(x, y);
        harness->Step();
    }

    // How often the interface sound of that length was set going.
    int32_t Starts(uint32_t frames)
    {
        for (platform::SoundHandle handle = 1; handle < 64; ++handle) {
            const platform::HeadlessSound::Buffer* b = harness->sound.Find(handle);
            if (b && b->frames == frames) {
                return b->starts;
            }
        }
        ADD_FAILURE() << "no sound of " << frames << " frames";
        return -1;
    }

    static float Left(Layer* layer, int32_t spriteId)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(spriteId);
        return v ? v[0].x - 0.5f : -1.0f;
    }

    static uint32_t AlphaByte(Layer* layer, int32_t spriteId)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(spriteId);
        return v ? v[0].color >> 24 : 0u;
    }

    fixtures::TempDir data;
    std::unique_ptr<EngineHarness> harness;
    std::vector<std::unique_ptr<UICanvas>> canvases;
    static inline UICanvas* routed = nullptr;
};

}  // namespace ui_test
