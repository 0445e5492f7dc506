// What the ring lock's pictures hold that their tests measure against.
#pragma once

namespace sample_data {

// The rows of ring i's band, from its top, that a player sees wherever the ring is pushed: the
// fifth ring's lower rows pass under the MENU and SKIP panels.
int RingClearRows(int i);

}  // namespace sample_data
