// A puzzle in a tiny chapter of the game's own level manager: stand-in views that record the
// links retargeted on them, the heads-up display, the inventory and a player. The dialogs'
// buttons are run by calling their actions; the pointer is placed through the harness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_window.h"
#include "game/progress_event.h"
#include "puzzles/puzzle.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "tests/scenes/level_manager_fixture.h"

namespace puzzle_test {

using level_manager_test::Rect;

// One element of the display's canvas as a player would see it.
struct Shown {
    UIElementType type = UIElementType::Button;
    Rect rect;
    // The caption, the text or the banner, lines joined by blanks.
    std::string text;
};

class PuzzleFixture : public level_manager_test::LevelManagerFixture {
protected:
    static constexpr uint32_t kWelldoneFrames = 3001;

    void WriteExtraFiles() override
    {
        WriteSound("data/sfx/Common/Welldone.ogg", kWelldoneFrames);
        WritePuzzleFiles();
    }

    // Pictures and sounds of the puzzle under test, before the game starts.
    virtual void WritePuzzleFiles() {}

    // The chapter "Puzzles": stand-in views, the first one current, then the levels of the
    // fixed paths given.
    void LoadChapter(const std::vector<std::string>& views,
                     const std::vector<std::string>& fixedPaths)
    {
        std::string text = "Puzzles DUMMY " + views.at(0) + "\n";
        for (const std::string& view : views) {
            const std::string rel = "data/levels/Puzzles/" + view + ".lvl";
            ASSERT_TRUE(tools::WriteAsset(data / rel, fixtures::SceneFileOfType(4), false));
            text += "./" + rel + "\n";
        }
        for (const std::string& path : fixedPaths) {
            text += path + "\n";
        }
        WriteText("data/Chapters/Puzzles.chp", text);
        LoadAndRun("./data/Chapters/Puzzles.chp");
    }

    // Switches at once, as a link would; the puzzle, or null when the level is none.
    Puzzle* Enter(const char* name, const char* backScene = "Elsewhere")
    {
        manager->GoToLevel(name, backScene, TransitionMode::Immediate);
        return dynamic_cast<Puzzle*>(manager->GetCurrentLevel());
    }

    const char* CurrentName() const
    {
        Level* level = manager->GetCurrentLevel();
        return level ? level->name : "";
    }

    // The pointer at a logical point, seen by the mouse after one frame.
    void Point(float x, float y)
    {
        harness->MovePointerToLogical(x, y);
        harness->Step();
    }

    // A press routed as the game routes it: bar, display, then the current level.
    void Press(float x, float y)
    {
        Point(x, y);
        manager->OnLeftButton(game->GetMouse(), 1);
    }

    void Release() { manager->OnLeftButton(game->GetMouse(), 0); }

    void Click(float x, float y)
    {
        Press(x, y);
        Release();
    }

    GameHud* Hud() { return manager->GetHud(); }
    UICanvas* HudCanvas() { return Hud() ? Hud()->GetCanvas() : nullptr; }

    // The elements of the display's canvas still standing, in the order they were added.
    std::vector<Shown> HudElements()
    {
        std::vector<Shown> shown;
        UICanvas* canvas = HudCanvas();
        if (!canvas) {
            return shown;
        }
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            UIElement* element = canvas->GetElementAt(i);
            if (element && !element->IsMarkedForRemoval()) {
                shown.push_back(Describe(*canvas, *element));
            }
        }
        return shown;
    }

    // True when a standing element has that type and text.
    bool HasElement(UIElementType type, const std::string& text)
    {
        for (const Shown& element : HudElements()) {
            if (element.type == type && element.text == text) {
                return true;
            }
        }
        return false;
    }

    size_t LogSize() { return Player() ? Player()->GetProgressLog().size() : 0; }
    const ProgressEvent* LastLogEntry()
    {
        if (!Player() || Player()->GetProgressLog().empty()) {
            return nullptr;
        }
        return &Player()->GetProgressLog().back();
    }

    // How often the sound of that many frames was set going.
    int32_t Starts(uint32_t frames)
    {
        const platform::HeadlessSound::Buffer* buffer = harness->sound.FindByFrames(frames);
        return buffer ? buffer->starts : 0;
    }

    // The links retargeted on a stand-in view, as "old>new".
    std::vector<std::string> Retargets(const char* view)
    {
        auto* hooked = dynamic_cast<level_manager_test::HookedView*>(manager->FindLevel(view));
        return hooked ? hooked->retargets : std::vector<std::string>{};
    }

private:
    static std::string Line(FontLayer* font, int32_t textId)
    {
        const FontText* text = font ? font->FindText(textId) : nullptr;
        return text ? std::string(text->text) : std::string();
    }

    template <typename Lines>
    static std::string Joined(FontLayer* font, const Lines& element)
    {
        std::string joined;
        for (int32_t line = 0; line < element.GetLineCount(); ++line) {
            const std::string part = Line(font, element.GetLineTextId(line));
            if (!part.empty()) {
                joined += (joined.empty() ? "" : " ") + part;
            }
        }
        return joined;
    }

    Shown Describe(UICanvas& canvas, UIElement& element)
    {
        Shown shown;
        shown.type = element.GetType();
        FontLayer* font = canvas.GetFontLayer();
        if (auto* button = dynamic_cast<UIButton*>(&element)) {
            shown.rect = SpriteRect(canvas.GetSpriteLayer(), button->GetSpriteId());
            shown.text = Line(font, button->GetLabelTextId());
        } else if (auto* window = dynamic_cast<UIWindow*>(&element)) {
            shown.rect = SpriteRect(canvas.GetSpriteLayer(), window->GetSpriteId());
        } else if (auto* text = dynamic_cast<UIText*>(&element)) {
            shown.text = Joined(font, *text);
        } else if (auto* message = dynamic_cast<UIMessage*>(&element)) {
            shown.text = Joined(font, *message);
        }
        return shown;
    }
};

}  // namespace puzzle_test
