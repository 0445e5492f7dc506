/*
 * Reports the first unfinished fade as text, going from the fades the game and chapter flag
 * themselves to what was drawn below full alpha. StillFading gathers the canvases that exist at
 * that moment and hands them in turn to FadingOn, which looks at windows before buttons. Nothing
 * is kept between calls, so a caller asks again after each frame.
 */
#include "tests/harness/screen_fades.h"

#include <vector>

#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "scenes/chapter_layers.h"
#include "scenes/hud/game_hud.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/drawn_sprites.h"

namespace {

constexpr int32_t kFullAlpha = 255;

std::string FadingOn(Renderer* renderer, UICanvas* canvas)
{
    // StillFading passes on what the canvas getters return unchecked, so null ends here as nothing
    // fading.
    if (!canvas) {
        return "";
    }
    for (const DrawnSprite& window : DrawnWindows(renderer, canvas)) {
        if (window.alpha < kFullAlpha) {
            return std::string("a window of ") + canvas->GetGroup();
        }
    }
    for (const DrawnButton& button : DrawnButtons(renderer, canvas)) {
        if (button.sprite.alpha < kFullAlpha) {
            return "the button " + button.label + " of " + canvas->GetGroup();
        }
    }
    return "";
}

}  // namespace

std::string StillFading(Game* game, Renderer* renderer)
{
    if (!game) {
        return "";
    }
    if (game->IsFadeActive()) {
        return "the game's fade";
    }
    std::vector<UICanvas*> canvases = {game->GetSkipCanvas()};
    if (MainMenu* menu = game->GetMainMenu()) {
        canvases.push_back(menu->GetCanvas());
    }
    if (LevelManager* chapter = game->GetLevelManager()) {
        if (chapter->IsFading()) {
            return "the chapter's fade";
        }
        // Filled by the lookup; its alpha is read only once the sprite was found drawn.
        DrawnSprite tip;
        if (FindDrawnSprite(renderer, ChapterLayers::kGroup, ChapterLayers::kTutorialLayer,
                            chapter->GetTipSprite(), &tip) &&
            tip.alpha < kFullAlpha) {
            return "the tutorial tip";
        }
        canvases.push_back(chapter->GetSkipCanvas());
        if (GameHud* hud = chapter->GetHud()) {
            canvases.push_back(hud->GetCanvas());
        }
        if (Level* level = chapter->GetCurrentLevel()) {
            canvases.push_back(level->GetCanvas());
        }
    }
    // The order settles which name is told when several canvases fade at once: the game's skip
    // canvas, menu, chapter's skip canvas, HUD, level.
    for (UICanvas* canvas : canvases) {
        const std::string fading = FadingOn(renderer, canvas);
        if (!fading.empty()) {
            return fading;
        }
    }
    return "";
}
