// Hidden-object scenes built by the game's level manager in the chapter "Garden", beside real
// adventure views: scene files with objects laid out in a grid, an objects sheet whose cells
// are opaque but for a transparent corner, the scene's sounds and a reward item.
#pragma once

#include <cmath>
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
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_text.h"
#include "game/game.h"
#include "game/profile.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_file.h"
#include "tests/scenes/adventure_chapter_fixture.h"
#include "tests/support/sound_assets.h"
#include "tools/common/picture_writer.h"

namespace collect_test {

// The objects sheet: cells of kCell pixels, ten to a row, each opaque but for a transparent
// square of kCorner pixels at its top-left corner.
constexpr int kSheetWidth = 512;
constexpr int kSheetHeight = 256;
constexpr int kCell = 50;
constexpr int kCorner = 10;
constexpr int kCellsPerRow = 10;

// Where object i stands on the screen: 50 x 50 in a grid of eight columns, clear of the clue
// panel at the bottom.
inline float ObjectX(size_t i) { return 60.0f + 110.0f * static_cast<float>(i % 8); }
inline float ObjectY(size_t i) { return 60.0f + 110.0f * static_cast<float>(i / 8); }

// A fraction of the nominal picture size whose product with it, cut toward zero, gives the
// pixel back, as the scene computes texels.
inline float Fraction(int pixel, int size)
{
    float f = static_cast<float>(pixel) / static_cast<float>(size);
    while (static_cast<int>(f * static_cast<float>(size)) < pixel) {
        f = std::nextafter(f, 2.0f);
    }
    return f;
}

// An object record whose cell is the i-th of the sheet, whatever its place in the file.
inline LevelObject Object(const std::string& displayName, size_t place, size_t cell)
{
    LevelObject object;
    object.active = 1;
    CopyString(object.internalName, (displayName + std::to_string(cell)).c_str());
    CopyString(object.displayName, displayName.c_str());
    object.x = ObjectX(place);
    object.y = ObjectY(place);
    object.width = kCell;
    object.height = kCell;
    const int cellX = kCell * static_cast<int>(cell % kCellsPerRow);
    const int cellY = kCell * static_cast<int>(cell / kCellsPerRow);
    object.u0 = Fraction(cellX, 1024);
    object.v0 = Fraction(cellY, 768);
    object.u1 = Fraction(cellX + kCell, 1024);
    object.v1 = Fraction(cellY + kCell, 768);
    return object;
}

class CollectSceneFixture : public adventure_test::AdventureChapterFixture {
protected:
    void SetUp() override
    {
        AdventureChapterFixture::SetUp();
        RegisterLevelCollect(manager->GetSceneFactory());
    }

    // Before the game starts: the renderer refuses a hardware device when a test asks.
    void AddMovies() override { harness->graphics.refuseHardware = software; }

