/*
 * Drives the pointer drawn on screen: a cell of the cursor sheet, or an animated arrow in its
 * place. The current state is a keyword that is looked up in the state table, which supplies the
 * cell, the arrow rotation and the choice of animation. Creation has to come first, since it makes
 * the sprites that the per-frame update then moves to the mouse. A state change takes effect
 * through the shared cursor and arrow members, which the next update reads. The interface sounds
 * and the transition request are handled here as well.
 */
#include <cstring>

#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "game/cursor_states.h"
#include "game/game.h"

namespace {

constexpr int32_t kCursorDepth = 10000;
constexpr float kCursorSize = 100.0f;
constexpr float kAnimHalf = 64.0f;

// Compares the whole keyword, case included. A null or unknown keyword gives nullptr, which
// callers must handle.
const CursorStateRow* FindCursorState(const char* keyword)
{
    for (const CursorStateRow& row : kCursorStates) {
        if (keyword && std::strcmp(row.keyword, keyword) == 0) {
            return &row;
        }
    }
    return nullptr;
}

// The order is a contract: PlayUISound code 1 plays the first entry, and LoadUISounds adjusts the
// volume of index 1. The list needs an entry for every slot of uiSounds.
constexpr const char* kUISoundFiles[] = {
    "./data/sfx/Common/ButtonClick.ogg",
    "./data/sfx/Common/ButtonHighlight.ogg",
    "./data/sfx/Common/WindowOpen.ogg",
    "./data/sfx/Common/WindowClose.ogg",
    "./data/sfx/Common/Transition.ogg",
};

}  // namespace

void Game::CreateCursor()
{
    const CursorStateRow& normal = kCursorStates[0];
    cursorU0 = normal.u0;
    cursorV0 = normal.v0;
    cursorU1 = normal.u1;
    cursorV1 = normal.v1;
    cursorRotation = 0.0f;
    renderer->AddLayer(kGroup, "CursorLayer", "./data/gfx/Common/Cursor.png");
    renderer->SetLayerDepth(kGroup, "CursorLayer", kCursorDepth);
    if (Layer* cursor = renderer->FindLayer(kGroup, "CursorLayer")) {
        cursorSprite = cursor->AddSprite(0.0f, 0.0f, kCursorSize, kCursorSize, 0.0f, 0.0f, 0.125f,
                                         0.1667f, 0.0f);
    }

    struct AnimRow {
        const char* layerName;
        const char* picture;
        Layer** layer;
        SpriteAnimation** anim;
    };
    const AnimRow rows[] = {
        {"ArrowLeftLayer", "./data/gfx/Anim/ArrowLeft.png", &arrowLeftLayer, &arrowLeftAnim},
        {"ArrowForwardLayer", "./data/gfx/Anim/ArrowForward.png", &arrowForwardLayer,
         &arrowForwardAnim},
        {"InvestigateAnimLayer", "./data/gfx/Anim/Investigate.png", &investigateLayer,
         &investigateAnim},
    };
    for (const AnimRow& row : rows) {
        renderer->AddLayer(kGroup, row.layerName, row.picture);
        Layer* layer = renderer->FindLayer(kGroup, row.layerName);
        // Without its layer an animation is not created, and the remaining rows are still
        // processed.
        if (!layer) {
            continue;
        }
        renderer->SetLayerDepth(kGroup, row.layerName, kCursorDepth);
        *row.anim = new SpriteAnimation(-1000.0f, -1000.0f, true, 4, 128, 0, layer);
        (*row.anim)->SetVisible(false);
        *row.layer = layer;
    }
}

SpriteAnimation* Game::CursorAnimation() const
{
    // The state is looked up again on each call, so the result follows cursorState. An unknown
    // keyword counts as None.
    const CursorStateRow* row = FindCursorState(cursorState);
    switch (row ? row->anim : CursorAnim::None) {
    case CursorAnim::Turning:
        return arrowLeftAnim;
    case CursorAnim::Forward:
        return arrowForwardAnim;
    case CursorAnim::Investigate:
        return investigateAnim;
    case CursorAnim::None:
        break;
    }
    return nullptr;
}

void Game::UpdateCursor(float dt)
{
    if (!renderer) {
        return;
    }
    const float x = mouse ? static_cast<float>(mouse->GetX()) : 0.0f;
    const float y = mouse ? static_cast<float>(mouse->GetY()) : 0.0f;
    Layer* cursor = renderer->FindLayer(kGroup, "CursorLayer");
    if (cursor) {
        cursor->SetSprite(cursorSprite, x, y, x + kCursorSize, y + kCursorSize, cursorU0, cursorV0,
                          cursorU1, cursorV1, cursorRotation);
    }
    if (SpriteAnimation* anim = CursorAnimation()) {
        // Centres the animation on the pointer, while the plain cursor has its top-left corner
        // there. With the mouse at (300, 200), the animation is placed at (236, 136).
        anim->SetPlacement(x - kAnimHalf, y - kAnimHalf, arrowRotation);
        anim->Update(dt);
        // Only one of the cursor and its animation shows.
        if (cursor) {
            // Overrides the placement made above in this frame; once no animation applies, that
            // earlier call brings the cursor back.
            cursor->SetSprite(cursorSprite, -1000.0f, -1000.0f, -1010.0f, -1010.0f, cursorU0,
                              cursorV0, cursorU1, cursorV1, cursorRotation);
        }
    }
}

void Game::SetCursorState(const char* keyword)
{
    // Must precede CursorAnimation below, which reads cursorState. An unknown keyword keeps the
    // previous cell but hides every animation.
    CopyString(cursorState, keyword);
    const CursorStateRow* row = FindCursorState(cursorState);
    if (row) {
        cursorU0 = row->u0;
        cursorV0 = row->v0;
        cursorU1 = row->u1;
        cursorV1 = row->v1;
        // Rows without a rotation leave arrowRotation as it was.
        if (row->setsRotation) {
            arrowRotation = row->rotation;
        }
    }
    SpriteAnimation* shown = CursorAnimation();
    for (SpriteAnimation* anim : {arrowLeftAnim, arrowForwardAnim, investigateAnim}) {
        if (!anim) {
            continue;
        }
        if (anim == shown) {
            anim->SetVisible(true);
        } else {
            // Parks the hidden animation's sprite in this same frame.
            anim->SetVisible(false);
            anim->Update(1.0f);
        }
    }
}

void Game::LoadUISounds()
{
    if (!soundManager) {
        return;
    }
    for (size_t i = 0; i < uiSounds.size(); ++i) {
        uiSounds[i] = soundManager->LoadSound(kUISoundFiles[i], SoundGroup::Effects);
    }
    soundManager->SetSoundVolume(uiSounds[1], 50);
}

void Game::PlayUISound(int code)
{
    // Codes start at 1, so 0 and anything above the array size are ignored.
    if (code < 1 || code > static_cast<int>(uiSounds.size()) || !soundManager) {
        return;
    }
    soundManager->PlaySound(uiSounds[static_cast<size_t>(code - 1)]);
}

int Game::RequestTransition()
{
    transitionRequested = true;
    if (renderer) {
        if (Layer* dark = renderer->FindLayer(kGroup, "TransitionBackgroundLayer")) {
            dark->RemoveAllSprites();
        }
    }
    return 0;
}
