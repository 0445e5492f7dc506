// The condition some puzzles test each time they are entered: while it is closed the game does
// not react and the skip offer is not made, and a banner on the display says why.
#pragma once

#include <cstdint>

#include "puzzles/puzzle_banner.h"

class PuzzleGate {
public:
    // A gate that stays open is never closed again by a later test; its banner still shows
    // on an entry at which the condition fails.
    PuzzleGate(const char* bannerText, bool staysOpen) : text(bannerText), latch(staysOpen) {}
    PuzzleGate(const PuzzleGate&) = delete;
    PuzzleGate& operator=(const PuzzleGate&) = delete;

    // On entering: opens the gate, or shows the banner (once, even if tested again).
    void Test(bool condition);
    // On leaving.
    void RemoveBanner() { banner.Remove(); }
    bool IsOpen() const { return open; }
    // The banner's element id on the display's canvas, 0 when none.
    int32_t GetBanner() const { return banner.GetId(); }

    // The chapter's level of that name has its completed flag set.
    static bool LevelCompleted(const char* levelName);
    // The chapter's item of that id is on its way to the bar or in it.
    static bool ItemTaken(const char* itemId);

private:
    const char* text = "";
    bool latch = false;
    bool open = false;
    PuzzleBanner banner;
};
