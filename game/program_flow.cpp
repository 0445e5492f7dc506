// The Game's program flow: the story list, the logo screens and the Game's own fade.
#include <algorithm>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "engine/video_layer.h"
#include "game/cinematic_player.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"

namespace {

constexpr int32_t kIntroMovieDepth = 3000;
// How long the start of the intro may wait for the movie's first picture.
constexpr int kFirstFrameWaitSteps = 300;
// 300 steps of 10 ms put a ceiling of about three seconds on the sleeping; the time spent in the
// movie's own updates comes on top.
constexpr uint32_t kFirstFrameWaitStepMs = 10;
constexpr int32_t kLogoBackgroundDepth = 100;
constexpr int32_t kLogoDepth = 300;
// A logo fades in over 100 ticks, holds for 200 and fades out over 100.
constexpr float kLogoStep = 0.01f;
// The alpha counter runs to 2 while the drawn alpha is clamped to 1, so the part above 1 is the
// hold: 100 ticks from 1 up to 2 and 100 back down to 1 when f is 1.
constexpr float kLogoPeak = 2.0f;

}  // namespace

// Frees the old list first, so a rebuild neither leaks nor appends. The order of the array is the
// order of play, since AdvanceStory steps from one index to the next. storyIndex is left as it is.
void Game::BuildStoryList()
{
    DeleteStory();
    static const char* const kChapters[] = {
        "./data/Chapters/Garden.chp",      "./data/Chapters/LodgeUpper.chp",
        "./data/Chapters/LodgeGround.chp", "./data/Chapters/Church.chp",
        "./data/Chapters/Cellar.chp",      "./data/Chapters/Huts.chp",
        "./data/Chapters/ControlRoom.chp", "./data/Chapters/AnnaTeddys.chp",
    };
    for (const char* path : kChapters) {
        AddStoryEntry(kStoryChapterFile, path);
    }
}

// The new entry belongs to the story array until DeleteStory frees it. When the array is full the
// entry is dropped without a word to the caller.
void Game::AddStoryEntry(int32_t kind, const char* path)
{
    if (storyCount >= kMaxStoryEntries) {
        return;
    }
    StoryEntry* entry = new StoryEntry();
    entry->kind = kind;
    entry->category = 1;
    CopyString(entry->path, path);
    story[static_cast<size_t>(storyCount++)] = entry;
}

// Gives null outside 0 to storyCount - 1, which covers a storyIndex of -1. The entry stays owned
// by the Game, so the pointer must not be kept across DeleteStory or BuildStoryList.
const StoryEntry* Game::GetStoryEntry(int32_t index) const
{
    if (index < 0 || index >= storyCount) {
        return nullptr;
    }
    return story[static_cast<size_t>(index)];
}

// Goes through the whole array rather than the first storyCount slots, as deleting null does
// nothing. Setting the slots to null lets a second call pass without freeing twice.
void Game::DeleteStory()
{
    for (StoryEntry*& entry : story) {
        delete entry;
        entry = nullptr;
    }
    storyCount = 0;
}


// Without a sound manager the result is 0, a value PlayOnce refuses to play, so callers can pass
// it on unchecked.
int32_t Game::LoadMusic(const char* path)
{
    return soundManager ? soundManager->LoadSound(path, SoundGroup::Music) : 0;
}

void Game::PlayOnce(int32_t sound)
{
    if (soundManager && sound > 0) {
        soundManager->PlaySound(sound);
    }
}

// Changes the volume relative to what it is now and does no clamping here; the fades call it tick
// by tick with small steps scaled by f.
void Game::AddMasterVolume(float delta)
{
    if (soundManager) {
        soundManager->SetMasterVolume(soundManager->GetMasterVolume() + delta);
    }
}

// Builds the background and both logo layers at once, but gives a sprite to the background and the
// first logo alone. The second logo's layer stays empty until UpdateLogoSequence has faded the
// first one out, which is why both can share one depth.
void Game::StartLogoSequence()
{
    logoAlpha = 0.0f;
    logoState = 1;
    if (renderer) {
        renderer->AddLayer(kGroup, "LogobackgroundLayer", "./data/gfx/Common/logoBackground.jpg");
        renderer->SetLayerDepth(kGroup, "LogobackgroundLayer", kLogoBackgroundDepth);
        AddFullScreenSprite(FindGroupLayer(kGroup, "LogobackgroundLayer"), 1.0f);
        renderer->AddLayer(kGroup, "LogoLayer1", "./data/gfx/Common/Logo.jpg");
        renderer->SetLayerDepth(kGroup, "LogoLayer1", kLogoDepth);
        renderer->AddLayer(kGroup, "LogoLayer2", "./data/gfx/Common/Intro.jpg");
        renderer->SetLayerDepth(kGroup, "LogoLayer2", kLogoDepth);
        logoSprite = AddFullScreenSprite(FindGroupLayer(kGroup, "LogoLayer1"), logoAlpha);
    }
    logoMusic = LoadMusic("./data/sfx/Music/Logo.ogg");
    introMusic = LoadMusic("./data/sfx/Music/Intro.ogg");
    // The first logo's music plays only when the second's could be loaded too.
    if (logoMusic != 0) {
        PlayOnce(introMusic);
    }
    SetCursorState("HIDDEN");
}

