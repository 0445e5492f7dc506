// Makes the level for a scene-file path: a fixed path gives the box game or a puzzle, any
// other path the scene type stored in the file. Classes are looked up by name among the
// constructors registered with the factory, so a class not registered makes no level.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Level;

// Every class gets the chapter name (or null) and the path, and uses what it needs of them.
using LevelConstructor = Level* (*)(const char* chapterNameOrNull, const char* path);

class SceneFactory {
public:
    // The level manager's list holds at most this many levels.
    static constexpr size_t kMaxLevels = 100;

    struct FixedPath {
        const char* path = "";
        const char* className = "";
    };

    // Compared byte for byte, letter case and slashes included, in this order.
    static constexpr std::array<FixedPath, 17> kFixedPaths{{
        {"./data/levels/BoxesAndKeys01.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys02.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys03.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys04.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys05.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys06.lvl", "LevelBoxAndKeys"},
        {"./data/levels/LodgeGround/LowerLoungeDoor.lvl", "LowerLoungeDoor"},
        {"./data/levels/Cryptogram.lvl", "Cryptogram"},
        {"./data/levels/Scepter.lvl", "BlockSlider"},
        {"./data/levels/Garden/Phone_Puzzle.lvl", "Phone_Puzzle"},
        {"./data/levels/LodgeUpper/RingPuzzle.lvl", "RingPuzzle"},
        {"./data/levels/LodgeUpper/AnnaBox.lvl", "AnnaBox"},
        {"./data/levels/Cellar/Knobs.lvl", "Knobs"},
        {"./data/levels/Cellar/FlashingLights.lvl", "FlashingLights"},
        {"./data/levels/Church/ChurchPuzzle.lvl", "ChurchPuzzle"},
        {"./data/levels/ControlRoom/Telescope.lvl", "Telescope"},
        {"./data/levels/ControlRoom/CaptainSafe.lvl", "CaptainSafe"},
    }};

    // The scene classes by the type word of their files, 1 to 4.
    static constexpr std::array<const char*, 4> kTypeClasses{
        "LevelCollect", "LevelPlace", "LevelMatch", "LevelAdventure"};

    // Every name a constructor can be registered under.
    static constexpr std::array<const char*, 16> kClassNames{
        "LevelCollect", "LevelPlace", "LevelMatch", "LevelAdventure", "LevelBoxAndKeys",
        "LowerLoungeDoor", "Cryptogram", "BlockSlider", "Phone_Puzzle", "RingPuzzle",
        "AnnaBox", "Knobs", "FlashingLights", "ChurchPuzzle", "Telescope", "CaptainSafe"};

    // False for a name not in kClassNames. Null unregisters; a second call replaces the first.
    bool Register(std::string_view className, LevelConstructor constructor);
    LevelConstructor Find(std::string_view className) const;

    // The class of a fixed path, or null.
    static const char* FixedPathClass(std::string_view path);
    // The class of a type word, or null for any word but 1 to 4.
    static const char* TypeClass(int type);
    // The second 32-bit word of the file; 0 when the file cannot be read or is shorter than
    // two words.
    static int ReadTypeWord(std::string_view path);

    // The level name a scene file holds, read before its level is made: two levels of one
    // name would share their layers. Empty when the file is short or the path is a puzzle's.
    static std::string PeekLevelName(std::string_view path);

    // Constructs the level the path calls for and gives it its type (5 for a fixed path, else
    // the type word). Null when the path makes no level or its class is not registered.
    Level* Construct(const char* chapterNameOrNull, const char* path) const;

    // Constructs, calls OnLeave once (the level is not shown until it is entered) and appends
    // it to the manager's list, which owns it from then on. Null, with the list unchanged,
    // when no level is made or the list is full.
    Level* CreateLevel(const char* chapterNameOrNull, const char* path,
                       std::vector<Level*>& levels) const;

private:
    std::array<LevelConstructor, kClassNames.size()> constructors{};
};
