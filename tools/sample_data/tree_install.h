// Puts a freshly written data tree where the game and the tests read it.
#pragma once

#include <string>

// Moves the folder fresh to target, making the folders above it as needed. A target that
// holds the same files with the same bytes is kept as it is and fresh removed, so that a
// program reading the target meanwhile sees no change at all; a different target is
// exchanged with fresh in one step, so that such a program finds either the whole old tree
// or the whole new one, never none. False when fresh is not a folder or could not be put in
// place; the target is then left as it was.
bool InstallTree(const std::string& fresh, const std::string& target);
