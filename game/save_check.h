// What this game last read or wrote at each file it saves, kept in memory: a save goes over
// nothing but what this game itself left there. A file another game (or anyone) wrote, removed
// or put back since stands as it is, whatever locks either game holds and on any file system.
#pragma once

#include <map>
#include <string>
#include <vector>

class SaveCheck {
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
        bool operator==(const Seen& other) const;
    };

    // What stands at path now, read through the file system's seam, its name matched as the
    // saves match it.
    static Seen Look(const std::string& path);

    // The game goes on from what it read at path: that is what a save may go over.
    void Remember(const std::string& path, Seen seen);
    // A write of bytes to path was tried. Written, they stand there; not written, either they
    // or what stood before may, depending on the step that failed.
    void Wrote(const std::string& path, const std::vector<uint8_t>& bytes, bool written);
    // Whether what stands at path now is what this game left there (nothing, for a path it
    // never read). False with what was seen instead. With goneIsFree, nothing there at all
    // passes too: for a file no game ever removes, a write there loses nothing.
    bool IsAsLeft(const std::string& path, bool goneIsFree, std::string* why) const;

private:
    std::map<std::string, std::vector<Seen>> left;
};
