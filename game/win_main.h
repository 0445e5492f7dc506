// The entry into the game: the main window, its messages and the main loop.
#pragma once

#include <cstdint>

#include "engine/platform/window.h"

// Program-wide values shared by the window code and the Game.
extern bool g_applicationActive;
extern int32_t g_clientWidth;
extern int32_t g_clientHeight;
extern char g_windowTitle[100];
extern char g_windowClass[100];

void LoadWindowStrings();
void RegisterWindowClass();
// Places and creates the window, runs Game::Init, then shows it.
bool CreateMainWindow(int commandShow);
void WndProc(const platform::Message& message);
// One turn of the main loop: the waiting messages, then a frame (or a short sleep
// while the application is inactive). False once the loop has ended.
bool RunLoopTurn();
// The start and the end of WinMain, apart so that a test can run the loop itself.
bool StartMainWindow(int commandShow);
int EndMainLoop();
// The exit code when the window could not be made.
constexpr int kExitNoWindow = 1;
int WinMain(int commandShow);
