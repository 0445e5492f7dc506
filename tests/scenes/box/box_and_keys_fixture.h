// A letter-lock box game built from a scene file of each test on the headless game: an
// objects picture whose six box cells have a transparent hole in their middle, small pictures
// for every other layer, the sounds the game loads and a player.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/scene_file.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace box_test {

// Box i lies on the screen at (50 + 120 i, 100), 100 x 75, and in the objects picture at
// (100 i, 0): UVs that are exact in float.
constexpr float kBoxWidth = 100.0f;
constexpr float kBoxHeight = 75.0f;
// Neighbouring boxes keep a gap of 20 pixels: box 1 spans x 170 to 270 and box 2 starts at 290.
// For i from 0 to 5 the row ends at 750, inside the 800-pixel game area.
inline float BoxX(int i) { return 50.0f + 120.0f * static_cast<float>(i); }
constexpr float kBoxY = 100.0f;
// The hole in the middle of every box picture, relative to the box.
constexpr int kHoleX0 = 40;
// The end bounds are exclusive, so the hole covers x 40 to 59 and y 30 to 44 of each box.
constexpr int kHoleX1 = 60;
constexpr int kHoleY0 = 30;
constexpr int kHoleY1 = 45;

// Edges in screen pixels, not a position and a size; the width is x1 - x0.
struct SpriteRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// The cell wraps at six, so a test may pass more records than there are cells: cell 7 lies exactly
// on top of cell 1.
inline LevelObject BoxRecord(const char* name, int cell, uint8_t active = 0)
{
    LevelObject box;
    box.active = active;
    CopyString(box.internalName, name);
    CopyString(box.displayName, name);
    box.x = BoxX(cell % 6);
    box.y = kBoxY;
    box.width = kBoxWidth;
    box.height = kBoxHeight;
    // One cell is 100 of 800 pixels wide and 75 of 600 high, which is 0.125 both ways. Cell 3
    // gives u 0.375 to 0.5, the pixels 300 to 400.
    box.u0 = 0.125f * static_cast<float>(cell % 6);
    box.v0 = 0.0f;
    box.u1 = box.u0 + 0.125f;
    box.v1 = 0.125f;
    return box;
}

// SetUp only starts the game; a test then builds its scene with Make or MakeReady, and the input
// and layer helpers below need that scene to exist.
class BoxAndKeysFixture : public ::testing::Test {
protected:
    // The scene gets this path as it stands, while Make skips the leading "./" to join the rest to
    // the temporary folder.
    static constexpr const char* kPath = "./data/levels/BoxesAndKeys01.lvl";

