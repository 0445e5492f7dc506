// The view's entering and leaving, its frame, and the first-entry movie with its gift.
#include <array>
#include <cstring>
#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "engine/video_layer.h"
#include "game/profile.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/game_seam.h"
#include "scenes/inventory/inventory.h"

namespace {

constexpr int32_t kMovieDepth = 5000;
constexpr float kMovieFade = 0.05f;
constexpr float kArrowFadeIn = 0.05f;
constexpr float kArrowFadeOut = 0.1f;
constexpr float kTileWidth = 800.0f;
constexpr float kTileHeight = 300.0f;
constexpr const char* kTutorialView = "C1L1V1";
constexpr int kFirstTip = 1;
constexpr const char* kChapterEndingMovieView = "C2L1V2";

// Soundtracks that are speech, and follow the voice volume.
constexpr std::array<const char*, 3> kVoicedMovieViews{"C1L3V2", "C2L5V1", "C2BL4V1"};

// Ties an item to the view whose first-entry movie hands it over. GiveGift stops at the first row
// for the view, so a second row for the same view would have no effect.
struct Gift {
    const char* view;
    const char* itemId;
    // False: the item flies from where it is.
    bool placed;
};

constexpr std::array<Gift, 4> kGifts{{
    {"C1L6V3", "Nails", false},
    {"C1L3V2", "AnnaLetter", true},
    {"C2L3V3", "PuzzlePiece2", true},
    {"C3L9V2", "Hook", true},
}};

}  // namespace

void LevelAdventure::OnEnter()
{
    // ActivateItemSpots reads this flag to decide whether a new indicator may show at once.
    shown = true;
    SetLayersVisible(true);
    if (UICanvas* canvas = HudCanvas()) {
        introMessage = canvas->AddMessage(introText);
    }
    ChapterHost* host = Host();
    if (host && std::strcmp(name, kTutorialView) == 0 &&
        host->GetTutorialTipState(kFirstTip) == 0) {
        // The state is set along with the tip, so entering the view again finds 1 and does not
        // repeat it.
        host->ShowTutorialTip(kFirstTip);
        host->SetTutorialTipState(kFirstTip, 1);
    }
    arrowAlpha = 0.0f;
    for (const auto& arrow : arrows) {
        arrow->SetAlpha(0.0f);
        arrow->SetVisible(true);
        arrow->Update(1.0f);
    }
    animations.SetAllVisible(true);
    // StartMovie sets moviePlayed, so later entries skip this. The call can hold up the entry
    // while it waits for the first picture.
    if (!moviePlayed && movieFile[0] != '\0' && movieAllowed) {
        StartMovie();
    }
    SetEntranceEmittersVisible(true);
    UpdateCursor();
}

void LevelAdventure::OnLeave()
{
    shown = false;
    // A pause window opened by MENU pressed just before a way out must not stay over the
    // next level, with this view paused behind it.
    if (pauseOpen) {
        ClosePauseMenu();
    }
    SetLayersVisible(false);
    if (UICanvas* canvas = HudCanvas()) {
        canvas->RemoveElement(introMessage);
        canvas->RemoveElement(tooltip);
    }
    // The handles are cleared once removed, so a later leave cannot remove an element by a stale
    // number.
    introMessage = 0;
    tooltip = 0;
    arrowAlpha = 0.0f;
    for (const auto& arrow : arrows) {
        arrow->SetAlpha(0.0f);
        arrow->SetVisible(false);
        arrow->Update(1.0f);
    }
    animations.SetAllVisible(false);
    SetEntranceEmittersVisible(false);
}

int LevelAdventure::Update(float dt)
{
    // The chapter's end sound is allowed to finish before the view reports completion. Without a
    // sound manager there is nothing to wait for and the view completes on this frame.
    if (chapterEnding && !completed) {
        SoundManager* sounds = GetEngineServices().soundManager;
        if (!sounds || !sounds->IsPlaying(chapterEndSound)) {
            completed = true;
            ReleaseSound(sounds, &chapterEndSound);
        }
    }
    Renderer* renderer = GetEngineServices().renderer;
    if (backAnimOn && renderer && renderer->IsHardware()) {
        UpdateBackAnimation(dt);
    }
    UpdateArrows(dt);
    animations.Update(dt);
    if (movieLayer) {
        UpdateMovie(dt);
    }
    return 1;
}

