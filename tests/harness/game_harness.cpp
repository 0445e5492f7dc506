#include "tests/harness/game_harness.h"

#include "engine/renderer.h"
#include "game/game.h"
#include "game/win_main.h"

GameHarness::GameHarness(const std::string& dataFolder, const std::string& profilesRoot)
    : folders(profilesRoot)
{
    files.SetBaseDir(dataFolder);
    saved = platform::Get();
    platform::Platform& p = platform::Get();
    p.window = &window;
    p.clock = &clock;
    p.files = &files;
    p.folders = &folders;
    p.graphics = &graphics;
    p.input = &input;
    p.sound = &sound;
    p.movies = &movies;
    // Two seconds of intro at 25 frames a second.
    platform::HeadlessMovieSpec intro;
    intro.frameCount = 50;
    movies.Add("./data/gfx/Videos/Intro.avi", intro);
    g_applicationActive = true;
}

GameHarness::~GameHarness()
{
    if (started && !ended) {
        Close();
    }
    platform::Get() = saved;
}

bool GameHarness::Start()
{
    started = StartMainWindow(1);
    ended = !started;
    return started;
}

bool GameHarness::Step(uint32_t ms)
{
    if (!started || ended) {
        return false;
    }
    clock.Advance(ms);
    return RunLoopTurn();
}

void GameHarness::StepFrames(int count, uint32_t ms)
{
    for (int i = 0; i < count; ++i) {
        Step(ms);
    }
}

bool GameHarness::SkipLogos()
{
    Game* game = GetGame();
    // Eight units of logo alpha at 0.06 a frame: about 133 frames.
    for (int i = 0; game && i < 1000; ++i) {
        if (game->IsLogoSequenceOver()) {
            return true;
        }
        Step(100);
    }
    return game && game->IsLogoSequenceOver();
}

int GameHarness::Close()
{
    if (!started || ended) {
        return 0;
    }
    window.Post({platform::MessageKind::Destroy, 0});
    while (RunLoopTurn()) {
    }
    ended = true;
    return EndMainLoop();
}

void GameHarness::MovePointer(int32_t x, int32_t y)
{
    input.cursorX = x;
    input.cursorY = y;
}

void GameHarness::SetButtons(uint8_t buttons)
{
    input.buttons = buttons;
}

void GameHarness::SetKey(uint8_t scanCode, bool down)
{
    input.SetKey(scanCode, down);
}

void GameHarness::SetFocus(bool active)
{
    window.Post({platform::MessageKind::Activate, active ? 1 : 0});
}

Game* GameHarness::GetGame()
{
    return started && !ended ? Game::GetInstance() : nullptr;
}

Renderer* GameHarness::GetRenderer()
{
    Game* game = GetGame();
    return game ? game->GetRenderer() : nullptr;
}

Layer* GameHarness::FindLayer(const char* group, const char* name)
{
    Renderer* r = GetRenderer();
    return r ? r->FindLayer(group, name) : nullptr;
}