    void SetUp() override
    {
        for (const char* picture :
             {"data/gfx/Common/UI/LevelUI.png", "data/gfx/Common/UI/MessageUI.png",
              "data/gfx/Common/Fonts/ClueFont.png", "data/gfx/Anim/ObjectFoundAnimation.png",
              "data/gfx/Anim/WrongClick.png", "data/gfx/Anim/Well.png", "data/gfx/Anim/Done.png",
              "data/gfx/Anim/WaterDrop.png", "data/gfx/Anim/Butterfly.png",
              "data/gfx/Special/BoxesAndKeysClosedBox.png",
              "data/gfx/Special/BoxesAndKeysImages.png", "data/gfx/Special/KeysStraight.png",
              "data/gfx/Special/KeysInserted.png", "data/gfx/Special/KeysPicked.png",
              "data/gfx/Special/BoxesAndKeysOpenedBox.png", "data/gfx/Boxes/Back.png",
              "data/gfx/Boxes/Hiding.png", "data/gfx/Boxes/Hint.png",
              "data/gfx/Level01/Back.png", "data/gfx/Level01/Hint.png"}) {
            WritePicture(picture);
        }
        // Everything starts transparent, so the picture outside the six cells stays transparent as
        // well.
        std::vector<uint32_t> objects(800 * 600, 0u);
        for (int cell = 0; cell < 6; ++cell) {
            for (int y = 0; y < 75; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const bool hole = x >= kHoleX0 && x < kHoleX1 && y >= kHoleY0 && y < kHoleY1;
                    // Rows are 800 pixels long, so pixel (10, 10) of cell 1 is at index 10 * 800 +
                    // 110 = 8110.
                    objects[static_cast<size_t>(y) * 800 + static_cast<size_t>(100 * cell + x)] =
                        hole ? 0u : 0xFF806040u;
                }
            }
        }
        // Tests build scenes named "Boxes" and "Level01", and each finds the same boxes in its own
        // folder.
        for (const char* folder : {"data/gfx/Boxes/", "data/gfx/Level01/"}) {
            ASSERT_TRUE(tools::WriteAsset(data / (std::string(folder) + "Objects.png"),
                                          tools::EncodePng(800, 600, objects)));
        }
        for (const char* sound :
             {"data/sfx/Common/ItemSuccess1.ogg", "data/sfx/Common/ItemSuccess2.ogg",
              "data/sfx/Common/ItemSuccess3.ogg", "data/sfx/Common/WrongClick.ogg",
              "data/sfx/Common/buttonClick.ogg", "data/sfx/Ambient/SlowPiano.ogg",
              "data/sfx/Garden/Drop.ogg", "data/sfx/Common/Welldone.ogg"}) {
            ASSERT_TRUE(fixtures::WriteToneOgg(data / sound, 4410));
        }
        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->graphics.desktopWidth = 1024;
        harness->graphics.desktopHeight = 768;
        // Must be set before Start, after which the check below confirms which renderer the game
        // ended up with.
        harness->graphics.refuseHardware = software;
        ASSERT_TRUE(harness->Start());
        renderer = harness->GetRenderer();
        ASSERT_EQ(renderer->IsHardware(), !software);
        // At scale 1 the pointer positions and sprite corners used by the tests are the same
        // pixels.
        ASSERT_EQ(renderer->GetScale(), 1.0f);
        if (withPlayer) {
            ASSERT_TRUE(game()->GetProfileManager()->CreateOrSelectProfile("Tester"));
        }
    }

    void TearDown() override
    {
        // The scene goes first because its layers belong to the renderer of the game that the
        // harness holds.
        scene.reset();
        harness.reset();
    }

    void WritePicture(const std::string& rel)
    {
        ASSERT_TRUE(tools::WriteAsset(data / rel,
                                      tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
    }

    // A scene file with the six boxes in table order, each in its own cell.
    static SceneFile SixBoxes(const char* levelName = "Boxes")
    {
        SceneFile file;
        file.type = 1;
        CopyString(file.levelName, levelName);
        CopyString(file.introText, "Open a box.");
        CopyString(file.outroText, "Well opened.");
        CopyString(file.backgroundPicture, "Back.png");
        CopyString(file.objectsPicture, "Objects.png");
        CopyString(file.hidingPicture, "Hiding.png");
        int cell = 0;
        for (const char* name : {"Amen", "Gold", "King", "Mage", "Salt", "Seal"}) {
            file.objects.push_back(BoxRecord(name, cell++));
        }
        return file;
    }

    LevelBoxAndKeys& Make(const SceneFile& file)
    {
        // EXPECT rather than ASSERT, because googletest's fatal assertions return without a value
        // and this method returns a reference.
        EXPECT_TRUE(tools::WriteAsset(data / (kPath + 2),
                                      EncodeSceneFile(file, SceneFileLayout::BoxAndKeys), false));
        // Assigning the new scene directly would construct it while the old one still lived, and
        // both could hold layers under the same name. The reset also ends any reference returned
        // by an earlier Make.
        scene.reset();
        scene = std::make_unique<LevelBoxAndKeys>(kPath);
        return *scene;
    }

    // The six boxes with the intro window closed, as the player finds them.
    LevelBoxAndKeys& MakeReady(const SceneFile& file = SixBoxes())
    {
        LevelBoxAndKeys& boxes = Make(file);
        boxes.ClosePauseMenu();
        return boxes;
    }

    void Point(int x, int y)
    {
        harness->MovePointer(x, y);
        harness->Step();
    }

    void Press(int x, int y)
    {
        // The pointer is placed first because both button calls read the game's mouse. They go
        // straight to the scene, 1 for down and then 0 for up.
        Point(x, y);
        scene->OnLeftButton(game()->GetMouse(), 1);
        scene->OnLeftButton(game()->GetMouse(), 0);
    }

    // Updates the scene alone, without a harness step; a test that inspects draw records has to
    // step the harness itself.
    void Tick(int count, float dt = 1.0f)
    {
        for (int i = 0; i < count; ++i) {
            scene->Update(dt);
        }
    }

    // Clicks box i and ticks until its close-up is open; the ticks it took, -1 if it never
    // opened.
    int OpenCloseUp(int box)
    {
        // Ten pixels in from the corner is inside the edge and clear of the hole. Box 1 is pressed
        // at (180, 110).
        Press(static_cast<int>(BoxX(box)) + 10, static_cast<int>(kBoxY) + 10);
        for (int ticks = 1; ticks <= 200; ++ticks) {
            scene->Update(1.0f);
            if (scene->IsBoxOpen()) {
                return ticks;
            }
        }
        return -1;
    }

    // The slot of the key with that letter in the row.
    static int Slot(char letter)
    {
        for (int i = 0; i < LevelBoxAndKeys::kKeyCount; ++i) {
            if (LevelBoxAndKeys::kKeyLetters[static_cast<size_t>(i)] == letter) {
                return i;
            }
        }
        return -1;
    }

    // Picks the key of that letter from the row and drops it at (x, y).
    void Drag(char letter, int x, int y)
    {
        // Pictures are 100 wide but only 50 apart, so 75 in from the left is past the end of the
        // previous key: slot 3 spans 190 to 290 and is pressed at 265. The letter must be in the
        // row, since a slot of -1 would give x = 65, which is on slot 0.
        Press(40 + 50 * Slot(letter) + 75, 480);
        Point(x, y);
        // One tick moves the carried key to the new pointer position before the second press drops
        // it.
        scene->Update(1.0f);
        Press(x, y);
    }

    // Drags the key of each keyhole's letter onto its drop point.
    void InsertAll(const char* letters)
    {
        // The string needs a letter for every keyhole, as its length is not checked. "GOLD" drops
        // G on keyhole 0, O on keyhole 1 and so on.
        for (int i = 0; i < LevelBoxAndKeys::kKeyholeCount; ++i) {
            const LevelBoxAndKeys::Keyhole& hole = LevelBoxAndKeys::kKeyholes[static_cast<size_t>(i)];
            Drag(letters[i], hole.dropX, hole.dropY);
        }
    }

    Layer* SceneLayer(const char* name) { return renderer->FindLayer(scene->name, name); }

    static int32_t LiveSprites(Layer* layer)
    {
        // Removed slots still count as used, so twelve keys with one picked up give 12 - 1 = 11. A
        // missing layer gives -1, which keeps it apart from an empty one.
        return layer ? layer->GetUsedSlots() - layer->GetRemovedSlots() : -1;
    }

    static SpriteRect RectOf(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer ? layer->GetSpriteVertices(sprite) : nullptr;
        if (!v) {
            ADD_FAILURE() << "no sprite " << sprite;
            return {};
        }
        // Vertices 0 and 4 are opposite corners, stored half a pixel further on: a stored 270.5 is
        // reported as 270.
        return {v[0].x - 0.5f, v[0].y - 0.5f, v[4].x - 0.5f, v[4].y - 0.5f};
    }

    static int AlphaOf(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer ? layer->GetSpriteVertices(sprite) : nullptr;
        // Alpha is the top byte of the colour, read from the first vertex only; -1 means that
        // there is no such sprite.
        return v ? static_cast<int>(v[0].color >> 24) : -1;
    }

    Game* game() { return harness->GetGame(); }
    // Null when withPlayer is false, as no profile is then selected.
    Profile* profile() { return game()->GetProfileManager()->GetCurrentProfile(); }
    SoundManager* sounds() { return game()->GetSoundManager(); }

    // Members are destroyed in reverse order, so both folders outlast the harness and the scene.
    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    // Borrowed from the harness and valid only while it lives.
    Renderer* renderer = nullptr;
    std::unique_ptr<LevelBoxAndKeys> scene;
    // Derived fixtures set these two flags in their constructors, which run before SetUp reads
    // them.
    bool software = false;
    bool withPlayer = true;
};

}  // namespace box_test
