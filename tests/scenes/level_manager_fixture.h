// The Game's own level manager on the headless backends, driven tick by tick without the
// Game's frame: small pictures for its layers and the display, a player, stand-in views made
// from scene files, and chapter files written by each test.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/chapter_layers.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/stand_in_view.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace level_manager_test {

struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// A stand-in adventure view that also records what the manager asks of adventure views.
class HookedView : public fixtures::StandInView {
public:
    using StandInView::StandInView;
    void RetargetLinks(const char* oldName, const char* newName) override
    {
        retargets.push_back(std::string(oldName) + ">" + newName);
    }
    void SetBackLink(const char* scene) override { backLink = scene; }
    void SetOverlayState(int state) override { overlay = state; }

    static Level* Make(const char* /*chapter*/, const char* path) { return new HookedView(path); }

    std::vector<std::string> retargets;
    std::string backLink;
    int overlay = -1;
};

class LevelManagerFixture : public ::testing::Test {
protected:
    static constexpr std::array<const char*, 12> kAmbientNames{
        "Wind",  "ShipCreak",     "Owl",   "GhostWhisper", "Mystic",    "GhostShip",
        "Momma", "DoorOpenClose", "Death", "Chimes",       "Footsteps", "Monks"};
    // Each ambient sound has its own length, so that its buffer can be told apart.
    static uint32_t AmbientFrames(size_t index) { return 2001 + static_cast<uint32_t>(index); }

    void SetUp() override
    {
        for (const char* picture :
             {"data/gfx/Anim/ArrowLeft.png", "data/gfx/Anim/ArrowForward.png",
              "data/gfx/Common/Loading.png", "data/gfx/Common/ProgressBar.png",
              "data/gfx/Anim/Particles.png", "data/gfx/Anim/Sparkle.png",
              "data/gfx/Common/LevelTransition.png", "data/gfx/Anim/WrongClick.png",
              "data/gfx/Anim/ObjectFoundAnimation.png", "data/gfx/Anim/Well.png",
              "data/gfx/Anim/Done.png", "data/gfx/Common/HOLUI.png", "data/gfx/Common/Tutorial.png",
              "data/gfx/Common/UI/LevelUI.png", "data/gfx/Common/Fonts/ClueFont.png",
              "data/gfx/Common/UI/Recharge.png", "data/gfx/Anim/HintAvailable.png",
              "data/gfx/Particles/RainDrop.png", "data/gfx/Inventory/Inventory.png",
              "data/gfx/Common/UI/MessageUI.png"}) {
            ASSERT_TRUE(tools::WriteAsset(
                data / picture, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
        std::filesystem::create_directories(data / "data/inventory");
        for (size_t i = 0; i < kAmbientNames.size(); ++i) {
            WriteSound(std::string("data/sfx/Ambient/") + kAmbientNames[i] + ".ogg",
                       AmbientFrames(i));
        }
        WriteExtraFiles();
        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        AddMovies();
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        manager = game->GetLevelManager();
        ASSERT_NE(manager, nullptr);
        fixtures::StandInView::RegisterAll(manager);
        manager->GetSceneFactory().Register("LevelAdventure", HookedView::Make);
        if (withPlayer) {
            ASSERT_TRUE(game->GetProfileManager()->CreateOrSelectProfile("Ann"));
        }
    }

    void TearDown() override { harness.reset(); }

    // Before the game starts: files that change what the manager loads at construction.
    virtual void WriteExtraFiles() {}
    virtual void AddMovies() {}

    void WriteText(const std::string& rel, const std::string& text)
    {
        ASSERT_TRUE(
            tools::WriteAsset(data / rel, std::vector<uint8_t>(text.begin(), text.end()), false));
    }

    void WriteSound(const std::string& rel, uint32_t frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(data / rel, frames));
    }

    // A scene file per view of that type and a chapter file naming them in order.
    std::string WriteChapter(const std::string& name, const std::string& intro,
                             const std::vector<std::string>& views, int32_t type = 4)
    {
        std::string text = name + " " + intro + " " + (views.empty() ? "Nowhere" : views[0]) + "\n";
        for (const std::string& view : views) {
            const std::string rel = "data/levels/" + name + "/" + view + ".lvl";
            std::filesystem::create_directories(std::filesystem::path(data / rel).parent_path());
            EXPECT_TRUE(tools::WriteAsset(data / rel, fixtures::SceneFileOfType(type), false));
            text += "./" + rel + "\n";
        }
        const std::string chapter = "data/Chapters/" + name + ".chp";
        WriteText(chapter, text);
        return "./" + chapter;
    }

    // Loads the chapter and ticks until the loading and any intro are over; the ticks it took.
    int LoadAndRun(const std::string& path, int limit = 400)
    {
        // A new chapter, as the story starts it: nothing saved to resume.
        if (Player()) {
            Player()->ResetProgress();
        }
        EXPECT_TRUE(manager->LoadChapter(path.c_str()));
        int ticks = 0;
        while ((manager->IsLoading() || manager->IsIntroPlaying()) && ticks < limit) {
            manager->Update(1.0f);
            ++ticks;
        }
        return ticks;
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i) {
            manager->Update(1.0f);
        }
    }

    fixtures::StandInView* Current()
    {
        return dynamic_cast<fixtures::StandInView*>(manager->GetCurrentLevel());
    }

    fixtures::StandInView* View(const char* name)
    {
        return dynamic_cast<fixtures::StandInView*>(manager->FindLevel(name));
    }

    Layer* ManagerLayer(const char* name)
    {
        return game->GetRenderer()->FindLayer(ChapterLayers::kGroup, name);
    }

    static int32_t LiveSprites(Layer* layer)
    {
        return layer ? layer->GetUsedSlots() - layer->GetRemovedSlots() : -1;
    }

    static Rect SpriteRect(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer ? layer->GetSpriteVertices(sprite) : nullptr;
        if (!v) {
            ADD_FAILURE() << "no sprite " << sprite;
            return {};
        }
        return {v[0].x - 0.5f, v[0].y - 0.5f, v[4].x - 0.5f, v[4].y - 0.5f};
    }

    static int SpriteAlpha(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer ? layer->GetSpriteVertices(sprite) : nullptr;
        return v ? static_cast<int>(v[0].color >> 24) : -1;
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    // What the heads-up display's canvas draws now over the level: the captions of its
    // buttons, and how many window panels.
    std::vector<std::string> HudButtonsDrawn()
    {
        std::vector<std::string> labels;
        for (const DrawnButton& button : DrawnButtons(game->GetRenderer(), manager->GetHudCanvas())) {
            labels.push_back(button.label);
        }
        return labels;
    }
    size_t HudWindowsDrawn()
    {
        return DrawnWindows(game->GetRenderer(), manager->GetHudCanvas()).size();
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* manager = nullptr;
    bool withPlayer = true;
};

}  // namespace level_manager_test
