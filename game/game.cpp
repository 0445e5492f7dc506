#include "game/game.h"

#include <algorithm>
#include <string>

#include "engine/engine_services.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/particle_system.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/cinematic_player.h"
#include "game/level_classes.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/progress_replay.h"
#include "game/win_main.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/manager/level_manager.h"

namespace {
Game* instance = nullptr;
}

Game* Game::GetInstance()
{
    if (!instance) {
        instance = new Game();
    }
    return instance;
}

Profile* Game::GetCurrentProfile()
{
    return profileManager ? profileManager->GetCurrentProfile() : nullptr;
}

void Game::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

Game::~Game()
{
    // The slideshow's and the menu's layers and sounds go before the renderer and the sound
    // manager.
    delete cinematicPlayer;
    cinematicPlayer = nullptr;
    delete levelManager;
    levelManager = nullptr;
    delete mainMenu;
    mainMenu = nullptr;
    DeleteStory();
    delete skipCanvas;
    delete mouse;
    delete keyboard;
    delete particleSystem;
    DeleteCursorAnimations();
    ClearEngineServices();
    delete renderer;
    delete soundManager;
    delete profileManager;
}

void Game::PublishEngineServices()
{
    EngineServices& services = GetEngineServices();
    services.renderer = renderer;
    services.soundManager = soundManager;
    services.mouse = mouse;
    services.keyboard = keyboard;
    services.particleSystem = particleSystem;
    services.uiSoundPlayer = [](int code) { Game::GetInstance()->PlayUISound(code); };
    services.callbackQueue = [](UIButtonCallback callback) {
        Game::GetInstance()->QueueCallback(callback);
    };
    GameSeam& seam = GetGameSeam();
    seam.chapter = []() -> ChapterHost* { return Game::GetInstance()->GetLevelManager(); };
    seam.setCursorState = [](const char* keyword) { Game::GetInstance()->SetCursorState(keyword); };
    seam.getCursorState = [] { return Game::GetInstance()->GetCursorState(); };
    seam.setCursorRotation = [](float radians) { Game::GetInstance()->SetCursorRotation(radians); };
    seam.currentProfile = [] { return Game::GetInstance()->GetCurrentProfile(); };
    seam.saveProgress = [] { return Game::GetInstance()->SaveProgress(); };
    seam.returnToMainMenu = [] { return Game::GetInstance()->ReturnToMainMenu(); };
    seam.applySavedProgress = ApplySavedProgress;
    servicesPublished = true;
}

void Game::ClearEngineServices()
{
    // Only what this Game filled in: a Game that never started leaves the services alone.
    if (servicesPublished) {
        GetEngineServices() = EngineServices{};
        GetGameSeam() = GameSeam{};
        servicesPublished = false;
    }
}

void Game::DeleteCursorAnimations()
{
    for (SpriteAnimation** anim : {&arrowLeftAnim, &arrowForwardAnim, &investigateAnim}) {
        delete *anim;
        *anim = nullptr;
    }
}

int Game::Init(platform::WindowSystem* mainWindow)
{
    BuildStoryList();

    // The profile decides the display mode, so it comes before the renderer.
    profileManager = new ProfileManager();
    if (profileManager->Init()) {
        if (Profile* profile = profileManager->GetCurrentProfile()) {
            fullscreen = profile->fullscreen != 0;
            widescreen = profile->widescreen != 0;
            SelectStoryEntryForProfile();
        }
    }
    // What was wrong with the players' files waits for the menu.
    NoteSaveResult();

    window = mainWindow;
    renderer = new Renderer(window, fullscreen, widescreen);
    renderer->SetWindowSize(g_clientWidth, g_clientHeight);

    renderer->AddLayer(kGroup, "TransitionBackgroundLayer", "./data/gfx/Common/Dark.jpg");
    renderer->SetLayerDepth(kGroup, "TransitionBackgroundLayer", 5000);

    CreateCursor();

    mouse = new Mouse(fullscreen, widescreen);
    mouse->SetMoveCallback(DispatchMouseMove);
    mouse->SetLeftButtonCallback(DispatchLeftButton);
    mouse->SetRightButtonCallback(DispatchRightButton);
    mouse->SetWindowSize(g_clientWidth, g_clientHeight);
    mouse->SetOffset(renderer->GetOffsetX(), renderer->GetOffsetY());
    mouse->SetScale(renderer->GetScale());

    keyboard = new Keyboard();
    keyboard->SetKeyCallback(DispatchKey);

    soundManager = new SoundManager();
    LoadUISounds();

    particleSystem = new ParticleSystem();
    PublishEngineServices();

    if (Profile* profile = profileManager->GetCurrentProfile()) {
        uint32_t music = 0;
        uint32_t effects = 0;
        uint32_t voice = 0;
        profile->GetVolumes(&music, &effects, &voice);
        soundManager->SetGroupVolume(1, static_cast<int32_t>(music));
        soundManager->SetGroupVolume(3, static_cast<int32_t>(effects));
        soundManager->SetGroupVolume(4, static_cast<int32_t>(voice));
    }

    levelManager = new LevelManager();
    RegisterLevelClasses(levelManager->GetSceneFactory());
    cinematicPlayer = new CinematicPlayer();
    mainMenu = nullptr;

    StartLogoSequence();
    return 1;
}

