// The level manager's chapter loading, its frame step and the chapter's intro movie.
#include <algorithm>
#include <cstring>

#include "engine/data_report.h"
#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "engine/video_layer.h"
#include "game/profile.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"
#include "scenes/level_type.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_file.h"

namespace {

constexpr int32_t kIntroMovieDepth = 1000;
constexpr float kLoadingFadeStep = 0.02f;
// The progress bar runs from x 132 to 900 in the bar picture's middle three quarters.
constexpr float kBarLeft = 132.0f;
constexpr float kBarWidth = 768.0f;
constexpr float kBarTop = 600.0f;
constexpr float kBarBottom = 696.0f;
constexpr float kBarU0 = 0.125f;
constexpr float kBarUWidth = 0.75f;
constexpr float kBarV1 = 0.125f;

// A scene file that ends before all it announces is told. A hidden-object or place scene cut
// among its objects is played with the objects it holds whole: its end and its reward still
// come. Any other cut makes no level, rather than a half scene where nothing answers: what is
// missing is a view's links or item spots, a match scene's targets, a box game's keys or a
// scene's name and reward. The puzzles' files are not read.
bool LeftOutAsCutShort(const std::string& path)
{
    const char* fixedClass = SceneFactory::FixedPathClass(path);
    const bool boxGame = fixedClass && std::strcmp(fixedClass, "LevelBoxAndKeys") == 0;
    std::vector<uint8_t> bytes;
    if ((fixedClass && !boxGame) || !platform::Get().files->ReadWholeFile(path, &bytes)) {
        return false;
    }
    const SceneFileLayout layout = boxGame ? SceneFileLayout::BoxAndKeys
                                           : SceneFileLayout::ByTypeWord;
    SceneFile scene;
    if (ParseSceneFile(bytes.data(), bytes.size(), layout, &scene) ||
        (!boxGame && !SceneFactory::TypeClass(scene.type))) {
        return false;
    }
    const bool objectsOnly = !boxGame &&
                             (scene.type == static_cast<int32_t>(LevelType::Collect) ||
                              scene.type == static_cast<int32_t>(LevelType::Place)) &&
                             bytes.size() >= SceneFileObjectsOffset(scene.type, layout);
    ReportBadData(path, objectsOnly ? "ends before all it announces; the objects it holds are played"
                                    : "ends before all it announces; it is left out");
    return !objectsOnly;
}

void RemoveAllSprites(const char* layerName)
{
    if (Layer* layer = FindGroupLayer(ChapterLayers::kGroup, layerName)) {
        layer->RemoveAllSprites();
    }
}

}  // namespace

bool LevelManager::LoadChapter(const char* chapterPath)
{
    if (hud) {
        hud->SetVisible(false);
    }
    if (inventory) {
        Inventory::SetBarLayerVisible(false);
        inventory->ResetItems();
    }
    StopChapterSounds();
    refusal.clear();
    ChapterFile chapter;
    if (!chapterPath) {
        return false;
    }
    const ChapterRefusal why = ReadCheckedChapterFile(chapterPath, &chapter);
    if (why != ChapterRefusal::None) {
        Refuse(std::string(ChapterFileBaseName(chapterPath)).c_str(),
               why == ChapterRefusal::Missing ? "its file is missing" : "its file is damaged");
        return false;
    }
    chapterFile = chapterPath;
    // A fade or an intro left over from before must not run inside this loading: the intro's
    // veil would undo the loading screen's closing fade tick by tick.
    TearDownIntroMovie(true);
    ClearFade();
    loading = true;
    loadStep = -kLoadingWait;
    progressSprite = -1;
    CopyString(chapterName, chapter.chapterName);
    CopyString(introMovie, chapter.introMovie);
    CopyString(firstLevel, chapter.firstLevel);
    paths = std::move(chapter.paths);
    if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
        profile->SetChapter(chapterName);
        GetGameSeam().SaveProgress();
    }
    GetGameSeam().SetCursorState("HIDDEN");
    // A loading started again over one still running shows one screen and one bar.
    if (Layer* screen = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kLoadingScreenLayer)) {
        screen->RemoveAllSprites();
        AddFullScreenSprite(screen);
    }
    if (Layer* bar = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kProgressBarLayer)) {
        bar->RemoveAllSprites();
        progressSprite = bar->AddSprite(-1000.0f, -1000.0f, -900.0f, -900.0f, kBarU0, 0.0f,
                                        kBarU0 + kBarUWidth, kBarV1, 0.0f);
    }
    if (hud) {
        hud->SetRainVisible(false);
    }
    return true;
}

