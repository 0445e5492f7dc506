/*
 * Holds the one seam, built empty on the first call.
 */
#include "scenes/game_seam.h"

GameSeam& GetGameSeam()
{
    static GameSeam seam;
    return seam;
}