void Game::RedrawFrame()
{
    if (renderer) {
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        renderer->Present();
    }
}

int Game::UpdateFrame()
{
    const uint32_t now = platform::Get().clock->GetTicks();
    if (lastTick != 0) {
        frameMs = now - lastTick;
    }
    lastTick = now;
    if (frameMs > kMaxFrameMs) {
        frameMs = kMaxFrameMs;
    }
    const float f = static_cast<float>(frameMs) / 16.6f;
    frameFactor = f;

    UpdateCursor(f);
    RedrawFrame();
    // The polls deliver this frame's input through the callbacks now.
    if (mouse) {
        if (renderer) {
            // Read each frame: a window manager may resize the window at any time.
            int32_t backW = 0;
            int32_t backH = 0;
            int32_t clientW = 0;
            int32_t clientH = 0;
            renderer->GetBackBufferSize(&backW, &backH);
            renderer->GetClientSize(&clientW, &clientH);
            mouse->SetStretch(backW, backH, clientW, clientH);
        }
        mouse->Poll();
    }
    if (keyboard) {
        keyboard->Poll();
    }
    if (particleSystem) {
        particleSystem->Update(f);
    }

    // The logic runs after the present, so whatever it changes shows next frame.
    if (!IsLogoSequenceOver()) {
        UpdateLogoSequence(f);
        return 1;
    }

    if (callbackPending) {
        UIButtonCallback callback = pendingCallback;
        callbackPending = false;
        pendingCallback = nullptr;
        if (callback) {
            callback();
        }
    }

    if (introMovie) {
        UpdateIntro(f);
        return 1;
    }

    int fade = kFadeIdle;
    if (fadeActive) {
        fade = UpdateTransition(f);
        // The level manager is not updated while the screen darkens.
        if (fade == kFadeDarkening) {
            return 1;
        }
    }

    if (transitionRequested) {
        if (fade == kFadeDark) {
            // Fully dark: the menu goes and the story starts.
            ReleaseSound(soundManager, &menuMusic);
            delete mainMenu;
            mainMenu = nullptr;
            transitionRequested = false;
            // No saved chapter starts a new game from the first entry; a saved one is resumed
            // with the player's progress.
            if (storyIndex < 0 || storyIndex >= storyCount) {
                AdvanceStory();
            } else {
                KeepPlaceBeforeChapter(storyIndex);
                StartChapter(story[static_cast<size_t>(storyIndex)]->path);
            }
        } else if (!fadeActive) {
            StartTransition();
            return 1;
        }
    }

    ShowSaveNotice(f);
    if (mainMenu) {
        mainMenu->Update(f);
        return 1;
    }

    if (levelManager && levelManager->IsActive()) {
        levelManager->Update(f);
        MakeWayForLevelBanners();
        if (levelManager->IsCurrentLevelCompleted()) {
            if (fade == kFadeDark) {
                levelManager->UnloadAllLevels();
                if (Profile* profile = profileManager ? profileManager->GetCurrentProfile() : nullptr) {
                    profile->ResetLastLevelCode();
                }
                AdvanceStory();
            } else if (!fadeActive) {
                StartTransition();
            }
        } else if (!levelManager->IsActive()) {
            // The loading ended and no level became current: the chapter names none.
            ReturnAfterFailedChapter();
        } else if (!levelManager->IsLoading()) {
            // The chapter has started: what it changes in the profile is the player's now.
            placeBeforeChapter.reset();
        }
    } else if (cinematicPlayer && cinematicPlayer->IsActive()) {
        cinematicPlayer->Update(f);
        if (cinematicPlayer->IsFinished()) {
            if (fade == kFadeDark) {
                cinematicPlayer->Stop();
                AdvanceStory();
            } else if (!fadeActive) {
                StartTransition();
            }
        }
    }
    return 1;
}

bool Game::SaveProgress()
{
    if (!profileManager) {
        return false;
    }
    const bool saved = profileManager->SaveCurrentProfile();
    NoteSaveResult();
    return saved;
}

