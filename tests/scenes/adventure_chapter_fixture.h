// Real adventure views built by the game's level manager from the scene files of one chapter,
// "Garden", whose first level is the first view added.
#pragma once

#include <string>
#include <vector>

#include "engine/emitter.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/level_type.h"
#include "scenes/scene_file.h"
#include "tests/scenes/level_manager_fixture.h"

namespace adventure_test {

inline Hotspot Spot(HotspotKind kind, int32_t direction, const char* first, const char* second,
                    float x, float y, float w, float h, bool active = true)
{
    Hotspot spot;
    spot.active = active ? 1 : 0;
    spot.kind = static_cast<int32_t>(kind);
    spot.direction = direction;
    CopyString(spot.firstText, first);
    CopyString(spot.secondText, second);
    spot.x = x;
    spot.y = y;
    spot.width = w;
    spot.height = h;
    return spot;
}

inline SceneFile Scene(const char* name)
{
    SceneFile scene;
    scene.type = static_cast<int32_t>(LevelType::Adventure);
    CopyString(scene.levelName, name);
    CopyString(scene.backgroundPicture, "Back.png");
    return scene;
}

// A test calls Add for each scene, then Load once, and only then looks up views, layers and
// emitters by name. The order of the Add calls matters, because the first scene added is named in
// the chapter's header line.
class AdventureChapterFixture : public level_manager_test::LevelManagerFixture {
protected:
    void SetUp() override
    {
        LevelManagerFixture::SetUp();
        // The factory is reached through the manager, so this comes after the base SetUp, and it
        // must precede Load so that Adventure scenes can be built.
        RegisterLevelAdventure(manager->GetSceneFactory());
    }

    void WriteExtraFiles() override
    {
        for (const char* picture :
             {"data/gfx/Particles/Glowing.png", "data/gfx/Particles/Star_Yellow.png",
              "data/gfx/Garden/C1L3V2/Overlay.png", "data/gfx/Garden/C1L6V4/Overlay.png",
              "data/gfx/Garden/C1L1V1/Overlay.png"}) {
            WritePicture(picture);
        }
    }

    void WritePicture(const std::string& rel)
    {
        // The pixel count must match the size: 16 x 16 = 256. With all bits set, each pixel is
        // opaque white in any channel order.
        ASSERT_TRUE(tools::WriteAsset(data / rel,
                                      tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
    }

    void Add(const SceneFile& scene)
    {
        const std::string rel = std::string("data/levels/Garden/") + scene.levelName + ".lvl";
        // A failed assertion returns from this helper only, so the scene is left out of
        // chapterText while the calling test carries on.
        ASSERT_TRUE(tools::WriteAsset(data / rel, EncodeSceneFile(scene), false));
        // Empty text marks the first scene. Adding "A" then "B" gives "Garden DUMMY A",
        // "./data/levels/Garden/A.lvl" and "./data/levels/Garden/B.lvl", one per line.
        if (chapterText.empty()) {
            chapterText = std::string("Garden DUMMY ") + scene.levelName + "\n";
        }
        chapterText += "./" + rel + "\n";
    }

    // Scenes added after this call are not in the chapter file it wrote.
    void Load()
    {
        WriteText("data/Chapters/Garden.chp", chapterText);
        LoadAndRun("./data/Chapters/Garden.chp");
    }

    LevelAdventure* Adventure(const char* name)
    {
        // The cast gives null for a level of another type, so tests can check the result for both
        // presence and type.
        return dynamic_cast<LevelAdventure*>(manager->FindLevel(name));
    }

    Layer* Overlay(const char* view)
    {
        return game->GetRenderer()->FindLayer(view, "OverlayLayer");
    }

    const Emitter* EntranceEmitter(LevelAdventure* view, int index)
    {
        // The view turns the entrance index into the emitter's id, which the particle system then
        // looks up.
        return game->GetParticleSystem()->FindEmitter(view->GetEntranceEmitter(index));
    }

    // Where the animation's sprite stands once hiding and showing have gone through.
    float AnimationX(const SpriteAnimation* animation)
    {
        return SpriteRect(animation->GetLayer(), animation->GetSprite()).x0;
    }

    std::string chapterText;
};

}  // namespace adventure_test
