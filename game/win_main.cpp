#include "game/win_main.h"

#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "engine/window_geometry.h"
#include "game/cinematic_player.h"
#include "game/game.h"

bool g_applicationActive = true;
int32_t g_clientWidth = 0;
int32_t g_clientHeight = 0;
char g_windowTitle[100] = {};
char g_windowClass[100] = {};

namespace {
// The window lost its picture since the last turn.
bool redrawWanted = false;
}  // namespace

void LoadWindowStrings()
{
    CopyString(g_windowTitle, "Velmora");
    CopyString(g_windowClass, "GAME");
}

void RegisterWindowClass()
{
    // The window system takes the class name with the window; nothing to register.
}

bool CreateMainWindow(int)
{
    platform::WindowSystem* window = platform::Get().window;
    if (!window) {
        return false;
    }
    const platform::Rect work = window->GetWorkArea();
    const platform::WindowMetrics before = window->GetMetrics();
    WindowGeometry g = ComputeWindowGeometry(work, before);
    if (!window->CreateWindow(g_windowTitle, g.x, g.y, g.outerWidth, g.outerHeight)) {
        return false;
    }
    // A window manager's frame may be known only once there is a window: sized again, still
    // hidden, so that the window and its frame fit the work area.
    const platform::WindowMetrics after = window->GetMetrics();
    if (after.frameWidth != before.frameWidth || after.frameHeight != before.frameHeight ||
        after.captionHeight != before.captionHeight) {
        g = ComputeWindowGeometry(work, after);
        window->Place(g.x, g.y, g.outerWidth, g.outerHeight);
    }
    g_clientWidth = g.clientWidth;
    g_clientHeight = g.clientHeight;

    // The game is built before the window is first shown.
    Game::GetInstance()->Init(window);
    window->HideSystemCursor();
    window->Show();
    return true;
}

void WndProc(const platform::Message& message)
{
    switch (message.kind) {
    case platform::MessageKind::Destroy:
        Game::GetInstance()->SetRunning(false);
        break;
    case platform::MessageKind::Activate:
        if (message.value == 0) {
            g_applicationActive = false;
            if (CinematicPlayer* player = Game::GetInstance()->GetCinematicPlayer()) {
                player->Pause();
            }
        } else if (message.value == 1 || message.value == 2) {
            g_applicationActive = true;
            if (CinematicPlayer* player = Game::GetInstance()->GetCinematicPlayer()) {
                player->Resume();
            }
        }
        break;
    case platform::MessageKind::Repaint:
        redrawWanted = true;
        break;
    }
}

bool RunLoopTurn()
{
    Game* game = Game::GetInstance();
    if (!game->IsRunning()) {
        return false;
    }
    // Every waiting event each turn: input state and focus must not lag behind.
    for (const platform::Message& m : platform::Get().window->PumpMessages()) {
        WndProc(m);
    }
    if (!game->IsRunning()) {
        return false;
    }
    // An active game draws its next frame anyway; an inactive one stands still, and shows
    // the picture it stands at again where the window was uncovered.
    const bool redraw = redrawWanted;
    redrawWanted = false;
    if (g_applicationActive) {
        game->UpdateFrame();
    } else {
        if (redraw) {
            game->RedrawFrame();
        }
        platform::Get().clock->Sleep(10);
    }
    return game->IsRunning();
}

bool StartMainWindow(int commandShow)
{
    redrawWanted = false;
    LoadWindowStrings();
    RegisterWindowClass();
    if (!CreateMainWindow(commandShow)) {
        Game::DestroyInstance();
        return false;
    }
    return true;
}

int EndMainLoop()
{
    Game::GetInstance()->Shutdown();
    Game::DestroyInstance();
    platform::Get().window->DestroyWindow();
    return 0;
}

int WinMain(int commandShow)
{
    // A game that cannot show itself has failed, and must not end as if played.
    if (!StartMainWindow(commandShow)) {
        return kExitNoWindow;
    }
    while (RunLoopTurn()) {
    }
    return EndMainLoop();
}