    void WriteExtraFiles() override
    {
        AdventureChapterFixture::WriteExtraFiles();
        for (const char* sound : {"ItemSuccess1", "ItemSuccess2", "ItemSuccess3", "WrongClick",
                                  "Penalty", "Welldone", "ItemCollect"}) {
            WriteSound(std::string("data/sfx/Common/") + sound + ".ogg", 2205);
        }
        // The reward: an item picture of full size, opaque, so that a click on it in the end
        // window takes it.
        const std::string lantern = "Old_Lantern Lantern ./data/gfx/Inventory/Lantern.png";
        WriteText("data/inventory/Lantern.ivn", lantern);
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Lantern.png",
                                      tools::EncodePng(1024, 768,
                                                       std::vector<uint32_t>(1024 * 768, ~0u))));
        for (const char* item : {"Hook2", "Machete", "SledgeHammer"}) {
            WriteText(std::string("data/inventory/") + item + ".ivn",
                      std::string(item) + " " + item + " ./data/gfx/Inventory/Lantern.png");
        }
    }

    // A scene of type 1 with one object per display name, in file order, and its pictures.
    SceneFile CollectScene(const char* name, const std::vector<std::string>& displayNames)
    {
        SceneFile scene;
        scene.type = static_cast<int32_t>(LevelType::Collect);
        CopyString(scene.levelName, name);
        CopyString(scene.backgroundPicture, "Back.png");
        CopyString(scene.objectsPicture, "Objects.png");
        CopyString(scene.hidingPicture, "Hiding.png");
        for (size_t i = 0; i < displayNames.size(); ++i) {
            scene.objects.push_back(Object(displayNames[i], i, i));
        }
        const std::string folder = std::string("data/gfx/Garden/") + name + "/";
        WritePicture(folder + "Back.png");
        WritePicture(folder + "Hiding.png");
        WriteSheet(folder + "Objects.png");
        WriteSheet(folder + "Hint.png");
        return scene;
    }

    void WriteSheet(const std::string& rel)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kSheetWidth) * kSheetHeight, ~0u);
        for (int y = 0; y < kSheetHeight; ++y) {
            for (int x = 0; x < kSheetWidth; ++x) {
                if (x % kCell < kCorner && y % kCell < kCorner) {
                    pixels[static_cast<size_t>(y) * kSheetWidth + x] = 0;
                }
            }
        }
        ASSERT_TRUE(
            tools::WriteAsset(data / rel, tools::EncodePng(kSheetWidth, kSheetHeight, pixels)));
    }

    // A view that leads into each scene, as the chapter's first level.
    void AddEntranceView(const char* viewName, const std::vector<const char*>& scenes)
    {
        SceneFile view = adventure_test::Scene(viewName);
        float x = 100.0f;
        for (const char* scene : scenes) {
            view.hotspots.push_back(adventure_test::Spot(HotspotKind::SceneEntrance, 0, scene,
                                                         "", x, 300.0f, 100.0f, 100.0f));
            x += 200.0f;
        }
        WritePicture(std::string("data/gfx/Garden/") + viewName + "/Back.png");
        Add(view);
    }

    LevelCollect* Collect(const char* name)
    {
        return dynamic_cast<LevelCollect*>(manager->FindLevel(name));
    }

    // Makes the scene current as its entrance does.
    LevelCollect* Enter(const char* name, const char* backScene)
    {
        manager->GoToLevel(name, backScene, TransitionMode::Immediate);
        LevelCollect* scene = Collect(name);
        EXPECT_EQ(manager->GetCurrentLevel(), scene);
        return scene;
    }

    // The pointer at a logical point, as the next poll reports it.
    void Point(int x, int y)
    {
        harness->MovePointer(x, y);
        game->GetMouse()->Poll();
        ASSERT_EQ(game->GetMouse()->GetX(), x);
        ASSERT_EQ(game->GetMouse()->GetY(), y);
    }

    void Press(LevelCollect* scene, int x, int y)
    {
        Point(x, y);
        scene->OnLeftButton(game->GetMouse(), 1);
    }

    // A press on the middle of the object at that place in play order.
    void Find(LevelCollect* scene, int32_t index)
    {
        const LevelObject* object = scene->GetObject(index);
        ASSERT_NE(object, nullptr);
        Press(scene, static_cast<int>(object->x) + kCell / 2, static_cast<int>(object->y) + kCell / 2);
    }

    FontLayer* Clues(const char* name)
    {
        return game->GetRenderer()->FindFontLayer(name, LevelCollect::kClueFontLayer);
    }

    // The clue text the object belongs to, or null.
    const FontText* ClueOf(LevelCollect* scene, int32_t index)
    {
        const LevelObject* object = scene->GetObject(index);
        FontLayer* clues = Clues(scene->name);
        return object && clues ? clues->FindText(object->clueTextId) : nullptr;
    }

    std::string Code(LevelCollect* scene)
    {
        char code[Level::kLevelCodeSize] = "xxxxxxxxxxxx";
        scene->GetLevelCode(code);
        return code;
    }

    UICanvas* Canvas() { return manager->GetHudCanvas(); }

    bool software = false;

    // The label of a button, or the lines of a text or message element, of the heads-up
    // display's canvas, joined by blanks; "" when there is no such element.
    std::string TextOf(int id)
    {
        Canvas()->Update(0.0f);
        UIElement* element = Canvas()->FindElement(id);
        FontLayer* font = Canvas()->GetFontLayer();
        std::string joined;
        const auto add = [&](int32_t textId) {
            const FontText* text = font ? font->FindText(textId) : nullptr;
            if (text) {
                joined += (joined.empty() ? "" : " ") + std::string(text->text);
            }
        };
        if (auto* button = dynamic_cast<UIButton*>(element)) {
            add(button->GetLabelTextId());
        } else if (auto* text = dynamic_cast<UIText*>(element)) {
            for (int32_t line = 0; line < text->GetLineCount(); ++line) {
                add(text->GetLineTextId(line));
            }
        } else if (auto* message = dynamic_cast<UIMessage*>(element)) {
            for (int32_t line = 0; line < message->GetLineCount(); ++line) {
                add(message->GetLineTextId(line));
            }
        }
        return joined;
    }

    // Every message the canvas holds, as TextOf gives them.
    std::vector<std::string> Messages()
    {
        Canvas()->Update(0.0f);
        std::vector<std::string> messages;
        for (int32_t i = 0; i < Canvas()->GetElementCount(); ++i) {
            UIElement* element = Canvas()->GetElementAt(i);
            if (dynamic_cast<UIMessage*>(element)) {
                messages.push_back(TextOf(element->GetId()));
            }
        }
        return messages;
    }
};

}  // namespace collect_test
