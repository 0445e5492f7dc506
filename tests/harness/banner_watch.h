// A player's reading of the banners across the top of the screen, frame by frame: the banners
// drawn now on the canvases the game shows (never two at once, else the test fails), each
// written down once as it comes to full sight.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/drawn_sprites.h"

class Game;
class GameHarness;
class Renderer;
class UICanvas;

// A banner as drawn: the glyphs of its lines joined by blanks, the alpha of its first letter,
// and the sprites of its letters and of its background.
struct DrawnBanner {
    int32_t id = 0;
    std::string text;
    int32_t alpha = 0;
    std::vector<DrawnSprite> letters;
    DrawnSprite background;
};

// The banners of the canvas whose first letter is drawn now, not wholly transparent, in the
// order they were added.
std::vector<DrawnBanner> DrawnBanners(Renderer* renderer, UICanvas* canvas);

// The canvases the game shows banners on: the menu's, or the display's and the current
// level's own.
std::vector<UICanvas*> ShownCanvases(Game* game);

class BannerWatch {
public:
    using Step = std::function<void()>;
    using Canvases = std::function<std::vector<UICanvas*>()>;

    // The game's frames, and the canvases it shows banners on.
    explicit BannerWatch(GameHarness& harness);
    // A frame as step runs it, and the canvases looked at after it.
    BannerWatch(Renderer* renderer, Step step, Canvases canvases);

    // The banners drawn now, written down as they come to full sight.
    std::vector<DrawnBanner> Look();
    // Steps that many frames, looking after each.
    void Frames(int frames);
    // Steps until done() holds, at most maxFrames; false if it never did.
    bool Until(const std::function<bool()>& done, int maxFrames);
    // Steps until no banner has been drawn for `quiet` frames: those showing and those waiting
    // have come and gone. False if not within maxFrames.
    bool UntilGone(int quiet = 120, int maxFrames = 6000);

    // Each banner read, in order; the same text shown again after another, or after none,
    // counts again.
    std::vector<std::string> read;
    // Frames in which two banners were drawn at once.
    int overlaps = 0;

private:
    std::function<Renderer*()> renderer;
    Step step;
    Canvases canvases;
    std::string showing;
};
