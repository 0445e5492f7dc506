/*
 * Starts the two looping words and their sound, and later empties the words' layers. The words
 * need both layers, while the sound needs only a sound manager, so either can appear without the
 * other.
 */
#include "scenes/welldone_flourish.h"

#include <memory>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "scenes/animation_list.h"
#include "scenes/chapter_layers.h"

void ShowWelldone(AnimationList& animations, const char* group, const WelldonePlace& place,
                  int32_t* sound)
{
    Layer* well = FindGroupLayer(group, ChapterLayers::kWelldoneLayer1);
    Layer* done = FindGroupLayer(group, ChapterLayers::kWelldoneLayer2);
    if (well && done) {
        // The list takes ownership of both animations. The second word starts one frame to the
        // right of the first, as in 380 + 128 = 508.
        animations.Add(std::make_unique<SpriteAnimation>(place.wellX, place.y, true,
                                                         kWelldoneTicksPerFrame, place.frameSize, 0, well),
                       false);
        animations.Add(std::make_unique<SpriteAnimation>(place.doneX, place.y, true,
                                                         kWelldoneTicksPerFrame, place.frameSize, 0, done),
                       false);
    }
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        ReleaseSound(sounds, sound);
        const int32_t id = sounds->LoadSound(kWelldoneSound, SoundGroup::Effects);
        *sound = id > 0 ? id : 0;
        sounds->PlaySound(*sound);
    }
}

// Empties the layers only; the animations in the caller's list and the sound id are not touched.
void ClearWelldone(const char* group)
{
    Layer* well = FindGroupLayer(group, ChapterLayers::kWelldoneLayer1);
    Layer* done = FindGroupLayer(group, ChapterLayers::kWelldoneLayer2);
    if (well && done) {
        well->RemoveAllSprites();
        done->RemoveAllSprites();
    }
}
