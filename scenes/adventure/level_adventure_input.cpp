// The view's pointer: the cursor, clicks on hotspots and beside them, tooltips and the pause
// window.
#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/scene_window.h"

namespace {

// The view whose name turns on the tutorial steps in OnLeftButton and OnHotspotClicked.
constexpr const char* kTutorialView = "C1L1V1";
constexpr int kFirstTip = 1;
constexpr float kScreenWidth = 1024.0f;
constexpr int kTooltipWidth = 296;
constexpr int kTooltipRight = 40;
constexpr int kTooltipLeft = 316;
constexpr int kWrongClickOffset = 50;
constexpr int kFrameSize = 128;

// A null mouse means the engine's own. With neither, both coordinates come out as -1, so callers
// can go on without a null check.
void PointerOf(Mouse* mouse, int* px, int* py)
{
    if (!mouse) {
        mouse = GetEngineServices().mouse;
    }
    *px = mouse ? mouse->GetX() : -1;
    *py = mouse ? mouse->GetY() : -1;
}

// Button actions run frames after the click: by then the current level may be another kind.
LevelAdventure* CurrentView(ChapterHost* host)
{
    Level* level = host ? host->GetCurrentLevel() : nullptr;
    // The type is tested before the cast, and the button actions below take null as nothing to
    // close.
    if (!level || level->type != LevelType::Adventure) {
        return nullptr;
    }
    return dynamic_cast<LevelAdventure*>(level);
}

}  // namespace

void LevelAdventure::UpdateCursor()
{
    int px = 0;
    int py = 0;
    PointerOf(nullptr, &px, &py);
    UpdateCursorAt(px, py);
}

// A playing movie outranks the pause window, and both outrank the hotspots, so the order of these
// tests decides the cursor.
void LevelAdventure::UpdateCursorAt(int px, int py)
{
    const GameSeam& seam = GetGameSeam();
    if (movieLayer) {
        seam.SetCursorState("HIDDEN");
        return;
    }
    // Cleared before the pause test, so that an arrow lit when the pause window opens goes dark:
    // ShowPauseMenu calls UpdateCursor once pauseOpen is set.
    arrowHighlight = false;
    if (pauseOpen) {
        seam.SetCursorState("NORMAL");
        return;
    }
    const char* state = "NORMAL";
    for (const auto& hotspot : hotspots) {
        if (!hotspot->active ||
            !StrictlyInside(*hotspot, static_cast<float>(px), static_cast<float>(py))) {
            continue;
        }
        // The code decides whatever the hotspot's kind.
        if (ShowsArrow(*hotspot)) {
            arrowHighlight = true;
        } else if (HasDirection(*hotspot, LinkDirection::CloseUp)) {
            state = "INVESTIGATE";
        }
        // The first active hotspot under the pointer settles the cursor, even one that changes
        // nothing. OnLeftButton searches in the same order, so where hotspots overlap the cursor
        // speaks for the one a click would hit.
        break;
    }
    seam.SetCursorState(state);
}

void LevelAdventure::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    // The mouse stores its new position only after the move is reported: without the move
    // added, a pointer that jumps onto a link and rests there would never light its arrow.
    int px = 0;
    int py = 0;
    PointerOf(mouse, &px, &py);
    UpdateCursorAt(px + dx, py + dy);
}

void LevelAdventure::OnLeftButton(Mouse* mouse, int pressed)
{
    if (!pressed || pauseOpen || chapterEnding || movieLayer) {
        return;
    }
    ChapterHost* host = Host();
    // Runs before the hotspot search, so a click on a link can still replace the tip and store
    // state 2. Any other click leaves the state at 1, and the next one shows the tip again.
    if (host && std::strcmp(name, kTutorialView) == 0 &&
        host->GetTutorialTipState(kFirstTip) == 1) {
        host->ShowTutorialTip(kFirstTip);
        host->SetTutorialTipState(kFirstTip, 1);
    }
    int px = 0;
    int py = 0;
    PointerOf(mouse, &px, &py);
    for (const auto& hotspot : hotspots) {
        if (hotspot->active &&
            StrictlyInside(*hotspot, static_cast<float>(px), static_cast<float>(py))) {
            OnHotspotClicked(hotspot.get());
            return;
        }
    }
    // A click at (300, 200) puts the sprite at (250, 150). It is added as a one-shot, so the list
    // drops it when it finishes. Without the layer or with a full list there is no sprite, but the
    // sound below still plays.
    if (Layer* layer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kWrongClickLayer)) {
        animations.Add(std::make_unique<SpriteAnimation>(
                            static_cast<float>(px - kWrongClickOffset),
                            static_cast<float>(py - kWrongClickOffset), false, 1, kFrameSize, 0,
                            layer),
                        true);
    }
    if (host) {
        host->PlayCommonSound(CommonSound::WrongClick);
    }
}

