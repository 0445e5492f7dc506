// The level manager's chapter music and ambient sounds, its interface sounds and the
// tutorial tips.
#include <cstring>
#include <initializer_list>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "scenes/chapter_layers.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/manager/tutorial_tips.h"

namespace {

// Opacity gained per unit of dt: a tip goes from unseen to solid in about ten units.
constexpr float kTipFadeStep = 0.1f;

// Index 0 is unused so that the numbers index the table directly.
constexpr const char* kCommonSoundFiles[] = {
    nullptr,
    "./data/sfx/Common/WrongClick.ogg",
    "./data/sfx/Common/WrongClick.ogg",
    "./data/sfx/Common/WrongClick.ogg",
    "./data/sfx/Common/Travel.ogg",
    "./data/sfx/Common/Travel.ogg",
    "./data/sfx/Common/Travel.ogg",
    "./data/sfx/Common/Investigate.ogg",
    "./data/sfx/Common/WindowOpen.ogg",
    "./data/sfx/Common/WindowClose.ogg",
    "./data/sfx/Common/ItemCollect.ogg",
    "./data/sfx/Common/ItemWrongDrop.ogg",
    "./data/sfx/Common/ItemPlace.ogg",
};
// Must stay the last index of the table above, as loading and playing both use it as the upper
// bound.
constexpr int kLastCommonSound = 12;
// Numbers from 13 up to this one are accepted by PlayCommonSound but have no sound.
constexpr int kLastCommonNumber = 100;

// The interval is counted in units of dt. The factor stretches the first wait and then every later
// one, so a sound comes ever more rarely.
struct Ambient {
    const char* name;
    float interval;
    float factor;
};

// The ambients are only a view of a list the compiler stores beside the table. That holds because
// the table lives as long as the program; an entry built in a function and kept would dangle.
struct ChapterSounds {
    const char* chapter;
    const char* music;
    std::initializer_list<Ambient> ambients;
};

// Looked up by the exact chapter name. A chapter without an entry loads neither music nor ambient
// sounds, and an empty list, as for AnnaTeddys, means music alone.
const ChapterSounds kChapterSounds[] = {
    {"Garden",
     "./data/sfx/Garden/Garden.ogg",
     {{"Wind", 1200.0f, 2.25f},
      {"ShipCreak", 1800.0f, 1.25f},
      {"Owl", 3500.0f, 1.125f},
      {"GhostWhisper", 4000.0f, 1.5f}}},
    {"LodgeUpper",
     "./data/sfx/Lodge/Lodge.ogg",
     {{"Mystic", 3300.0f, 1.25f},
      {"GhostShip", 4300.0f, 1.5f},
      {"ShipCreak", 3800.0f, 1.25f},
      {"Momma", 2500.0f, 2.0f}}},
    {"LodgeGround",
     "./data/sfx/Lodge/Lodge.ogg",
     {{"Mystic", 3500.0f, 1.25f}, {"DoorOpenClose", 4400.0f, 1.25f}, {"Death", 4000.0f, 1.5f}}},
    {"Church",
     "./data/sfx/Church/Church.ogg",
     {{"Mystic", 3000.0f, 1.5f},
      {"Chimes", 5500.0f, 1.5f},
      {"Footsteps", 3700.0f, 1.25f},
      {"Monks", 3800.0f, 1.5f}}},
    {"Cellar",
     "./data/sfx/Cellar/Cellar.ogg",
     {{"GhostWhisper", 4000.0f, 1.75f},
      {"Owl", 3500.0f, 1.125f},
      {"Footsteps", 3800.0f, 1.25f},
      {"DoorOpenClose", 4500.0f, 1.25f}}},
    {"Huts",
     "./data/sfx/Huts/Huts.ogg",
     {{"Mystic", 4200.0f, 1.25f}, {"Owl", 3500.0f, 1.125f}, {"ShipCreak", 3800.0f, 1.25f}}},
    {"ControlRoom",
     "./data/sfx/ControlRoom/ControlRoom.ogg",
     {{"Mystic", 3000.0f, 1.25f}, {"Owl", 3600.0f, 1.25f}, {"Wind", 1200.0f, 2.25f}}},
    {"AnnaTeddys", "./data/sfx/Cellar/Cellar.ogg", {}},
};

// Compared with the full stored path, so it must match what LoadChapterSounds builds from the
// entry name "Monks".
constexpr const char* kMonks = "./data/sfx/Ambient/Monks.ogg";

// Where the monks' chant would drown the scene.
bool MonksSilentIn(const Level* level)
{
    // Without a level the chant is held back, which also keeps the comparison below from reading a
    // null level.
    if (!level) {
        return true;
    }
    for (const char* name : {"C3L1V1", "C3L2V1", "C3L3V1", "C3L3V2", "C3L3V3", "C3L4V1", "C3L4V2",
                             "ChurchDoor", "DeckOne", "DeckTwo"}) {
        if (std::strcmp(level->name, name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns the number of ambient sounds after adding, so the first one gives 1; 0 means that
// nothing was added, because of a null file, no sound manager, a full list or a failed load.
int LevelManager::AddAmbientSound(const char* file, float interval, float factor)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!file || !sounds || ambientSounds.size() >= kMaxAmbientSounds) {
        return 0;
    }
    const int32_t id = sounds->LoadSound(file, SoundGroup::Music);
    if (id <= 0) {
        return 0;
    }
    auto ambient = std::make_unique<AmbientSound>();
    CopyString(ambient->file, file);
    ambient->sound = id;
    // The factor is already applied once here: Wind, with 1200 and 2.25, first waits 2700.
    ambient->interval = interval * factor;
    ambient->countdown = interval * factor;
    ambient->factor = factor;
    ambientSounds.push_back(std::move(ambient));
    return static_cast<int>(ambientSounds.size());
}

// The list keeps ownership. The pointer survives further additions, since each entry is allocated
// on its own, but not StopChapterSounds, which clears the list.
const LevelManager::AmbientSound* LevelManager::GetAmbientSound(int32_t index) const
{
    if (index < 0 || index >= GetAmbientCount()) {
        return nullptr;
    }
    return ambientSounds[static_cast<size_t>(index)].get();
}

// Relies on chapterName, so LoadChapter must have set it; UpdateLoading calls this on its last
// waiting step, before the first level is built. It only loads: the music starts later, through
// StartChapterMusic.
void LevelManager::LoadChapterSounds()
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!sounds) {
        return;
    }
    for (const ChapterSounds& chapter : kChapterSounds) {
        if (std::strcmp(chapter.chapter, chapterName) != 0) {
            continue;
        }
        chapterMusic = sounds->LoadSound(chapter.music, SoundGroup::Music);
        for (const Ambient& ambient : chapter.ambients) {
            char file[kNameSize] = {};
            FormatString(file, "./data/sfx/Ambient/%s.ogg", ambient.name);
            AddAmbientSound(file, ambient.interval, ambient.factor);
        }
        return;
    }
}

void LevelManager::StartChapterMusic()
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (sounds && chapterMusic > 0) {
        sounds->PlaySoundLooped(chapterMusic);
    }
}

