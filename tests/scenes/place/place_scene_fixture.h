// Place scenes built by the game's level manager from scene files of one chapter, "Lodge",
// whose first level is the first scene added, with the drags a player makes: the pointer over
// a slot, a press, the pointer where the object goes, a frame, a press.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/level_type.h"
#include "scenes/place/level_place.h"
#include "scenes/scene_file.h"
#include "tests/scenes/level_manager_fixture.h"

namespace place_test {

// n objects, object i at (100 + 60 i, 300 + 20 i), 50 x 40, named "Piece<i>" and "Piece i".
inline SceneFile PlaceFile(const char* name, int n)
{
    SceneFile scene;
    scene.type = static_cast<int32_t>(LevelType::Place);
    CopyString(scene.levelName, name);
    CopyString(scene.backgroundPicture, "Back.png");
    CopyString(scene.objectsPicture, "Objects.png");
    CopyString(scene.extraPicture, "Slots.png");
    for (int i = 0; i < n; ++i) {
        LevelObject object;
        std::snprintf(object.internalName, sizeof object.internalName, "Piece%d", i);
        std::snprintf(object.displayName, sizeof object.displayName, "Piece %d", i);
        object.x = 100.0f + 60.0f * static_cast<float>(i);
        object.y = 300.0f + 20.0f * static_cast<float>(i);
        object.width = 50.0f;
        object.height = 40.0f;
        object.u0 = 0.01f * static_cast<float>(i);
        object.v0 = 0.5f;
        object.u1 = 0.01f * static_cast<float>(i) + 0.005f;
        object.v1 = 0.75f;
        scene.objects.push_back(object);
    }
    return scene;
}

class PlaceSceneFixture : public level_manager_test::LevelManagerFixture {
protected:
    static constexpr const char* kSceneSounds[] = {
        "data/sfx/Common/ItemSuccess1.ogg", "data/sfx/Common/ItemSuccess2.ogg",
        "data/sfx/Common/ItemSuccess3.ogg", "data/sfx/Common/WrongClick.ogg",
        "data/sfx/Common/ButtonClick.ogg",  "data/sfx/Common/Welldone.ogg",
        "data/sfx/Ambient/Rain.ogg"};

    void SetUp() override
    {
        LevelManagerFixture::SetUp();
        RegisterLevelPlace(manager->GetSceneFactory());
    }

    void TearDown() override
    {
        standIn.reset();
        LevelManagerFixture::TearDown();
    }

    void WriteExtraFiles() override
    {
        for (const char* sound : kSceneSounds) {
            WriteSound(sound, 4410);
        }
    }

    // The scene file and its pictures; the first scene added is the chapter's first level.
    void Add(const SceneFile& scene)
    {
        Add(scene.levelName, EncodeSceneFile(scene));
        const std::string folder = std::string("data/gfx/Lodge/") + scene.levelName + "/";
        for (const char* picture : {scene.backgroundPicture, scene.objectsPicture,
                                    scene.extraPicture, scene.hidingPicture,
                                    scene.backAnimPicture, "Hint.png"}) {
            if (picture[0] != '\0') {
                ASSERT_TRUE(tools::WriteAsset(
                    data / (folder + picture),
                    tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
            }
        }
    }

    void Add(const char* levelName, const std::vector<uint8_t>& bytes)
    {
        const std::string rel = std::string("data/levels/Lodge/") + levelName + ".lvl";
        ASSERT_TRUE(tools::WriteAsset(data / rel, bytes, false));
        if (chapterText.empty()) {
            chapterText = std::string("Lodge DUMMY ") + levelName + "\n";
        }
        chapterText += "./" + rel + "\n";
    }

    // A stand-in view of that name in the chapter.
    void AddView(const char* levelName)
    {
        SceneFile view;
        view.type = static_cast<int32_t>(LevelType::Adventure);
        CopyString(view.levelName, levelName);
        Add(levelName, EncodeSceneFile(view));
    }

    // Loads the chapter; the first scene is then current. When it is not a place scene the
    // test has failed already and goes on with an empty scene, so that it ends, not crashes.
    LevelPlace& Load()
    {
        WriteText("data/Chapters/Lodge.chp", chapterText);
        LoadAndRun("./data/Chapters/Lodge.chp");
        auto* scene = dynamic_cast<LevelPlace*>(manager->GetCurrentLevel());
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            standIn = std::make_unique<LevelPlace>(nullptr, "./data/levels/Lodge/Missing.lvl");
            return *standIn;
        }
        return *scene;
    }

    LevelPlace& LoadScene(const char* name, int n)
    {
        Add(PlaceFile(name, n));
        return Load();
    }

    LevelPlace* Scene(const char* name)
    {
        return dynamic_cast<LevelPlace*>(manager->FindLevel(name));
    }

    Layer* SceneLayer(const LevelPlace& scene, const char* layer)
    {
        return game->GetRenderer()->FindLayer(scene.name, layer);
    }

    UICanvas* Hud() { return manager->GetHudCanvas(); }

    // The pointer at a logical point, as the next poll reports it.
    void Point(int x, int y)
    {
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        harness->Step();
        // The software device's scale may round a pixel away.
        const int slack = game->GetRenderer()->IsHardware() ? 0 : 1;
        ASSERT_NEAR(game->GetMouse()->GetX(), x, slack);
        ASSERT_NEAR(game->GetMouse()->GetY(), y, slack);
    }

    void MoveTo(LevelPlace& scene, int x, int y)
    {
        Point(x, y);
        scene.OnMouseMove(game->GetMouse(), 0, 0);
    }

    void Press(LevelPlace& scene, int x, int y)
    {
        Point(x, y);
        scene.OnLeftButton(game->GetMouse(), 1);
    }

    void Run(LevelPlace& scene, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            scene.Update(1.0f);
        }
    }

    // Picks slot i and carries it so that, after one frame, the held picture's corner lies
    // (dx, dy) from its place, give or take the frame's shrink step of 5/6 of a pixel.
    void Carry(LevelPlace& scene, int slot, int dx, int dy)
    {
        const LevelObject* home = scene.GetSlot(slot)->home;
        Press(scene, static_cast<int>(LevelPlace::SlotX(slot)) + 10, 40);
        ASSERT_EQ(scene.GetHeldSlot(), scene.GetSlot(slot));
        Point(static_cast<int>(home->x) + 128 + dx, static_cast<int>(home->y) + 128 + dy);
        scene.Update(1.0f);
    }

    void Drop(LevelPlace& scene)
    {
        scene.OnLeftButton(game->GetMouse(), 1);
    }

    void PlaceRight(LevelPlace& scene, int slot)
    {
        Carry(scene, slot, 0, 0);
        Drop(scene);
        ASSERT_EQ(scene.GetSlot(slot), nullptr);
    }

    // The label of a canvas button, "" when the id is no button.
    std::string ButtonLabel(int id)
    {
        auto* button = dynamic_cast<UIButton*>(Hud()->FindElement(id));
        const FontText* text =
            button ? Hud()->GetFontLayer()->FindText(button->GetLabelTextId()) : nullptr;
        return text ? text->text : "";
    }

    level_manager_test::Rect ButtonRect(int id)
    {
        auto* button = dynamic_cast<UIButton*>(Hud()->FindElement(id));
        return button ? SpriteRect(Hud()->GetSpriteLayer(), button->GetSpriteId())
                      : level_manager_test::Rect{};
    }

    bool Playing(int32_t sound) { return game->GetSoundManager()->IsPlaying(sound); }

    std::string chapterText;
    std::unique_ptr<LevelPlace> standIn;
};

}  // namespace place_test