void LevelAdventure::OnHotspotClicked(Hotspot* hotspot)
{
    ChapterHost* host = Host();
    if (!hotspot || !host) {
        return;
    }
    switch (static_cast<HotspotKind>(hotspot->kind)) {
    case HotspotKind::Link:
        // Tested before the ordinary link steps because this text marks the chapter's end and must
        // not reach GoToLevel as a level name.
        if (std::strcmp(hotspot->firstText, kChapterEndTarget) == 0) {
            if (chapterEnding) {
                return;
            }
            if (SoundManager* sounds = GetEngineServices().soundManager) {
                chapterEndSound = sounds->LoadSound(kChapterEndSound, SoundGroup::Effects);
                // Only a handle above 0 is played. The chapter starts ending either way, so a
                // missing sound manager or a failed load doesn't hold it up.
                if (chapterEndSound > 0) {
                    sounds->PlaySound(chapterEndSound);
                }
            }
            // From here on OnLeftButton ignores clicks and ShowPauseMenu refuses to open.
            chapterEnding = true;
            return;
        }
        if (HasDirection(*hotspot, LinkDirection::CloseUp)) {
            host->PlayCommonSound(CommonSound::WindowOpen);
        } else if (HasDirection(*hotspot, LinkDirection::Plain)) {
            host->PlayCommonSound(CommonSound::WindowClose);
        } else {
            host->PlayCommonSound(CommonSound::Travel);
        }
        if (std::strcmp(name, kTutorialView) == 0) {
            // State 2 fails the test for 1 in OnLeftButton, so that later clicks in this view no
            // longer bring the tip back.
            host->ShowTutorialTip(0);
            host->SetTutorialTipState(kFirstTip, 2);
        }
        host->GoToLevel(hotspot->firstText, name, TransitionMode::Fade);
        return;
    case HotspotKind::SceneEntrance:
        host->PlayCommonSound(CommonSound::Travel);
        host->GoToLevel(hotspot->firstText, name, TransitionMode::Fade);
        return;
    case HotspotKind::InfoSpot:
    case HotspotKind::ItemSpot: {
        // A spot without a label gets no tooltip, but it still makes its sound.
        if (hotspot->firstText[0] != '\0') {
            int px = 0;
            int py = 0;
            PointerOf(nullptr, &px, &py);
            ShowTooltip(hotspot->firstText, px, py);
        }
        host->PlayCommonSound(CommonSound::Investigate);
        return;
    }
    }
}

void LevelAdventure::ShowTooltip(const char* label, int px, int py)
{
    UICanvas* canvas = HudCanvas();
    if (!canvas) {
        return;
    }
    // The view keeps one tooltip id, so the old message has to go before its id is overwritten;
    // otherwise nothing here could remove it.
    if (canvas->HasElement(tooltip)) {
        canvas->RemoveElement(tooltip);
    }
    // At px 727 the sum is 1023, below 1024, and x is 767. At px 728 it is 1024, which fails the
    // test, and x is 412. The left side is used only from 728 on, so x can't turn negative there.
    const int x = static_cast<float>(px + kTooltipWidth) < kScreenWidth ? px + kTooltipRight
                                                                        : px - kTooltipLeft;
    tooltip = canvas->AddMessageAt(label, static_cast<float>(x), static_cast<float>(py));
}

void LevelAdventure::OpenPauseMenu()
{
    ShowPauseMenu();
}

void LevelAdventure::ShowPauseMenu()
{
    UICanvas* canvas = HudCanvas();
    // The pauseOpen test keeps a second window from overwriting the ids of the first, which
    // ClosePauseMenu needs to remove it.
    if (chapterEnding || movieLayer || pauseOpen || !canvas) {
        return;
    }
    const SceneWindowIds ids = OpenPauseWindow(canvas, PauseWindowSize::FullScreen,
                                               OnResumeGameButton, OnQuitToMainMenuButton);
    pauseWindow = ids.window;
    resumeButton = ids.button;
    quitButton = ids.secondButton;
    pauseOpen = true;
    // The pointer may be resting on a hotspot, so the cursor is worked out again without waiting
    // for a move.
    UpdateCursor();
}

void LevelAdventure::ClosePauseMenu()
{
    UICanvas* canvas = HudCanvas();
    if (!canvas) {
        return;
    }
    canvas->RemoveElement(pauseWindow);
    canvas->RemoveElement(resumeButton);
    canvas->RemoveElement(quitButton);
    pauseWindow = 0;
    resumeButton = 0;
    quitButton = 0;
    // Must be cleared before UpdateCursor, which otherwise stops at the plain cursor and never
    // looks at the hotspots.
    pauseOpen = false;
    UpdateCursor();
}

void LevelAdventure::OnResumeGameButton()
{
    if (LevelAdventure* view = CurrentView(Host())) {
        view->ClosePauseMenu();
    }
}

void LevelAdventure::OnQuitToMainMenuButton()
{
    // The window comes down before the base class acts. The base call is made even when the
    // current level is no adventure view.
    if (LevelAdventure* view = CurrentView(Host())) {
        view->ClosePauseMenu();
    }
    Level::OnQuitToMainMenuButton();
}

void LevelAdventure::RemoveHudElements()
{
    UICanvas* canvas = HudCanvas();
    if (!canvas) {
        return;
    }
    // Only the elements are removed; the id fields and pauseOpen keep their values, unlike in
    // ClosePauseMenu.
    for (int32_t element : {pauseWindow, resumeButton, quitButton, introMessage, tooltip}) {
        canvas->RemoveElement(element);
    }
}