// Runs only while a level is being played, so the countdowns stand still during loading and the
// intro movie.
void LevelManager::UpdateAmbientSounds(float dt)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    for (const auto& ambient : ambientSounds) {
        ambient->countdown -= dt;
        if (ambient->countdown >= 0.0f) {
            continue;
        }
        // A muted chant still has its wait renewed below. Otherwise its countdown would stay below
        // zero and it would sound the moment the player entered another level.
        const bool muted = std::strcmp(ambient->file, kMonks) == 0 && MonksSilentIn(currentLevel);
        if (sounds && !muted) {
            sounds->PlaySound(ambient->sound);
        }
        // The factor counts twice in the new wait, once in the stored interval and once in the
        // countdown. Wind goes from 2700 to an interval of 6075 and a wait of 13668.75; each later
        // wait is 2.25 times the one before.
        ambient->interval *= ambient->factor;
        ambient->countdown = ambient->factor * ambient->interval;
    }
}

// LoadChapter calls this before it checks the new chapter's file, so a refused chapter also ends
// the old one's sounds. The ids are released before the list is cleared, as it holds the only
// record of them.
void LevelManager::StopChapterSounds()
{
    ReleaseSound(GetEngineServices().soundManager, &chapterMusic);
    for (const auto& ambient : ambientSounds) {
        ReleaseSound(GetEngineServices().soundManager, &ambient->sound);
    }
    ambientSounds.clear();
}