// States 1 and 2 raise and lower the first logo, 3 and 4 the second. With f at 1 a logo takes
// about 200 ticks up to the peak and 200 down again, so both together last about 800 ticks.
void Game::UpdateLogoSequence(float f)
{
    const float step = kLogoStep * f;
    switch (logoState) {
    case 1:
        logoAlpha += step;
        if (logoAlpha > kLogoPeak) {
            logoState = 2;
        }
        break;
    case 2:
        logoAlpha -= step;
        if (logoAlpha < 0.0f) {
            // Takes away the overshoot below zero, so that the second logo's rise starts from
            // exactly 0.
            logoAlpha = 0.0f;
            logoState = 3;
            if (renderer) {
                renderer->RemoveLayer(kGroup, "LogoLayer1");
            }
            // logoSprite now refers to a sprite in LogoLayer2. It has to change together with
            // logoState, because the layer looked up after the switch is picked from the state.
            logoSprite = AddFullScreenSprite(FindGroupLayer(kGroup, "LogoLayer2"), 0.0f);
            PlayOnce(logoMusic);
        }
        break;
    case 3:
        logoAlpha += step;
        if (logoAlpha > kLogoPeak) {
            logoState = 4;
        }
        break;
    case 4:
        logoAlpha -= step;
        if (logoAlpha < 0.0f) {
            EndLogoSequence();
            // EndLogoSequence has removed the logo layers, so there is no sprite left to give an
            // alpha to.
            return;
        }
        break;
    default:
        return;
    }
    // Uses the state as the switch left it: on the tick that goes from 2 to 3 this already picks
    // LogoLayer2, matching the new logoSprite.
    Layer* logo = FindGroupLayer(kGroup, logoState <= 2 ? "LogoLayer1" : "LogoLayer2");
    if (logo) {
        logo->SetSpriteAlpha(logoSprite, std::clamp(logoAlpha, 0.0f, 1.0f));
    }
}

// Tears down the logos and sets up the intro in their place: the skip button, the soundtrack and
// the movie layer. What is created here lasts until EndIntro, which releases all three.
void Game::EndLogoSequence()
{
    if (renderer) {
        renderer->RemoveLayer(kGroup, "LogobackgroundLayer");
        renderer->RemoveLayer(kGroup, "LogoLayer1");
        renderer->RemoveLayer(kGroup, "LogoLayer2");
    }
    ReleaseSound(soundManager, &logoMusic);
    ReleaseSound(soundManager, &introMusic);

    skipCanvas = new UICanvas(kGroup, "SkipCanvas", "./data/gfx/Common/UI/LevelUI.png",
                              "./data/gfx/Common/Fonts/ClueFont.png", 3100, 300, 150);
    skipCanvas->AddButton(820, 20, 158, 60, "Skip Story", "MEDIUM", OnSkipStoryButton, 0);

    introSoundtrack = soundManager ? soundManager->LoadSound("./data/gfx/Videos/Intro.ogg", SoundGroup::Effects) : 0;
    if (renderer) {
        renderer->AddVideoLayer(kGroup, "IntroMovieLayer", "./data/gfx/Videos/Intro.avi", false,
                                1.0f, 0, 0);
        renderer->SetLayerDepth(kGroup, "IntroMovieLayer", kIntroMovieDepth);
        introMovie = renderer->FindVideoLayer(kGroup, "IntroMovieLayer");
    }
    PlayOnce(introSoundtrack);
    // The intro's first picture is in place before the frame that shows it.
    if (introMovie) {
        platform::Clock* clock = platform::Get().clock;
        // Nothing else advances the movie while this loop holds the thread, so it calls Update
        // itself. A movie that is not ready or has already finished ends the wait early instead of
        // using up all the steps.
        for (int i = 0; i < kFirstFrameWaitSteps && !introMovie->HasFirstFrame(); ++i) {
            introMovie->Update(1.0f);
            if (!introMovie->IsReady() || introMovie->IsFinished() || introMovie->HasFirstFrame()) {
                break;
            }
            if (clock) {
                clock->Sleep(kFirstFrameWaitStepMs);
            }
        }
    }
    SetCursorState("NORMAL");
}

