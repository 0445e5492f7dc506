// What the scenes and puzzles reach of the game that runs them, beyond the engine's services:
// the software cursor, the chapter that runs, the current player's profile, saving, the
// replay of a saved progress log and the way back to the menu. The Game fills it in at start-up and
// clears it at shutdown; an operation whose part is missing does nothing or gives null.
#pragma once

class ChapterHost;
class LevelManager;
class Profile;

struct GameSeam {
    ChapterHost* (*chapter)() = nullptr;
    void (*setCursorState)(const char* keyword) = nullptr;
    const char* (*getCursorState)() = nullptr;
    void (*setCursorRotation)(float radians) = nullptr;
    Profile* (*currentProfile)() = nullptr;
    bool (*saveProgress)() = nullptr;
    int (*returnToMainMenu)() = nullptr;
    void (*applySavedProgress)(Profile* profile, LevelManager* manager) = nullptr;

    ChapterHost* GetChapter() const { return chapter ? chapter() : nullptr; }
    void SetCursorState(const char* keyword) const
    {
        if (setCursorState) {
            setCursorState(keyword);
        }
    }
    // "" when no game runs.
    const char* GetCursorState() const { return getCursorState ? getCursorState() : ""; }
    void SetCursorRotation(float radians) const
    {
        if (setCursorRotation) {
            setCursorRotation(radians);
        }
    }
    Profile* GetCurrentProfile() const { return currentProfile ? currentProfile() : nullptr; }
    bool SaveProgress() const { return saveProgress && saveProgress(); }
    int ReturnToMainMenu() const { return returnToMainMenu ? returnToMainMenu() : -1; }
    // Redoes what the profile's log says was done in the chapter just built; the replay knows
    // the puzzles, which the scenes do not.
    void ApplySavedProgress(Profile* profile, LevelManager* manager) const
    {
        if (applySavedProgress) {
            applySavedProgress(profile, manager);
        }
    }
};

// The one in use; empty until the Game fills it in.
GameSeam& GetGameSeam();
