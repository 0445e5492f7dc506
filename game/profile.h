// One player's saved state: name, volumes, display mode, place in the story, the progress
// log and the level codes of the chapter's hidden-object scenes, and its profile file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/files.h"
#include "game/level_code.h"
#include "game/progress_event.h"

class Profile {
public:
    static constexpr size_t kNameSize = 12;  // 11 characters and the NUL
    static constexpr size_t kTextSize = 256;
    static constexpr uint32_t kMaxVolume = 100;
    static constexpr size_t kLockBoxCount = 6;

    explicit Profile(const char* playerName);

    const char* GetName() const { return name; }

    void SetVolumes(uint32_t music, uint32_t effects, uint32_t voice);
    void GetVolumes(uint32_t* music, uint32_t* effects, uint32_t* voice) const;

    void SetChapter(const char* chapter);
    const char* GetChapter() const { return chapter; }
    void SetLocation(const char* scene, const char* backSceneName);
    const char* GetLocation() const { return location; }
    const char* GetBackScene() const { return backScene; }
    void SetLastStoryLevel(const char* path);
    const char* GetLastStoryLevel() const { return lastStoryLevel; }

    const uint8_t* GetLockBoxFlags() const { return lockBoxClosed.data(); }
    void SetLockBoxFlag(uint8_t value, uint32_t index);

    void GetLastLevelCode(char (&out)[LevelCode::kCodeSize]) const;
    void SetLastLevelCode(const char* code);
    void ResetLastLevelCode();
    void GetLevelCode(const char* levelName, char (&out)[LevelCode::kCodeSize]) const;
    void SetLevelCode(const char* levelName, const char* code);

    void LogItemFound(const char* itemId);
    void LogItemUsed(const char* itemId, const char* scene);
    void LogSceneCompleted(const char* scene, const char* backSceneName);
    void LogInitialMoviePlayed(const char* levelName);
    void LogPuzzleComplete(const char* levelName);

    void ResetProgress();

    const std::vector<ProgressEvent>& GetProgressLog() const { return progressLog; }
    const std::vector<LevelCode>& GetLevelCodes() const { return levelCodes; }

    // Set only while the progress log is replayed; location changes are ignored meanwhile.
    bool IsReplaying() const { return replaying != 0; }
    void SetReplaying(bool value) { replaying = value ? 1 : 0; }

    // The profile file in memory, and reading one that may be short or damaged.
    std::vector<uint8_t> ToFileBytes() const;
    // Volumes are taken within 0..100, whatever the file holds.
    void ReadFileBytes(const uint8_t* data, size_t size);
    // False when the bytes are not a whole profile file: shorter than its fixed fields, or
    // records that do not fill it exactly.
    static bool IsWholeFile(const uint8_t* data, size_t size);
    // How many of the file's fields the bytes hold whole, records and their counts each one:
    // of two cut copies, the one to go on from.
    static size_t CountWholeFields(const uint8_t* data, size_t size);
    // The player a profile file was written for, into owner: the name leads the file, so a
    // file cut short names its player too. False when the bytes end inside the name.
    static bool ReadFileOwner(const uint8_t* data, size_t size, char (&owner)[kNameSize]);

    // Read and written directly by the Game.
    uint8_t fullscreen = 1;
    uint8_t widescreen = 1;

private:
    char name[kNameSize] = {};
    uint32_t musicVolume = 80;
    uint32_t effectsVolume = 70;
    uint32_t voiceVolume = 90;
    uint8_t replaying = 0;
    char lastStoryLevel[kTextSize] = {};
    std::array<uint8_t, kLockBoxCount> lockBoxClosed = {1, 1, 1, 1, 1, 1};
    char lastLevelCode[LevelCode::kCodeSize] = "000000000000";
    char location[kTextSize] = {};
    char chapter[kTextSize] = {};
    char backScene[kTextSize] = {};
    std::vector<ProgressEvent> progressLog;
    std::vector<LevelCode> levelCodes;
};