// Scrolls a strip 1600 wide, made of two 800-wide tiles that show the upper and lower halves of
// one picture. The second tile sits on whichever side the first leaves open: moving right, pos 102
// puts it at -698, and pos -300 puts it at 500. Speed zero takes the same branch as leftward
// movement.
void LevelAdventure::UpdateBackAnimation(float dt)
{
    backAnimPos += backAnimSpeed * dt;
    if (Layer* layer = FindGroupLayer(name, kBackAnimLayer)) {
        const float pos = backAnimPos;
        const float y = static_cast<float>(backAnimY);
        float second = 0.0f;
        if (backAnimSpeed > 0.0f) {
            second = pos < 0.0f ? pos + kTileWidth : pos - kTileWidth;
        } else {
            second = pos > 0.0f ? pos - kTileWidth : pos + kTileWidth;
        }
        layer->SetSprite(backAnimSprites[0], pos, y, pos + kTileWidth, y + kTileHeight, 0.0f, 0.0f,
                         1.0f, 0.5f, 0.0f);
        layer->SetSprite(backAnimSprites[1], second, y, second + kTileWidth, y + kTileHeight, 0.0f,
                         0.5f, 1.0f, 1.0f, 0.0f);
    }
    // The wrap comes after drawing. Once the first tile is past 800 the second covers the view
    // alone, so the first can jump to -800 and come in again from the other side.
    if (backAnimSpeed > 0.0f && backAnimPos > kTileWidth) {
        backAnimPos = -kTileWidth;
    } else if (backAnimSpeed <= 0.0f && backAnimPos < -kTileWidth) {
        backAnimPos = kTileWidth;
    }
}

void LevelAdventure::UpdateArrows(float dt)
{
    // One alpha serves every arrow. With dt 2 it rises by 0.1 while highlighted and falls by 0.2
    // otherwise, held within 0 to 1.
    arrowAlpha += arrowHighlight ? kArrowFadeIn * dt : -kArrowFadeOut * dt;
    arrowAlpha = arrowAlpha < 0.0f ? 0.0f : (arrowAlpha > 1.0f ? 1.0f : arrowAlpha);
    Mouse* mouse = GetEngineServices().mouse;
    const float px = mouse ? static_cast<float>(mouse->GetX()) : -1.0f;
    const float py = mouse ? static_cast<float>(mouse->GetY()) : -1.0f;
    for (const auto& arrow : arrows) {
        const auto* hotspot = static_cast<const Hotspot*>(arrow->GetUserData());
        // Only an arrow whose hotspot holds the pointer gets the shared alpha; the others drop to
        // 0 at once, without a fade. With no mouse the pointer counts as (-1, -1).
        arrow->SetAlpha(hotspot && StrictlyInside(*hotspot, px, py) ? arrowAlpha : 0.0f);
        arrow->Update(dt);
    }
}

void LevelAdventure::StartMovie()
{
    // Set before anything can fail, so a movie that cannot run is not tried again on the next
    // entry.
    moviePlayed = true;
    movieFailed = false;
    Renderer* renderer = GetEngineServices().renderer;
    if (renderer) {
        renderer->AddVideoLayer(name, kMovieLayer, movieFile, false, 1.0f, 0.0f, 0.0f);
        renderer->SetLayerDepth(name, kMovieLayer, kMovieDepth);
        movieLayer = renderer->FindVideoLayer(name, kMovieLayer);
    }
    if (!movieLayer) {
        // Ending the movie even though none ran still hands over the gift and logs the milestone.
        EndMovie();
        return;
    }
    movieLayer->SetAlpha(1.0f);
    movieAlpha = 1.0f;
    platform::Clock* clock = platform::Get().clock;
    // Bounded: a movie that shows no picture within the wait is not shown at all.
    for (int wait = 0; wait < kFirstFrameWaits; ++wait) {
        movieLayer->Update(1.0f);
        // Stops waiting on the first picture, and also when the layer is not ready or has
        // finished, as no picture would follow. The sleeps add up to one second at most.
        if (movieLayer->HasFirstFrame() || !movieLayer->IsReady() || movieLayer->IsFinished()) {
            break;
        }
        if (clock) {
            clock->Sleep(kFirstFrameWaitMs);
        }
    }
    if (!movieLayer->HasFirstFrame() || !movieLayer->IsReady()) {
        // A missing or undecodable movie would keep the view hidden behind it for good.
        movieFailed = true;
        EndMovie();
        return;
    }
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!sounds) {
        return;
    }
    int32_t group = SoundGroup::Effects;
    for (const char* view : kVoicedMovieViews) {
        if (std::strcmp(name, view) == 0) {
            group = SoundGroup::Voice;
        }
    }
    // The extension is appended, not replaced: clip.ogv looks for clip.ogv.ogg. If the sound does
    // not load, the movie plays on in silence.
    const std::string soundtrack = std::string(movieFile) + ".ogg";
    movieSound = sounds->LoadSound(soundtrack.c_str(), group);
    if (movieSound > 0) {
        sounds->PlaySound(movieSound);
    }
}

