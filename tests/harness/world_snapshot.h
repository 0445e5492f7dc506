// The chapter's world as plain text facts, to compare the world a player left with the one a
// resumed game rebuilds, and a readable account of where two of them differ.
#pragma once

#include <map>
#include <string>
#include <vector>

class Game;

// key -> value, ordered; keys like "current", "current.back", "view C1L2V1 hotspot 3",
// "item Hammer", "scene PondShed object 4", "puzzle Phone_Puzzle completed", ...
using WorldSnapshot = std::map<std::string, std::string>;

// What the loaded chapter holds now; empty without a game or a chapter. Nothing that only
// animates (alphas, timers, flights), the display, sounds or a movie's frame. Take it when the
// world is at rest: no fade, no item flying to the bar (its arrival may still change views).
WorldSnapshot CaptureWorld(Game* game);

// A difference the saved progress does not restore: keys matching `pattern` ('*' matches any
// run of characters) may differ; `why` says in a few words what is not kept.
struct ExpectedDifference {
    const char* pattern;
    const char* why;
};

// The expected differences of this game.
const std::vector<ExpectedDifference>& ResumeDifferences();

// True when key matches pattern, '*' standing for any run of characters.
bool MatchesPattern(const char* pattern, const std::string& key);

// "" when equal but for the expected ones; else one line per difference:
// "view C1L2V1 hotspot 3: left 'kind 2 active 1 -> C1L2V2' resumed 'kind 2 active 0 -> C1L2V2'"
// (a key only on one side shows the other as missing). Differences an expected one covers are
// not printed.
std::string DiffWorlds(const WorldSnapshot& left, const WorldSnapshot& resumed,
                       const std::vector<ExpectedDifference>& expected = ResumeDifferences());
