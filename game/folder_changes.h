// Every change this game makes in the players' folder: a file written whole, a file moved
// aside, a file removed. Each goes on only from what this game last read or left at the path,
// looks again after a step that failed, and keeps one record a path of what stands there, so a
// file another game (or anyone) wrote, removed or put back since stays as it is, whatever locks
// either game holds and on any file system.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/files.h"

class FolderChanges {
public:
    // What stood at a path when it was looked at.
    struct Seen {
        enum class Kind { Missing, NotAFile, Unreadable, File };
        Kind kind = Kind::Missing;
        // A File's bytes.
        std::vector<uint8_t> bytes;
        // Why an Unreadable one could not be read.
        std::string why;

        static Seen File(std::vector<uint8_t> fileBytes);
        // Two unreadable files cannot be told apart: a list found so goes aside as it is, and no
        // game writes over a player's.
        bool operator==(const Seen& other) const { return kind == other.kind && bytes == other.bytes; }
        bool operator!=(const Seen& other) const { return !(*this == other); }
    };

    enum class Outcome {
        // Done, also where a step reported a failure but what stands afterwards is the change
        // (a rename on NFS whose reply was lost).
        Done,
        // Nothing was done: what stands is not what this game left there.
        Refused,
        // Nothing was done: another game holds the folder (the caller's own refusal).
        Held,
        // A step failed and what this game left there still stands, or nothing of its own.
        Failed,
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        // Refused: what was seen instead; Failed: the system's reason.
        std::string why;
        // Refused: where it was seen.
        std::string at;
        // Failed: the system's reason as an errno value.
        int error = 0;
        // Refused: what stands could not be read, so whether it was changed is not known.
        bool unread = false;
        bool IsDone() const { return outcome == Outcome::Done; }
    };

    // What stands at path now, read through the file system's seam, its name matched as the
    // saves match it.
    static Seen Look(const std::string& path);

    // The game goes on from what it read at path.
    void Remember(const std::string& path, Seen seen);
    // What this game last read or left at path: nothing for a path it never looked at.
    const Seen& Recorded(const std::string& path) const;
    bool IsRecorded(const std::string& path) const { return left.count(path) != 0; }

    // Writes bytes whole at path through scratch, when what stands there is what this game
    // left: nothing for a path it never looked at, and with goneIsFree nothing at all (a file
    // no game ever removes).
    Result Write(const std::string& path, const std::string& scratch, const std::vector<uint8_t>& bytes,
                 platform::FileSystem::Temporary temporary, bool goneIsFree);
    // Moves the file at from to the free name to, when from holds what this game left there;
    // an unreadable file may go as it was found. A move that lands though it reports a failure
    // is done.
    Result Move(const std::string& from, const std::string& to);
    // Removes the file at path, when it holds what this game left there.
    Result Remove(const std::string& path);

private:
    // Whether what stands at path now may be written over.
    bool MayWriteOver(const std::string& path, const Seen& now, bool goneIsFree) const;
    // Refused, at path, for what was seen there instead of what was left.
    static Result Refusal(const std::string& path, const Seen& now, const Seen& before);

    std::map<std::string, Seen> left;
};
