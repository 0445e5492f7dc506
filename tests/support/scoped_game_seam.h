// The game's seam as a test fills it in: what stood before stands again when the test ends,
// at its last line or at a failed assertion, so that no stand-in outlives its test.
#pragma once

#include "scenes/game_seam.h"

namespace fixtures {

class ScopedGameSeam {
public:
    ScopedGameSeam() : saved(GetGameSeam()) {}
    ~ScopedGameSeam() { GetGameSeam() = saved; }
    ScopedGameSeam(const ScopedGameSeam&) = delete;
    ScopedGameSeam& operator=(const ScopedGameSeam&) = delete;

    GameSeam& Seam() { return GetGameSeam(); }

    // "Quit to Main Menu" counted instead of taken; the count starts again at 0.
    void CountQuits()
    {
        quits = 0;
        GetGameSeam().returnToMainMenu = [] {
            ++quits;
            return 0;
        };
    }
    static int Quits() { return quits; }

private:
    GameSeam saved;
    static inline int quits = 0;
};

}  // namespace fixtures
