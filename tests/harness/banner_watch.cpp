/*
 * Reads banners back from the sprites really drawn, not from the wording the messages hold, and
 * keeps a log of them. ShownCanvases names the canvases, DrawnBanners turns their banner messages
 * into text and alpha, and Look joins the results and updates the log. Frames, Until and UntilGone
 * look after each step they run; a frame stepped elsewhere goes unread unless Look is called after
 * it.
 */
#include "tests/harness/banner_watch.h"

#include <utility>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "game/game.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"

std::vector<DrawnBanner> DrawnBanners(Renderer* renderer, UICanvas* canvas)
{
    std::vector<DrawnBanner> out;
    FontLayer* font = canvas ? canvas->GetFontLayer() : nullptr;
    const std::vector<DrawnSprite> drawn = DrawnSprites(renderer, font);
    for (int32_t i = 0; font && i < canvas->GetElementCount(); ++i) {
        const UIElement* e = canvas->GetElementAt(i);
        if (e->GetType() != UIElementType::Message) {
            continue;
        }
        const auto* message = static_cast<const UIMessage*>(e);
        if (!message->IsBanner()) {
            continue;
        }
        DrawnBanner banner{e->GetId(), "", 0, {}, {}};
        for (int32_t line = 0; line < message->GetLineCount(); ++line) {
            const FontText* t = font->FindText(message->GetLineTextId(line));
            const DrawnText read = t ? ReadDrawnText(drawn, *font, *t) : DrawnText{};
            // Only the first letter of the first line sets the alpha. If that line has no drawn
            // sprite the alpha stays 0 and the banner is dropped below, whatever its other lines
            // show.
            if (line == 0 && !read.sprites.empty()) {
                banner.alpha = read.sprites[0].alpha;
            }
            banner.text += (line > 0 ? " " : "") + read.glyphs;
            banner.letters.insert(banner.letters.end(), read.sprites.begin(), read.sprites.end());
        }
        if (banner.alpha == 0) {
            continue;
        }
        FindDrawnSprite(renderer, message->GetBackgroundLayer(), message->GetBackgroundSpriteId(),
                        &banner.background);
        out.push_back(banner);
    }
    return out;
}

std::vector<UICanvas*> ShownCanvases(Game* game)
{
    UICanvas* canvas = nullptr;
    UICanvas* beside = nullptr;
    if (game) {
        game->GetBannerCanvases(&canvas, &beside);
    }
    std::vector<UICanvas*> canvases;
    for (UICanvas* shown : {canvas, beside}) {
        if (shown) {
            canvases.push_back(shown);
        }
    }
    return canvases;
}

// The lambdas hold the harness by reference, so it must outlive the watch. Renderer and canvases
// are asked for anew at each look.
BannerWatch::BannerWatch(GameHarness& harness)
    : renderer([&harness] { return harness.GetRenderer(); }),
      step([&harness] { harness.Step(); }),
      canvases([&harness] { return ShownCanvases(harness.GetGame()); })
{
}

BannerWatch::BannerWatch(Renderer* watched, Step frame, Canvases looked)
    : renderer([watched] { return watched; }), step(std::move(frame)), canvases(std::move(looked))
{
}

std::vector<DrawnBanner> BannerWatch::Look()
{
    std::vector<DrawnBanner> drawn;
    for (UICanvas* canvas : canvases()) {
        for (const DrawnBanner& banner : DrawnBanners(renderer(), canvas)) {
            drawn.push_back(banner);
        }
    }
    // The count goes up for each such frame, but only the first one reports a failure.
    if (drawn.size() > 1 && overlaps++ == 0) {
        ADD_FAILURE() << "two banners drawn at once: \"" << drawn[0].text << "\" (alpha "
                      << drawn[0].alpha << ") and \"" << drawn[1].text << "\" (alpha "
                      << drawn[1].alpha << ")";
    }
    // Alphas 120, 255, 255, 90 for one text log it once, at the first 255; the 90 leaves `showing`
    // alone. Only a frame with no banner clears it, after which the same text is logged again.
    const std::string now = drawn.empty() || drawn[0].alpha != 255 ? "" : drawn[0].text;
    if (!now.empty() && now != showing) {
        read.push_back(now);
    }
    // A banner still rising or fading is the one read before it.
    if (drawn.empty() || !now.empty()) {
        showing = now;
    }
    return drawn;
}

void BannerWatch::Frames(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        step();
        Look();
    }
}

bool BannerWatch::Until(const std::function<bool()>& done, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        step();
        Look();
    }
    // The last step may have met the condition, so it is asked once more.
    return done();
}

bool BannerWatch::UntilGone(int quiet, int maxFrames)
{
    for (int frame = 0, still = 0; frame < maxFrames; ++frame) {
        step();
        // Any drawn banner sets the count back to 0, so the quiet frames must be consecutive.
        still = Look().empty() ? still + 1 : 0;
        if (still >= quiet) {
            return true;
        }
    }
    return false;
}