// introMovie must not be null on entry, since the first line uses it. EndIntro sets it to null, so
// both paths that call it return at once.
void Game::UpdateIntro(float f)
{
    if (introMovie->IsFinished()) {
        EndIntro();
        return;
    }
    if (skipCanvas) {
        skipCanvas->Update(f);
    }
    introMovie->Update(f);
    if (!introFadeOut) {
        return;
    }
    // With f at 1 the skip fade lasts about 100 ticks, the picture darkening by 0.01 a tick while
    // the volume drops by the same amount.
    AddMasterVolume(-0.01f * f);
    fadeAlpha += 0.01f * f;
    Layer* dark = FindGroupLayer(kGroup, "TransitionBackgroundLayer");
    if (fadeAlpha > 1.0f) {
        introFadeOut = false;
        if (dark) {
            dark->RemoveAllSprites();
        }
        // The movie is stopped before EndIntro, which removes its layer and clears the pointer.
        introMovie->Stop();
        EndIntro();
        return;
    }
    if (dark) {
        dark->SetSpriteAlpha(fadeSprite, fadeAlpha);
    }
}

// Does nothing once the intro is over and introMovie is null. Otherwise it sets the flag, and
// UpdateIntro carries out the fade from alpha 0 in the ticks that follow.
void Game::StartIntroFadeOut()
{
    if (!introMovie) {
        return;
    }
    introFadeOut = true;
    fadeSprite = AddFullScreenSprite(FindGroupLayer(kGroup, "TransitionBackgroundLayer"), 0.0f);
    fadeAlpha = 0.0f;
}

// The button calls this without an object, so the Game is reached through GetInstance.
void Game::OnSkipStoryButton()
{
    Game::GetInstance()->StartIntroFadeOut();
}

// Both ends of the intro come here: the movie running out and the skip fade reaching full dark. It
// therefore clears the fade's state as well as the movie's, then opens the main menu.
void Game::EndIntro()
{
    if (renderer) {
        renderer->RemoveLayer(kGroup, "IntroMovieLayer");
    }
    // A movie that ends by itself during the skip fade would leave the dark sprite over the menu.
    introFadeOut = false;
    if (Layer* dark = FindGroupLayer(kGroup, "TransitionBackgroundLayer")) {
        dark->RemoveAllSprites();
    }
    // The movie was looked up in the renderer and is not deleted here; its layer was removed
    // above. Null also makes a late StartIntroFadeOut do nothing.
    introMovie = nullptr;
    ReleaseSound(soundManager, &introSoundtrack);
    if (skipCanvas) {
        skipCanvas->RemoveAllAndClearText();
        delete skipCanvas;
        skipCanvas = nullptr;
    }
    delete mainMenu;
    mainMenu = new MainMenu();
    PlayMainMenuMusic();
}

// Overwrites menuMusic without releasing what it held, so a caller that may already have menu
// music must call ReleaseSound first, as AdvanceStory and ReturnAfterFailedChapter do. The volume
// goes to 0 before the loop starts, so the music is not heard at the old level.
void Game::PlayMainMenuMusic()
{
    // The main menu fades the sound in again.
    if (soundManager) {
        soundManager->SetMasterVolume(0.0f);
        menuMusic = soundManager->LoadSound("./data/sfx/Music/MainMenu.ogg", SoundGroup::Music);
        soundManager->PlaySoundLooped(menuMusic);
    }
}

void Game::RebuildAfterDisplayChange()
{
    if (levelManager) {
        levelManager->RebuildUI();
    }
    // Rebuilt only where a menu exists, so a display change during play does not bring one up.
    if (mainMenu) {
        delete mainMenu;
        mainMenu = new MainMenu();
    }
}

// Shares fadeSprite and fadeAlpha with the intro's skip fade. The cursor stays hidden until
// UpdateTransition's last step shows it again.
int Game::StartTransition()
{
    fadeSprite = AddFullScreenSprite(FindGroupLayer(kGroup, "TransitionBackgroundLayer"), 0.0f);
    fadeAlpha = 0.0f;
    fadeActive = true;
    fadeState = kFadeDarkening;
    SetCursorState("HIDDEN");
    return 0;
}

