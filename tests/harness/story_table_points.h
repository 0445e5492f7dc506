// Where the sample story's tables put what a player clicks in a level: the middle of a
// link's, an item's or an item spot's rectangle on the 1024 x 768 screen. A walk that names
// where it goes keeps working when a box of a table moves.
#pragma once

// The middle of the level's first link or entrance whose table target is `target`; false when
// the table has none.
bool SampleLinkCentre(const char* chapter, const char* level, const char* target, float* x,
                      float* y);
// The middle of the rectangle the item lies in there; false when it lies not there.
bool SamplePlacementCentre(const char* chapter, const char* level, const char* itemId, float* x,
                           float* y);
// The middle of the level's item spot that takes the item; false when it has none.
bool SampleItemSpotCentre(const char* chapter, const char* level, const char* itemId, float* x,
                          float* y);