void LevelManager::LoadCommonSounds()
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!sounds) {
        return;
    }
    // Starts at 1 because entry 0 of the table is null.
    for (int n = 1; n <= kLastCommonSound; ++n) {
        commonSounds[static_cast<size_t>(n)] = sounds->LoadSound(kCommonSoundFiles[n], SoundGroup::Effects);
    }
}

// Gives the sound of exactly this number, without the rotation PlayCommonSound applies, and 0
// outside the table.
int32_t LevelManager::GetCommonSound(int number) const
{
    return number >= 1 && number <= kLastCommonSound ? commonSounds[static_cast<size_t>(number)]
                                                      : 0;
}

// Returns -1 for a number outside 1 to 100 and 1 for any other, whether or not something was
// heard.
int LevelManager::PlayCommonSound(int number)
{
    if (number < 1 || number > kLastCommonNumber) {
        return -1;
    }
    int entry = number;
    if (number == static_cast<int>(CommonSound::Travel)) {
        // The rotation advances before it is used: starting from 0, successive calls play number +
        // 1, number + 2, number and so on. The two entries after the number must therefore belong
        // to the same kind of sound.
        travelRotation = travelRotation + 1 == 3 ? 0 : travelRotation + 1;
        entry = number + travelRotation;
    } else if (number == static_cast<int>(CommonSound::WrongClick)) {
        wrongClickRotation = wrongClickRotation + 1 == 3 ? 0 : wrongClickRotation + 1;
        entry = number + wrongClickRotation;
    }
    // Numbers past the table are valid and silent.
    SoundManager* sounds = GetEngineServices().soundManager;
    if (sounds && entry <= kLastCommonSound && commonSounds[static_cast<size_t>(entry)] > 0) {
        sounds->PlaySound(commonSounds[static_cast<size_t>(entry)]);
    }
    return 1;
}

// Replaces the tip on the screen. A number outside 1 to kTipCount just takes the tip away. With
// tutorials off nothing changes at all.
void LevelManager::ShowTutorialTip(int tip)
{
    Layer* layer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTutorialLayer);
    if (!layer || !tutorialsOn) {
        return;
    }
    layer->RemoveAllSprites();
    tipSprite = -1;
    tipShowing = false;
    if (tip >= 1 && tip <= kTipCount) {
        const TutorialTip& t = kTutorialTips[static_cast<size_t>(tip - 1)];
        tipSprite = layer->AddSprite(t.x0, t.y0, t.x1, t.y1, t.u0, t.v0, t.u1, t.v1, 0.0f);
        if (tipSprite >= 0) {
            // Starts unseen; UpdateTip brings it up frame by frame.
            layer->SetSpriteAlpha(tipSprite, 0.0f);
            tipAlpha = 0.0f;
            tipShowing = true;
            return;
        }
    }
    // Reached when no tip could be shown or none was asked for. State 2 is kept, and every other
    // state starts over at 0.
    for (int32_t& state : tipStates) {
        if (state != 2) {
            state = 0;
        }
    }
}

void LevelManager::UpdateTip(float dt)
{
    if (!tipShowing || tipAlpha >= 1.0f) {
        return;
    }
    tipAlpha += kTipFadeStep * dt;
    // The cap makes the check at the top end the fade: 0.95 with a dt of 1 gives 1.05, is set to
    // 1, and later frames leave the sprite alone.
    if (tipAlpha > 1.0f) {
        tipAlpha = 1.0f;
    }
    if (Layer* layer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTutorialLayer)) {
        layer->SetSpriteAlpha(tipSprite, tipAlpha);
    }
}

// Tips are numbered from 1; an unknown number reads as state 0, and setting it is ignored.
int LevelManager::GetTutorialTipState(int tip)
{
    return tip >= 1 && tip <= kTipCount ? tipStates[static_cast<size_t>(tip - 1)] : 0;
}

void LevelManager::SetTutorialTipState(int tip, int state)
{
    if (tip >= 1 && tip <= kTipCount) {
        tipStates[static_cast<size_t>(tip - 1)] = state;
    }
}