int LevelManager::Update(float dt)
{
    if (!hud) {
        hud = new GameHud(this);
        hud->SetVisible(false);
    }
    UpdateTip(dt);
    UpdateFade(dt);
    if (loading && UpdateLoading(dt)) {
        return 1;
    }
    if (introMovieLayer) {
        UpdateIntroMovie(dt);
        return 1;
    }
    if (inventory) {
        inventory->Update(dt);
    }
    if (hud) {
        hud->Update(dt);
    }
    if (!currentLevel) {
        return -1;
    }
    UpdateAmbientSounds(dt);
    return currentLevel->Update(dt);
}

bool LevelManager::UpdateLoading(float dt)
{
    GetGameSeam().SetCursorState("HIDDEN");
    const int32_t count = GetPathCount();
    if (loadStep < 0) {
        if (loadStep == -1) {
            LoadChapterSounds();
        }
        ++loadStep;
        return true;
    }
    Layer* bar = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kProgressBarLayer);
    if (loadStep < count) {
        BuildLevel(static_cast<size_t>(loadStep));
        const float p = static_cast<float>(loadStep) / static_cast<float>(count);
        ++loadStep;
        if (bar) {
            bar->SetSprite(progressSprite, kBarLeft, kBarTop, kBarLeft + kBarWidth * p, kBarBottom,
                           kBarU0, 0.0f, kBarU0 + kBarUWidth * p, kBarV1, 0.0f);
        }
        return true;
    }
    Layer* transition = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer);
    if (loadStep == count) {
        fadeAlpha = 0.0f;
        ++loadStep;
        if (bar) {
            bar->SetSprite(progressSprite, kBarLeft, kBarTop, kBarLeft + kBarWidth, kBarBottom,
                           kBarU0, 0.0f, kBarU0 + kBarUWidth, kBarV1, 0.0f);
        }
        fadeSprite = AddFullScreenSprite(transition, 0.0f);
        return false;
    }
    fadeAlpha += kLoadingFadeStep * dt;
    if (fadeAlpha < 1.0f) {
        if (transition) {
            transition->SetSpriteAlpha(fadeSprite, fadeAlpha);
        }
        return false;
    }
    FinishLoading();
    return false;
}

void LevelManager::BuildLevel(size_t s)
{
    // The chapter file's reading has left out the paths listed again.
    const std::string& path = paths[s];
    // Two levels of one name would share, and free, each other's layers.
    const std::string name = SceneFactory::PeekLevelName(path);
    if (!name.empty() && FindLevel(name.c_str())) {
        ReportBadData(chapterFile, "lists the level " + name + " twice (again in " + path +
                                       "); the second is left out");
        return;
    }
    if (levels.size() >= kMaxLevels || LeftOutAsCutShort(path) ||
        factory.CreateLevel(chapterName, path.c_str(), levels)) {
        return;
    }
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        ReportBadData(path, "cannot be read");
    } else if (!SceneFactory::FixedPathClass(path) &&
               !SceneFactory::TypeClass(SceneFactory::ReadTypeWord(path))) {
        ReportBadData(path, "is not a scene file");
    } else {
        ReportBadData(path, "makes no level");
    }
}

void LevelManager::Refuse(const char* chapter, const char* reason)
{
    refusal = std::string("The chapter ") + chapter + " could not be started: " + reason;
}

void LevelManager::FinishLoading()
{
    Profile* profile = GetGameSeam().GetCurrentProfile();
    const char* saved = profile ? profile->GetLocation() : "";
    // Without a level to begin on the chapter cannot be played: back to where it came from.
    if (!(saved[0] != '\0' && FindLevel(saved)) && !FindLevel(firstLevel)) {
        ReportBadData(chapterFile, std::string("its first level ") + firstLevel +
                                       " is made by none of its level files");
        Refuse(chapterName, "its first scene is missing or damaged");
        UnloadAllLevels();
        return;
    }
    loading = false;
    GetGameSeam().ApplySavedProgress(profile, this);
    RemoveAllSprites(ChapterLayers::kLoadingScreenLayer);
    RemoveAllSprites(ChapterLayers::kProgressBarLayer);
    progressSprite = 0;
    GetGameSeam().SetCursorState("NORMAL");
    introMovieLayer = nullptr;
    if (hud && (std::strcmp(chapterName, "Garden") == 0 || std::strcmp(chapterName, "Huts") == 0 ||
                std::strcmp(chapterName, "ControlRoom") == 0)) {
        hud->RecreateRain();
    }
    // Without a player there is nothing saved to resume: the chapter starts from its beginning.
    const char* location = profile ? profile->GetLocation() : "";
    if (location[0] != '\0') {
        // A saved place the chapter no longer holds would leave nothing on the screen.
        if (FindLevel(location)) {
            GoToLevel(location, profile->GetBackScene(), TransitionMode::Immediate);
        } else {
            GoToLevel(firstLevel, nullptr, TransitionMode::Immediate);
        }
        StartChapterMusic();
        RemoveAllSprites(ChapterLayers::kTransitionLayer);
        return;
    }
    if (std::strcmp(chapterName, "Garden") == 0) {
        tutorialsOn = true;
        tipStates = {};
    }
    // A chapter file that names no movie at all has none, as with "DUMMY".
    if (std::strcmp(introMovie, ChapterFile::kNoIntroMovie) == 0 || introMovie[0] == '\0') {
        GoToLevel(firstLevel, nullptr, TransitionMode::Immediate);
        StartChapterMusic();
        RemoveAllSprites(ChapterLayers::kTransitionLayer);
        return;
    }
    StartIntroMovie();
}