// Advances the fade by one tick and returns the state reached. With f at 1 darkening takes about
// 20 ticks and lightening about 10. kFadeDark is returned by one call per transition, with the
// screen fully covered, which marks the moment to swap what lies behind. kFadeDone comes twice,
// from the end of lightening and from the clean-up call after it; later calls return kFadeIdle.
int Game::UpdateTransition(float f)
{
    if (!fadeActive) {
        return kFadeIdle;
    }
    // A missing renderer counts as hardware, so the fade then keeps its normal length.
    const bool hardware = !renderer || renderer->IsHardware();
    switch (fadeState) {
    case kFadeDarkening:
        AddMasterVolume(-0.01f * f);
        fadeAlpha += 0.05f * f;
        // Without fades in software mode the screen is dark at once.
        if (!hardware) {
            fadeAlpha = 1.0f;
        }
        if (fadeAlpha >= 1.0f) {
            fadeAlpha = 1.0f;
            fadeState = kFadeDark;
        }
        break;
    case kFadeDark:
        // The alpha is left at 1 on this call, so the first lightening step comes one tick later.
        fadeState = kFadeLightening;
        break;
    case kFadeLightening:
        AddMasterVolume(0.015f * f);
        fadeAlpha -= 0.1f * f;
        if (!hardware) {
            fadeAlpha = 0.0f;
        }
        if (fadeAlpha <= 0.0f) {
            fadeAlpha = 0.0f;
            fadeState = kFadeDone;
        }
        break;
    default: {
        if (soundManager) {
            // The steps do not cancel out: about 20 of -0.01 and 10 of +0.015 leave the volume
            // some 0.05 too low. Setting 1.0 ends the transition at full volume however long it
            // took.
            soundManager->SetMasterVolume(1.0f);
        }
        if (Layer* dark = FindGroupLayer(kGroup, "TransitionBackgroundLayer")) {
            dark->RemoveAllSprites();
        }
        SetCursorState("NORMAL");
        fadeAlpha = 0.0f;
        fadeActive = false;
        return kFadeDone;
    }
    }
    if (Layer* dark = FindGroupLayer(kGroup, "TransitionBackgroundLayer")) {
        dark->SetSpriteAlpha(fadeSprite, std::min(fadeAlpha, 1.0f));
    }
    return fadeState;
}

// savedOver records that loading got under way, since from then on the new chapter may have been
// saved as the player's place. A chapter refused right here leaves it unset, and the profile is
// then restored without another save. A missing level manager takes the same failure path.
void Game::StartChapter(const char* path)
{
    if (levelManager && levelManager->LoadChapter(path)) {
        if (placeBeforeChapter) {
            placeBeforeChapter->savedOver = true;
        }
        return;
    }
    ReturnAfterFailedChapter();
}

// Moves to the next story entry and starts it by its kind, or closes the story after the last. A
// storyIndex of -1 means not begun, so the first call starts entry 0. With the eight chapters of
// BuildStoryList, a call at index 7 finds 7 < 7 false and ends the story.
void Game::AdvanceStory()
{
    Profile* profile = profileManager ? profileManager->GetCurrentProfile() : nullptr;
    if (storyIndex < storyCount - 1) {
        const StoryEntry* next = story[static_cast<size_t>(storyIndex + 1)];
        const StoryEntry* previous =
            storyIndex >= 0 ? story[static_cast<size_t>(storyIndex)] : nullptr;
        // Moved on before the entry starts, so the place kept below is storyIndex - 1. If
        // StartChapter fails, ReturnAfterFailedChapter puts the old index back.
        storyIndex += 1;
        if (next->kind == kStoryLevelFile) {
            if (Level* level = levelManager ? levelManager->CreateLevel(nullptr, next->path)
                                            : nullptr) {
                levelManager->GoToLevel(level->name, nullptr, TransitionMode::Fade);
            }
        } else if (next->kind == kStoryChapterFile) {
            // Kept before the reset: a next chapter that cannot start loses nothing.
            KeepPlaceBeforeChapter(storyIndex - 1);
            if (profile) {
                profile->ResetProgress();
            }
            StartChapter(next->path);
        } else if ((next->kind & kStorySlideshow) != 0 && cinematicPlayer) {
            // The slideshow kind is tested as a bit, so an entry with further bits set still gets
            // here.
            cinematicPlayer->Play(next->path);
        }
        if (previous && previous->kind == kStoryLevelFile && profile) {
            profile->SetLastStoryLevel(previous->path);
            SaveProgress();
        }
        return;
    }
    // The story is over.
    storyIndex = -1;
    delete mainMenu;
    mainMenu = new MainMenu();
    if (levelManager) {
        if (levelManager->GetInventory()) {
            Inventory::SetBarLayerVisible(false);
        }
        if (GameHud* hud = levelManager->GetHud()) {
            hud->SetVisible(false);
        }
        levelManager->StopChapterSounds();
    }
    if (profile) {
        for (uint32_t i = 0; i < Profile::kLockBoxCount; ++i) {
            profile->SetLockBoxFlag(1, i);
        }
        // Otherwise the finished last chapter would be resumed after a restart, while in this
        // run "Start Game" begins a new game: both now start from the first chapter.
        profile->ResetProgress();
        SaveProgress();
    }
    // Released first because PlayMainMenuMusic overwrites the handle.
    ReleaseSound(soundManager, &menuMusic);
    PlayMainMenuMusic();
}

