#include "engine/engine_services.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/mouse.h"
#include "engine/particle_system.h"
#include "engine/platform/headless/headless_input.h"
#include "engine/platform/headless/headless_sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "tests/engine/renderer_fixture.h"
#include "tools/sample_data/sounds_encoder.h"

namespace {

constexpr int kClick = 1;
constexpr int kHighlight = 2;

std::vector<int> played;
std::vector<UIButtonCallback> queued;
int runs = 0;

void RecordSound(int code) { played.push_back(code); }
void RecordCallback(UIButtonCallback callback) { queued.push_back(callback); }
void Action() { ++runs; }

// The engine with services the test fills in itself: no Game exists here.
class EngineServicesTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        saved = GetEngineServices();
        GetEngineServices() = EngineServices{};
        platform::Get().input = &input;
        platform::Get().sound = &device;
        SetClientSize(1024, 768);
        Make(false, false);
        played.clear();
        queued.clear();
        runs = 0;
        ui = SolidPicture("ui.png", 128, 96, 0xFF8090A0u);
        sheet = AddSolidLayer("TEST", "Sheet");
        ASSERT_NE(sheet, nullptr);
    }

    void TearDown() override
    {
        GetEngineServices() = saved;
        HeadlessRendererFixture::TearDown();
    }

    std::string WriteOgg(const std::string& name)
    {
        sample_data::ToneSpec spec;
        std::vector<uint8_t> bytes =
            sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
        std::string path = dir / name;
        EXPECT_TRUE(tools::WriteAsset(path, bytes));
        return path;
    }

    // The one sound the device holds set going this many times, or -1 without it.
    int32_t Starts()
    {
        const platform::HeadlessSound::Buffer* b = device.Find(1);
        return b ? b->starts : -1;
    }

    platform::HeadlessInput input;
    platform::HeadlessSound device{&clock};
    std::string ui;
    Layer* sheet = nullptr;

private:
    EngineServices saved;
};

}  // namespace

TEST_F(EngineServicesTest, ElementsReachWhatTheOwnerFilledIn)
{
    SoundManager sounds;
    EngineServices& services = GetEngineServices();
    services.renderer = renderer.get();
    services.soundManager = &sounds;
    services.uiSoundPlayer = RecordSound;
    services.callbackQueue = RecordCallback;

    // The canvas draws on the renderer it was given.
    UICanvas canvas("HUD", "Panel", ui.c_str(), "./missing-font.png", 2000, 300, 150);
    ASSERT_NE(canvas.GetSpriteLayer(), nullptr);
    EXPECT_EQ(canvas.GetSpriteLayer(), renderer->FindLayer("HUD", "CanvasLayer_Panel"));
    const int id = canvas.AddButton(100, 200, 200, 60, "Go", "MEDIUM", Action, 0);
    auto* button = static_cast<UIButton*>(canvas.FindElement(id));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(canvas.GetSpriteLayer()->GetSpriteVertices(button->GetSpriteId()), nullptr);

    // A hover and a click sound through the owner's player; the strips meet at the 14th
    // update and hand the action to the owner's queue, which alone decides when it runs.
    input.cursorX = 150;
    input.cursorY = 230;
    Mouse mouse(false, false);
    EXPECT_EQ(canvas.OnMouseMove(&mouse, 1, 1), 0);
    EXPECT_EQ(canvas.OnLeftButton(&mouse, 1), 1);
    EXPECT_EQ(played, (std::vector<int>{kHighlight, kClick}));
    for (int i = 0; i < 13; ++i) {
        canvas.Update(1.0f);
    }
    EXPECT_TRUE(queued.empty());
    canvas.Update(1.0f);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], Action);
    EXPECT_EQ(runs, 0);

    // An animation's sound comes from the owner's sound manager.
    SpriteAnimation anim(0.0f, 0.0f, true, 4, 128, 0, sheet);
    EXPECT_EQ(anim.SetSound(WriteOgg("step.ogg").c_str()), 0);
    anim.Update(1.0f);
    EXPECT_EQ(Starts(), 1);
}

TEST_F(EngineServicesTest, AMissingServiceGivesTheFailureValue)
{
    // Nothing filled in: no layers, no sounds, no queued action, and no crash.
    {
        UICanvas canvas("HUD", "Panel", ui.c_str(), "./missing-font.png", 2000, 300, 150);
        EXPECT_EQ(canvas.GetSpriteLayer(), nullptr);
        EXPECT_EQ(canvas.GetFontLayer(), nullptr);
        EXPECT_EQ(renderer->FindLayer("HUD", "CanvasLayer_Panel"), nullptr);
        canvas.AddButton(100, 200, 200, 60, "Go", "MEDIUM", Action, 0);
        EXPECT_GE(canvas.AddWindow(300, 234, 425, 300, 0, "MEDIUM"), 0);
        EXPECT_GE(canvas.AddMessage("Nobody hears this"), 0);
        input.cursorX = 150;
        input.cursorY = 230;
        Mouse mouse(false, false);
        canvas.OnMouseMove(&mouse, 1, 1);
        EXPECT_EQ(canvas.OnLeftButton(&mouse, 1), 1);
        for (int i = 0; i < 20; ++i) {
            canvas.Update(1.0f);
        }
        EXPECT_EQ(runs, 0);
    }

    SpriteAnimation anim(0.0f, 0.0f, true, 4, 128, 0, sheet);
    EXPECT_EQ(anim.SetSound(WriteOgg("step.ogg").c_str()), -1);
    // The sheet is the animation's own layer, so it still draws its frames.
    for (int i = 0; i < 4; ++i) {
        anim.Update(1.0f);
    }
    EXPECT_EQ(anim.GetFrame(), 1);
    EXPECT_FLOAT_EQ(sheet->GetSpriteVertices(anim.GetSprite())[0].u, 0.125f);

    ParticleSystem system;
    const int32_t emitter = system.CreateEmitter(1);
    ASSERT_GE(emitter, 0);
    EXPECT_EQ(system.SetEmitterTexture(emitter, ui.c_str()), -1);
    EXPECT_EQ(system.SetEmitterVisible(emitter, true), -1);
    system.Update(1.0f);
    EXPECT_EQ(system.FindEmitter(emitter)->GetParticleCount(), 0);

    // A renderer alone: the button draws, but its sounds and its action go nowhere.
    GetEngineServices().renderer = renderer.get();
    UICanvas canvas("HUD", "Panel", ui.c_str(), "./missing-font.png", 2000, 300, 150);
    ASSERT_NE(canvas.GetSpriteLayer(), nullptr);
    canvas.AddButton(100, 200, 200, 60, "Go", "MEDIUM", Action, 0);
    Mouse mouse(false, false);
    EXPECT_EQ(canvas.OnLeftButton(&mouse, 1), 1);
    for (int i = 0; i < 20; ++i) {
        canvas.Update(1.0f);
    }
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(runs, 0);
}