// Needs a movie layer unless movieFailed is set; Update calls UpdateMovie only while there is one.
bool LevelAdventure::IsMovieOver() const
{
    return movieFailed || !movieLayer->IsReady() || movieLayer->IsFinished();
}

void LevelAdventure::UpdateMovie(float dt)
{
    if (!IsMovieOver()) {
        movieLayer->Update(dt);
        return;
    }
    // Once over, the movie fades out instead of vanishing: at dt 2 it loses 0.1 a call, so about
    // ten calls. The layer still exists meanwhile, which keeps the view modal.
    movieAlpha -= kMovieFade * dt;
    if (movieAlpha >= 0.0f) {
        movieLayer->SetAlpha(movieAlpha);
        return;
    }
    EndMovie();
}

// The single way out for a movie, whether it played, failed or never got a layer, so each path
// releases the same things and gives the gift.
void LevelAdventure::EndMovie()
{
    UpdateCursor();
    if (movieLayer) {
        movieLayer->Stop();
        // The pointer is dropped before the renderer removes the layer, so nothing here can reach
        // it afterwards.
        movieLayer = nullptr;
        if (Renderer* renderer = GetEngineServices().renderer) {
            renderer->RemoveLayer(name, kMovieLayer);
        }
    }
    ReleaseSound(GetEngineServices().soundManager, &movieSound);
    GiveGift();
    // Logged only now: a milestone written when the movie started would, after the program
    // was closed mid-movie, suppress the movie on resume and lose its gift for good.
    if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
        profile->LogInitialMoviePlayed(name);
    }
    // In this view the end of the movie also completes the level, even when the movie could not be
    // shown.
    if (std::strcmp(name, kChapterEndingMovieView) == 0) {
        completed = true;
    }
}

// Walks the item through its states: Hook in state Loaded becomes InScene in this view, gets its
// rectangle, is logged as found and ends as PickedUp. An item in any other state than Loaded or
// InScene leaves the method with nothing changed.
void LevelAdventure::GiveGift()
{
    Inventory* inventory = ChapterInventory();
    if (!inventory) {
        return;
    }
    for (const Gift& gift : kGifts) {
        if (std::strcmp(name, gift.view) != 0) {
            continue;
        }
        InventoryItem* item = inventory->FindItem(gift.itemId);
        // Only an item lying in a scene can be picked up: a gift lying nowhere yet is put
        // here first, and one the player already has is not given twice.
        if (item && item->GetState() == InventoryItemState::Loaded) {
            item->SetState(InventoryItemState::InScene);
            item->SetScene(name);
        }
        if (!item || item->GetState() != InventoryItemState::InScene) {
            return;
        }
        if (gift.placed) {
            // A rectangle 512 by 384 around the point (512, 384). It is set before the pick-up
            // because the item flies from where it is.
            item->SetRect(256.0f, 192.0f, 768.0f, 576.0f, 0.0f);
        }
        if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
            profile->LogItemFound(gift.itemId);
        }
        item->SetState(InventoryItemState::PickedUp);
        item->SetHighlight(0.0f);
        item->SetViaCentre(true);
        item->StartTrail(Inventory::kTrailEmitterType, Inventory::kTrailPicture);
        if (ChapterHost* host = Host()) {
            host->PlayCommonSound(CommonSound::ItemCollect);
        }
        inventory->NumberBarSlots();
        return;
    }
}
