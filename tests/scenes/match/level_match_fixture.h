// Match scenes built by the game's own level manager as the only level of a chapter "Church":
// the scene's pictures (an 800 x 600 objects picture whose left 20 columns are transparent),
// its sounds, and the pointer placed at logical points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_text.h"
#include "scenes/match/level_match.h"
#include "scenes/scene_file.h"
#include "tests/scenes/level_manager_fixture.h"

namespace match_test {

// An object or target: a 256 x 256 square by default, cut from the picture at (u0, v0).
inline LevelObject Object(const char* internalName, const char* displayName, float x, float y,
                          float u0 = 0.1f, float v0 = 0.1f, float size = 256.0f)
{
    LevelObject object;
    CopyString(object.internalName, internalName);
    CopyString(object.displayName, displayName);
    object.x = x;
    object.y = y;
    object.width = size;
    object.height = size;
    object.u0 = u0;
    object.v0 = v0;
    object.u1 = u0 + 0.2f;
    object.v1 = v0 + 0.2f;
    return object;
}

// A target that takes the object with that internal name.
inline LevelObject Target(const char* fits, float x, float y, float u0 = 0.5f)
{
    return Object("Place", fits, x, y, u0, 0.5f);
}

inline SceneFile MatchScene(const char* name, const char* intro = "", const char* outro = "")
{
    SceneFile scene;
    scene.type = static_cast<int32_t>(LevelType::Match);
    CopyString(scene.levelName, name);
    CopyString(scene.introText, intro);
    CopyString(scene.outroText, outro);
    CopyString(scene.backgroundPicture, "Background.png");
    CopyString(scene.objectsPicture, "Objects.png");
    CopyString(scene.hidingPicture, "Hiding.png");
    CopyString(scene.extraPicture, "Placed.png");
    return scene;
}

// Each sound its own length, so that its buffer can be found.
struct Sound {
    const char* path;
    uint32_t frames;
};
constexpr Sound kSounds[] = {
    {"data/sfx/Common/WrongClick.ogg", 4001},    {"data/sfx/Common/ItemSuccess1.ogg", 4002},
    {"data/sfx/Common/ItemSuccess2.ogg", 4003},  {"data/sfx/Common/ItemSuccess3.ogg", 4004},
    {"data/sfx/Common/ButtonClick.ogg", 4005},   {"data/sfx/Common/Welldone.ogg", 4006},
    {"data/sfx/Music/Piano.ogg", 4007},          {"data/sfx/Music/Gramophone.ogg", 4008},
    {"data/sfx/Ambient/River.ogg", 4009},        {"data/sfx/Random/Cat.ogg", 4010},
    {"data/sfx/Random/Robin.ogg", 4011},         {"data/sfx/Random/DoorOpenClose.ogg", 4012},
    {"data/sfx/Random/GrandfatherClock.ogg", 4013},
};
constexpr uint32_t kSuccessFrames = 4002;
constexpr uint32_t kWelldoneFrames = 4006;

class LevelMatchFixture : public level_manager_test::LevelManagerFixture {
protected:
    static constexpr const char* kChapter = "Church";

    // The times the sound of that length was set going; -1 when no such sound is held.
    int32_t Starts(uint32_t frames)
    {
        const platform::HeadlessSound::Buffer* buffer = harness->sound.FindByFrames(frames);
        return buffer ? buffer->starts : -1;
    }

    void SetUp() override
    {
        LevelManagerFixture::SetUp();
        RegisterLevelMatch(manager->GetSceneFactory());
    }

    // A window the logical screen fits at scale 1, so that logical points are window pixels.
    void AddMovies() override
    {
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->graphics.desktopWidth = 1024;
        harness->graphics.desktopHeight = 768;
        harness->graphics.refuseHardware = software;
    }

    void WriteExtraFiles() override
    {
        for (const char* picture :
             {"data/gfx/Anim/ObjectMatchAnimation.png", "data/gfx/Special/MinhaRoomCurtain.png",
              "data/gfx/special/LevelPlaceHelp.png", "data/gfx/Anim/TeaSmoke.png",
              "data/gfx/Anim/Cat.png", "data/gfx/Anim/Flame2.png", "data/gfx/Anim/Disc.png",
              "data/gfx/Anim/SnowBall.png"}) {
            WritePicture(picture, 16, 16);
        }
        for (const Sound& sound : kSounds) {
            WriteSound(sound.path, sound.frames);
        }
    }

