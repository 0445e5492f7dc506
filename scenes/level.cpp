#include "scenes/level.h"

#include "engine/strings.h"
#include "scenes/game_seam.h"

void Level::SetType(int levelType)
{
    type = static_cast<LevelType>(levelType);
}

void Level::SetBackScene(const char* sceneName)
{
    // Item spots name their targets in 516-character fields, so a request may be longer.
    if (sceneName) {
        CopyString(backScene, sceneName);
    }
}

void Level::SetName(const char* levelName)
{
    CopyString(name, levelName);
}

void Level::OnQuitToMainMenuButton()
{
    GetGameSeam().ReturnToMainMenu();
}
