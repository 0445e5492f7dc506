// A stand-in for the adventure view in tests of the game's flow: made from any scene file of
// type 4, named after the file, counting what reaches it. Its pause menu quits to the main
// menu at once, as the real pause window's button does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_file.h"

namespace fixtures {

class StandInView : public Level {
public:
    explicit StandInView(const char* path)
    {
        SetName(std::filesystem::path(path).stem().string().c_str());
    }
    int Update(float /*dt*/) override
    {
        ++updates;
        return 0;
    }
    void OnEnter() override { ++enters; }
    void OnLeave() override { ++leaves; }
    void OnMouseMove(Mouse* /*mouse*/, int /*dx*/, int /*dy*/) override { ++moves; }
    void OnLeftButton(Mouse* /*mouse*/, int /*pressed*/) override { ++leftButtons; }
    void OnRightButton(Mouse* /*mouse*/, int /*pressed*/) override { ++rightButtons; }
    void OnKey(int /*scanCode*/, int /*pressed*/) override { ++keys; }
    void GetLevelCode(char* code) override
    {
        for (size_t i = 0; i + 1 < kLevelCodeSize; ++i) {
            code[i] = static_cast<char>('A' + (name[0] + i) % 26);
        }
        code[kLevelCodeSize - 1] = '\0';
        ++codeRequests;
    }
    void OpenPauseMenu() override { Level::OnQuitToMainMenuButton(); }

    static Level* Make(const char* /*chapter*/, const char* path) { return new StandInView(path); }
    // Every scene type the files name is made as a stand-in.
    static void RegisterAll(LevelManager* manager)
    {
        for (const char* name : SceneFactory::kTypeClasses) {
            manager->GetSceneFactory().Register(name, Make);
        }
    }

    int updates = 0;
    int enters = 0;
    int leaves = 0;
    int moves = 0;
    int leftButtons = 0;
    int rightButtons = 0;
    int keys = 0;
    int codeRequests = 0;
};

// The bytes of a whole scene file of the given type (its second word), holding nothing.
inline std::vector<uint8_t> SceneFileOfType(int32_t type)
{
    SceneFile scene;
    scene.type = type;
    return EncodeSceneFile(scene);
}

}  // namespace fixtures