void LevelManager::StartIntroMovie()
{
    char moviePath[kNameSize + 32] = {};
    FormatString(moviePath, "./data/gfx/Videos/%s", introMovie);
    Renderer* renderer = GetEngineServices().renderer;
    if (renderer) {
        renderer->AddVideoLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer, moviePath,
                                false, 1.0f, 0, 0);
        renderer->SetLayerDepth(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer,
                                kIntroMovieDepth);
        introMovieLayer =
            renderer->FindVideoLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer);
    }
    if (introMovieLayer && !introMovieLayer->IsReady()) {
        // A movie that cannot be opened would leave only "Skip Story" on a black screen.
        renderer->RemoveLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer);
        introMovieLayer = nullptr;
    }
    if (!introMovieLayer) {
        // No movie: the chapter goes on as if it had been skipped.
        GoToLevel(firstLevel, nullptr, TransitionMode::Immediate);
        StartChapterMusic();
        RemoveAllSprites(ChapterLayers::kTransitionLayer);
        return;
    }
    char soundtrack[sizeof(moviePath) + 8] = {};
    FormatString(soundtrack, "%s.ogg", moviePath);
    SoundManager* sounds = GetEngineServices().soundManager;
    introSound = sounds ? sounds->LoadSound(soundtrack, SoundGroup::Voice) : 0;
    if (sounds && introSound > 0) {
        sounds->PlaySound(introSound);
    }
    skipCanvas = new UICanvas(ChapterLayers::kGroup, ChapterLayers::kSkipCanvas,
                              "./data/gfx/Common/UI/LevelUI.png",
                              "./data/gfx/Common/Fonts/ClueFont.png", 3100, 300, 150);
    skipCanvas->AddButton(820, 20, 158, 60, "Skip Story", "MEDIUM", OnSkipStoryButton, 0);
}

void LevelManager::UpdateIntroMovie(float dt)
{
    fadeAlpha -= kLoadingFadeStep * dt;
    Layer* transition = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer);
    if (fadeAlpha > 0.0f) {
        if (transition) {
            transition->SetSpriteAlpha(fadeSprite, std::min(fadeAlpha, 1.0f));
        }
    } else if (fadeSprite != -1) {
        // -1 rather than 0 once the veil is gone: 0 can be a live sprite's id.
        if (transition) {
            transition->RemoveAllSprites();
        }
        fadeSprite = -1;
    }
    introMovieLayer->Update(dt);
    if (skipCanvas) {
        skipCanvas->Update(dt);
    }
    if (introMovieLayer->IsFinished()) {
        EndIntroMovie(false);
    }
}

void LevelManager::TearDownIntroMovie(bool stopMovie)
{
    if (!introMovieLayer) {
        return;
    }
    if (stopMovie) {
        introMovieLayer->Stop();
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer);
    }
    introMovieLayer = nullptr;
    ReleaseSound(GetEngineServices().soundManager, &introSound);
    if (skipCanvas) {
        skipCanvas->RemoveAll();
        delete skipCanvas;
        skipCanvas = nullptr;
    }
}

void LevelManager::EndIntroMovie(bool stopMovie)
{
    if (!introMovieLayer) {
        return;
    }
    TearDownIntroMovie(stopMovie);
    if (!fading) {
        CopyString(requestedLevel, firstLevel);
        requestedBackScene[0] = '\0';
        SwitchToRequestedLevel();
    }
    StartChapterMusic();
    // A movie shorter than the loading screen's closing fade would leave its veil over the
    // first level.
    if (!fading) {
        RemoveAllSprites(ChapterLayers::kTransitionLayer);
        fadeAlpha = 0.0f;
        fadeSprite = -1;
    }
}

void LevelManager::SkipIntroVideo()
{
    EndIntroMovie(true);
}

void LevelManager::OnSkipStoryButton()
{
    if (auto* manager = dynamic_cast<LevelManager*>(GetGameSeam().GetChapter())) {
        manager->SkipIntroVideo();
    }
}