    void WritePicture(const std::string& rel, int w, int h, int transparentColumns = 0)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), ~0u);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < transparentColumns && x < w; ++x) {
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x] = 0x00FFFFFFu;
            }
        }
        ASSERT_TRUE(tools::WriteAsset(data / rel, tools::EncodePng(w, h, pixels)));
    }

    void WriteScenePictures(const char* name)
    {
        const std::string folder = std::string("data/gfx/") + kChapter + "/" + name + "/";
        for (const char* picture :
             {"Background.png", "Hiding.png", "Placed.png", "Hint.png", "Strip.png"}) {
            WritePicture(folder + picture, 16, 16);
        }
        WritePicture(folder + "Objects.png", 800, 600, 20);
    }

    // The scene file's bytes as the chapter's one level; the scene once the chapter is loaded.
    LevelMatch* LoadBytes(const char* name, const std::vector<uint8_t>& bytes)
    {
        // As between chapters: the last scene goes before the next is built.
        manager->UnloadAllLevels();
        scene = nullptr;
        WriteScenePictures(name);
        const std::string rel = std::string("data/levels/") + kChapter + "/" + name + ".lvl";
        EXPECT_TRUE(tools::WriteAsset(data / rel, bytes, false));
        WriteText(std::string("data/Chapters/") + kChapter + ".chp",
                  std::string(kChapter) + " DUMMY " + name + "\n./" + rel + "\n");
        LoadAndRun(std::string("./data/Chapters/") + kChapter + ".chp");
        scene = dynamic_cast<LevelMatch*>(manager->GetCurrentLevel());
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    LevelMatch* Load(const SceneFile& file)
    {
        return LoadBytes(file.levelName, EncodeSceneFile(file));
    }

    Layer* SceneLayer(const char* layer)
    {
        return game->GetRenderer()->FindLayer(scene->name, layer);
    }

    FontLayer* Clues() { return game->GetRenderer()->FindFontLayer(scene->name, "ClueFontLayer"); }

    // The clue texts as "x,y text", in the order they were added.
    std::vector<std::string> ClueTexts()
    {
        std::vector<std::string> texts;
        FontLayer* font = Clues();
        const size_t count = font ? static_cast<size_t>(font->GetTextCount()) : 0;
        for (int32_t id = 1; texts.size() < count && id < 1000000; ++id) {
            if (const FontText* text = font->FindText(id)) {
                texts.push_back(std::to_string(static_cast<int>(text->x)) + "," +
                                std::to_string(static_cast<int>(text->y)) + " " + text->text);
            }
        }
        return texts;
    }

    // Where the pointer is at the next input, in logical pixels.
    void Point(int x, int y)
    {
        // Window pixels and logical ones need not map one to one: aim again at what was missed.
        float aimX = static_cast<float>(x) + 0.5f;
        float aimY = static_cast<float>(y) + 0.5f;
        for (int tries = 0; tries < 4; ++tries) {
            harness->MovePointerToLogical(aimX, aimY);
            harness->Step();
            aimX += static_cast<float>(x - game->GetMouse()->GetX()) * 0.5f;
            aimY += static_cast<float>(y - game->GetMouse()->GetY()) * 0.5f;
        }
        ASSERT_EQ(game->GetMouse()->GetX(), x);
        ASSERT_EQ(game->GetMouse()->GetY(), y);
    }

    void Press(int x, int y)
    {
        Point(x, y);
        scene->OnLeftButton(game->GetMouse(), 1);
    }

    // Picks the object up at (x, y) and carries it so that its picture's corner is at
    // (cornerX, cornerY); then drops it there.
    void Carry(int x, int y, int cornerX, int cornerY)
    {
        Press(x, y);
        ASSERT_GE(scene->GetHeldIndex(), 0);
        Point(cornerX + 128, cornerY + 128);
        scene->Update(1.0f);
        scene->OnLeftButton(game->GetMouse(), 1);
    }

    // The labels of the canvas's buttons, in the order they were added.
    std::vector<std::string> ButtonLabels()
    {
        std::vector<std::string> labels;
        UICanvas* canvas = scene->GetCanvas();
        for (int32_t i = 0; canvas && i < canvas->GetElementCount(); ++i) {
            UIElement* element = canvas->GetElementAt(i);
            auto* button = dynamic_cast<UIButton*>(element);
            const FontText* text =
                button ? canvas->GetFontLayer()->FindText(button->GetLabelTextId()) : nullptr;
            if (text && !element->IsMarkedForRemoval()) {
                labels.push_back(text->text);
            }
        }
        return labels;
    }

    bool software = false;
    LevelMatch* scene = nullptr;
};

}  // namespace match_test
