// A player's saved progress as the game's next start would read it: the list's current player
// through a profile manager of its own, with its checks of whose a file is and whether it is
// whole. While the game under test holds the folder this reader writes nothing there (and says
// so on standard error), as a second game would not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/profile.h"
#include "game/profile_manager.h"

namespace fixtures {

// False when the folder found is not that one, or its current player is not the player's or
// is not read from a file that is theirs.
inline bool ReadSavedProgress(const std::string& folder, const char* player, Profile* out)
{
    ProfileManager reader;
    const bool found = reader.Init();
    EXPECT_EQ(reader.GetFolder(), folder);
    const Profile* read = reader.GetCurrentProfile();
    if (!found || reader.GetFolder() != folder || !read || std::string(read->GetName()) != player ||
        reader.IsCurrentUnsaved()) {
        return false;
    }
    const std::vector<uint8_t> bytes = read->ToFileBytes();
    out->ReadFileBytes(bytes.data(), bytes.size());
    return true;
}

}  // namespace fixtures
