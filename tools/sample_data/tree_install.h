// Puts a freshly written data tree where the game and the tests read it.
#pragma once

#include <functional>
#include <string>

// Swaps two folders in one step; false where the file system cannot.
bool ExchangeFolders(const std::string& a, const std::string& b);
// Moves a folder to a name that is free; false when it could not.
bool RenameFolder(const std::string& from, const std::string& to);

// The steps InstallTree moves folders with; a test puts in steps that fail as a file system
// would, to show what each failure leaves.
struct FolderMoves {
    std::function<bool(const std::string&, const std::string&)> exchange = ExchangeFolders;
    std::function<bool(const std::string&, const std::string&)> rename = RenameFolder;
};

// Moves the folder fresh to target, making the folders above it as needed. A target that
// holds the same files with the same bytes is kept as it is and fresh removed, so that a
// program reading the target meanwhile sees no change at all; a different target is
// exchanged with fresh in one step, so that such a program finds either the whole old tree
// or the whole new one, never none. Where the folders cannot be exchanged, the old tree goes
// to OldTreePlace(target) just before the new one comes. False when fresh is not a folder or
// could not be put in place; the target is then left as it was, or, when even the old tree
// could not be put back, that tree is kept at OldTreePlace(target).
bool InstallTree(const std::string& fresh, const std::string& target,
                 const FolderMoves& moves = FolderMoves{});

// Where an old tree waits while the new one is moved in; beside the target, so that no
// build's clearing of its scratch folder reaches it.
std::string OldTreePlace(const std::string& target);

// Writes a fresh tree with build into the scratch folder <folder>.new and installs its data/
// as <folder>/data. One build at a time: a second waits on the lock <folder>.lock, since two
// sharing the scratch folder would each remove and install what the other is writing.
// Says on standard error what could not be put in place, and where the old tree is kept.
bool UpdateTree(const std::string& folder, bool (*build)(const std::string& outFolder),
                const FolderMoves& moves = FolderMoves{});