int Game::Shutdown()
{
    if (profileManager && profileManager->GetCurrentProfile()) {
        Profile* profile = profileManager->GetCurrentProfile();
        if (soundManager) {
            const int32_t music = soundManager->GetGroupVolume(1);
            const int32_t voice = soundManager->GetGroupVolume(4);
            const int32_t effects = soundManager->GetGroupVolume(3);
            profile->SetVolumes(static_cast<uint32_t>(music), static_cast<uint32_t>(effects),
                                static_cast<uint32_t>(voice));
        }
        profile->fullscreen = fullscreen ? 1 : 0;
        profile->widescreen = widescreen ? 1 : 0;
        if (levelManager) {
            levelManager->StoreLevelCodes();
        }
        SaveProgress();
        profileManager->SaveAll();
        NoteSaveResult();
    }

    DeleteStory();

    // The slideshow goes first, while the renderer and the sound manager it uses exist.
    if (cinematicPlayer) {
        cinematicPlayer->Stop();
        delete cinematicPlayer;
        cinematicPlayer = nullptr;
    }
    // Its levels, display and bar hold sprites, sounds and emitters of the managers below.
    delete levelManager;
    levelManager = nullptr;

    // A menu still shown is deleted too, before the renderer and the sounds it uses, so
    // that nothing of it outlives the managers.
    delete mainMenu;
    mainMenu = nullptr;
    delete skipCanvas;
    skipCanvas = nullptr;
    delete mouse;
    mouse = nullptr;
    delete keyboard;
    keyboard = nullptr;
    // Emitters and cursor animations take their sprites and layers with them, so they go
    // while the renderer exists; the sound manager goes last of all that hold sound ids.
    delete particleSystem;
    particleSystem = nullptr;
    DeleteCursorAnimations();
    // What goes from here on holds nothing that reaches the engine's services.
    ClearEngineServices();
    delete renderer;
    renderer = nullptr;
    delete soundManager;
    soundManager = nullptr;
    if (profileManager) {
        profileManager->Clear();
        delete profileManager;
        profileManager = nullptr;
    }
    return 1;
}

void Game::QueueCallback(UIButtonCallback callback)
{
    // One slot: a later action replaces one that has not run yet.
    pendingCallback = callback;
    callbackPending = true;
}

void Game::SetDisplayMode(bool fs, bool ws)
{
    fullscreen = fs;
    widescreen = ws;
    if (!fs && window) {
        window->GetClientSize(&g_clientWidth, &g_clientHeight);
    }
    if (profileManager) {
        if (Profile* profile = profileManager->GetCurrentProfile()) {
            profile->fullscreen = fs ? 1 : 0;
            profile->widescreen = ws ? 1 : 0;
        }
    }
}

void Game::SelectStoryEntryForProfile()
{
    storyIndex = -1;
    Profile* profile = profileManager ? profileManager->GetCurrentProfile() : nullptr;
    if (!profile) {
        return;
    }
    std::string path = std::string("./data/Chapters/") + profile->GetChapter() + ".chp";
    for (int32_t i = 0; i < storyCount; ++i) {
        if (story[static_cast<size_t>(i)] && path == story[static_cast<size_t>(i)]->path) {
            storyIndex = i;
        }
    }
}

// While the intro's skip canvas exists the mouse goes to it alone, else to the main menu
// alone while it is shown, else to the chapter and then to the slideshow.
void Game::OnMouseMove(int dx, int dy)
{
    if (skipCanvas) {
        skipCanvas->OnMouseMove(mouse, dx, dy);
    } else if (mainMenu) {
        mainMenu->OnMouseMove(mouse, dx, dy);
    } else {
        if (levelManager) {
            levelManager->OnMouseMove(mouse, dx, dy);
        }
        if (cinematicPlayer) {
            cinematicPlayer->OnMouseMove(mouse, dx, dy);
        }
    }
}

void Game::OnLeftButton(int pressed)
{
    if (skipCanvas) {
        skipCanvas->OnLeftButton(mouse, pressed);
    } else if (mainMenu) {
        mainMenu->OnLeftButton(mouse, pressed);
    } else {
        if (levelManager) {
            levelManager->OnLeftButton(mouse, pressed);
        }
        if (cinematicPlayer) {
            cinematicPlayer->OnLeftButton(mouse, pressed);
        }
    }
}

void Game::OnRightButton(int pressed)
{
    if (skipCanvas) {
        skipCanvas->OnRightButton(mouse, pressed);
    } else if (mainMenu) {
        mainMenu->OnRightButton(mouse, pressed);
    } else if (levelManager) {
        levelManager->OnRightButton(mouse, pressed);
    }
}

// The skip canvas takes no keys; the slideshow takes no right button.
void Game::OnKey(int scanCode, int pressed)
{
    if (mainMenu) {
        mainMenu->OnKey(scanCode, pressed);
        return;
    }
    if (levelManager) {
        levelManager->OnKey(scanCode, pressed);
    }
    if (cinematicPlayer) {
        cinematicPlayer->OnKey(scanCode, pressed);
    }
}

void DispatchMouseMove(int dx, int dy)
{
    Game::GetInstance()->OnMouseMove(dx, dy);
}

void DispatchLeftButton(int pressed)
{
    Game::GetInstance()->OnLeftButton(pressed);
}

void DispatchRightButton(int pressed)
{
    Game::GetInstance()->OnRightButton(pressed);
}

void DispatchKey(int scanCode, int pressed)
{
    Game::GetInstance()->OnKey(scanCode, pressed);
}