// Level codes are stored and progress is saved first, while the levels are still loaded;
// UnloadAllLevels further down takes them away. The result is that of starting the looped menu
// music, or 0 without a sound manager.
int Game::ReturnToMainMenu()
{
    if (levelManager) {
        levelManager->StoreLevelCodes();
    }
    SaveProgress();
    GameHud* hud = levelManager ? levelManager->GetHud() : nullptr;
    if (particleSystem) {
        particleSystem->StopAll();
        // An emitter id of -1 means the HUD has no rain running, so there is nothing to stop.
        if (hud && hud->GetRainEmitter() != -1) {
            particleSystem->StopEmitter(hud->GetRainEmitter(), true);
        }
    }
    if (levelManager && levelManager->GetInventory()) {
        levelManager->GetInventory()->ResetItems();
    }
    // A running level takes precedence over a cinematic. With neither active the present menu is
    // kept, and just the messages and music are renewed.
    if (levelManager && levelManager->IsActive()) {
        levelManager->UnloadAllLevels();
        levelManager->StopChapterSounds();
        if (hud) {
            hud->SetVisible(false);
        }
        Inventory::SetBarLayerVisible(false);
        delete mainMenu;
        mainMenu = new MainMenu();
    } else if (cinematicPlayer && cinematicPlayer->IsActive()) {
        cinematicPlayer->Stop();
        delete mainMenu;
        mainMenu = new MainMenu();
    }
    if (hud && hud->GetCanvas()) {
        hud->GetCanvas()->RemoveMessages();
    }
    if (!soundManager) {
        return 0;
    }
    ReleaseSound(soundManager, &menuMusic);
    soundManager->SetMasterVolume(0.0f);
    menuMusic = soundManager->LoadSound("./data/sfx/Music/MainMenu.ogg", SoundGroup::Music);
    return soundManager->PlaySoundLooped(menuMusic);
}

// Takes a full copy of the profile, so it must run before ResetProgress. An earlier kept place is
// replaced as a whole. Without a current profile only the story index is kept.
void Game::KeepPlaceBeforeChapter(int32_t storyEntry)
{
    // Assigned rather than emplaced: clang does not yet see the nested struct's member
    // initializers where the optional member is declared, and takes it as not constructible.
    placeBeforeChapter = PlaceBeforeChapter{};
    placeBeforeChapter->storyIndex = storyEntry;
    if (Profile* profile = profileManager ? profileManager->GetCurrentProfile() : nullptr) {
        placeBeforeChapter->profile.emplace(*profile);
    }
}

// Undoes a chapter start: profile and story index go back to the kept place, the refusal is
// posted, the levels are unloaded and the menu returns. With no place kept, the profile and index
// stay as they are and the rest still runs.
void Game::ReturnAfterFailedChapter()
{
    if (placeBeforeChapter) {
        Profile* profile = profileManager ? profileManager->GetCurrentProfile() : nullptr;
        if (profile && placeBeforeChapter->profile) {
            *profile = *placeBeforeChapter->profile;
            // A chapter refused once its loading had begun saved itself as the player's place.
            if (placeBeforeChapter->savedOver) {
                SaveProgress();
            }
        }
        storyIndex = placeBeforeChapter->storyIndex;
        // Cleared once used, so a later failure without a new kept place cannot rewind the player
        // to this one.
        placeBeforeChapter.reset();
    }
    if (levelManager) {
        // The refusal is read before the levels are unloaded. Post ignores an empty text, so no
        // check is needed here.
        saveNotice.Post(levelManager->GetRefusal());
    }
    if (levelManager) {
        levelManager->UnloadAllLevels();
        levelManager->StopChapterSounds();
        if (GameHud* hud = levelManager->GetHud()) {
            hud->SetVisible(false);
        }
        Inventory::SetBarLayerVisible(false);
    }
    SetCursorState("NORMAL");
    if (!mainMenu) {
        mainMenu = new MainMenu();
    }
    ReleaseSound(soundManager, &menuMusic);
    PlayMainMenuMusic();
}
