// The whole Game on the headless backends, past the logo screens and the intro, with the main
// menu's pictures and typing sounds in place and logical pixels equal to window pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/stand_in_view.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace menu_test {

// Each typing sound has its own length, so its buffer can be told from the others.
constexpr uint32_t kTypingFrames[3] = {1001, 1002, 1003};

struct FoundText {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
};

class MainMenuFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data = new fixtures::TempDir();
        for (const char* p : {"data/gfx/Common/Dark.jpg", "data/gfx/Common/LogoBackground.jpg"}) {
            WritePicture(p, 32, 24, 0xFF202020u, true);
        }
        for (const char* p :
             {"data/gfx/MainMenu/FogGreen.png", "data/gfx/MainMenu/FogAnim.png",
              "data/gfx/MainMenu/Boat.png", "data/gfx/MainMenu/Buttons.png",
              "data/gfx/MainMenu/Title.png", "data/gfx/Common/Credits.png",
              "data/gfx/MainMenu/UI.png", "data/gfx/MainMenu/ProfileHighlight.png",
              "data/gfx/MainMenu/ProfileBase.png", "data/gfx/MainMenu/NewProfile.png",
              "data/gfx/Common/UI/MessageUI.png"}) {
            WritePicture(p, 32, 24, 0xFF8090A0u, false);
        }
        WritePicture("data/gfx/MainMenu/Font.png", 300, 150, 0xFFFFFFFFu, false);
        WritePicture("data/gfx/MainMenu/ProfileNameFont.png", 300, 150, 0xFFFFFFFFu, false);
        WritePicture("data/gfx/MainMenu/BigFont.png", 600, 300, 0xFFFFFFFFu, false);
        for (int i = 0; i < 3; ++i) {
            const std::string rel = "data/sfx/Common/TypingSound" + std::to_string(i + 1) + ".ogg";
            WriteSound(rel, kTypingFrames[i]);
        }
        WriteSound("data/sfx/Music/MainMenu.ogg", 5000);
        // "Start Game" loads the first chapter: one view, made by whatever class a test
        // registers (none makes no level, and the game goes back to its menu after loading).
        WritePlain("data/Chapters/Garden.chp", "Garden DUMMY StartView\n./data/levels/StartView.lvl\n");
        WritePlainBytes("data/levels/StartView.lvl", fixtures::SceneFileOfType(4));
    }

    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }

    static void WritePicture(const std::string& rel, int w, int h, uint32_t argb, bool jpeg)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
        ASSERT_TRUE(tools::WriteAsset(*data / rel, jpeg ? tools::EncodeJpeg(w, h, pixels)
                                                        : tools::EncodePng(w, h, pixels)));
    }

    static void WritePlain(const std::string& rel, const std::string& text)
    {
        WritePlainBytes(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }

    static void WritePlainBytes(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(tools::WriteAsset(*data / rel, bytes, false));
    }

    static void WriteSound(const std::string& rel, uint32_t frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(*data / rel, frames));
    }

    // A profile list written before the start: the game opens with these players.
    void SeedPlayers(const std::vector<std::string>& names)
    {
        ProfileManager seeder;
        platform::Platform saved = platform::Get();
        platform::HeadlessFolders folders(profiles.Path());
        platform::FileSystem files;
        platform::Get().folders = &folders;
        platform::Get().files = &files;
        seeder.Init();
        for (const std::string& name : names) {
            seeder.CreateOrSelectProfile(name.c_str());
        }
        seeder.SaveAll();
        platform::Get() = saved;
    }

    // Starts the game on a display of that size and runs it until the menu shows.
    void StartToMenu(int32_t displayWidth = 1024, int32_t displayHeight = 768)
    {
        harness = std::make_unique<GameHarness>(data->Path(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->window.displayWidth = displayWidth;
        harness->window.displayHeight = displayHeight;
        harness->graphics.desktopWidth = displayWidth;
        harness->graphics.desktopHeight = displayHeight;
        platform::HeadlessMovieSpec water;
        water.frameCount = 100000;
        harness->movies.Add("./data/gfx/Videos/MenuWater.avi", water);
        harness->sound.SetAvailable(soundOutput);
        ASSERT_TRUE(harness->Start());
        ASSERT_TRUE(harness->SkipLogos());
        game = harness->GetGame();
        for (int i = 0; i < 200 && game->IsIntroRunning(); ++i) {
            harness->Step(100);
        }
        ASSERT_FALSE(game->IsIntroRunning());
        ASSERT_NE(game->GetMainMenu(), nullptr);
        harness->Step();
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    MainMenu* Menu() { return game->GetMainMenu(); }
    Renderer* GetRenderer() { return game->GetRenderer(); }
    Layer* MenuLayer(const char* name) { return harness->FindLayer("MAINMENU", name); }
    FontLayer* MenuFont(const char* name)
    {
        return GetRenderer()->FindFontLayer("MAINMENU", name);
    }

    // A press and release at a logical point, then frames until the button's action ran.
    void Click(int x, int y, int frames = 30)
    {
        harness->MovePointer(x, y);
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        harness->SetButtons(0);
        for (int i = 0; i < frames; ++i) {
            if (!harness->Step()) {
                break;
            }
        }
    }

    // A key pressed in one frame and released in the next.
    void Tap(uint8_t scanCode)
    {
        harness->SetKey(scanCode, true);
        harness->Step();
        harness->SetKey(scanCode, false);
        harness->Step();
    }

    // Every text of a font layer, in id order.
    static std::vector<FoundText> Texts(FontLayer* font)
    {
        std::vector<FoundText> out;
        if (!font) {
            return out;
        }
        for (int32_t id = 1; id < 20000 && static_cast<int32_t>(out.size()) < font->GetTextCount();
             ++id) {
            if (const FontText* t = font->FindText(id)) {
                out.push_back({t->text, t->x, t->y});
            }
        }
        return out;
    }

    static bool HasText(FontLayer* font, const std::string& text, float x, float y)
    {
        for (const FoundText& t : Texts(font)) {
            if (t.text == text && t.x == x && t.y == y) {
                return true;
            }
        }
        return false;
    }

    // The labels of the canvas's buttons in the order they were added.
    std::vector<std::string> ButtonLabels()
    {
        std::vector<std::string> labels;
        UICanvas* canvas = Menu()->GetCanvas();
        FontLayer* font = canvas->GetFontLayer();
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            UIElement* e = canvas->GetElementAt(i);
            if (e->GetType() != UIElementType::Button) {
                continue;
            }
            const FontText* t = font ? font->FindText(static_cast<UIButton*>(e)->GetLabelTextId())
                                     : nullptr;
            labels.push_back(t ? t->text : "");
        }
        return labels;
    }

    int32_t LiveSprites(Layer* layer)
    {
        return layer ? layer->GetUsedSlots() - layer->GetRemovedSlots() : -1;
    }

    // How often the typing sound of that length was set going.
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

    // Cleared before StartToMenu, the game runs on a machine without sound output.
    bool soundOutput = true;
    static inline fixtures::TempDir* data = nullptr;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
};

}  // namespace menu_test
