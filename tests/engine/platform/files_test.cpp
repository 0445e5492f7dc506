#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

TEST(FileSystem, ResolvesBackslashesAndLetterCase)
{
    fixtures::TempDir dir;
    ASSERT_TRUE(tools::WriteFile(dir / "data/gfx/Common/Dark.jpg", {1, 2, 3}));
    platform::FileSystem fs;
    fs.SetBaseDir(dir.Path());

    std::vector<uint8_t> bytes;
    for (const char* p : {"./data/gfx/Common/Dark.jpg", ".\\data\\gfx\\common\\dark.JPG",
                          "data/GFX/COMMON/DARK.jpg"}) {
        EXPECT_TRUE(fs.ReadWholeFile(p, &bytes)) << p;
        EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << p;
    }
    EXPECT_EQ(fs.Resolve("./DATA/gfx/nothing/here.png"), dir.Path() + "/data/gfx/nothing/here.png");
    EXPECT_FALSE(fs.ReadWholeFile("./data/gfx/Common/Dark.png", &bytes));
}

// Folders spelled two ways side by side, as data copied from two sources can be: a file is
// found in whichever of them holds it.
TEST(FileSystem, FindsAFileInEitherSpellingOfAFolder)
{
    fixtures::TempDir dir;
    ASSERT_TRUE(tools::WriteFile(dir / "data/gfx/Puzzles/Knobs/Knob.png", {1}));
    ASSERT_TRUE(tools::WriteFile(dir / "data/gfx/puzzles/RingPuzzle/Rings.png", {2}));
    platform::FileSystem fs;
    fs.SetBaseDir(dir.Path());

    std::vector<uint8_t> bytes;
    for (const auto& [path, byte] :
         {std::pair{"./data/gfx/Puzzles/RingPuzzle/Rings.png", 2},
          std::pair{"./data/gfx/puzzles/Knobs/Knob.png", 1},
          std::pair{"./data/gfx/PUZZLES/ringpuzzle/rings.PNG", 2}}) {
        ASSERT_TRUE(fs.ReadWholeFile(path, &bytes)) << path;
        EXPECT_EQ(bytes, (std::vector<uint8_t>{static_cast<uint8_t>(byte)})) << path;
    }
    // Nowhere at all: the path as asked, for a file about to be written there.
    EXPECT_EQ(fs.Resolve("./data/gfx/Puzzles/Telescope/Lens.png"),
              dir.Path() + "/data/gfx/Puzzles/Telescope/Lens.png");
}

// A folder the system names may hold a '\' ("/home/CORP\gina"): a path that starts with it
// keeps that part as it stands, and what follows is still read the game's way. The same text
// not at a folder's end, or a folder the system did not name, is the game's own.
TEST(FileSystem, ASystemFoldersNameIsTakenAsItStands)
{
    fixtures::TempDir dir;
    const std::string home = dir / "CORP\\gina";
    ASSERT_TRUE(tools::WriteFile(home + "/Velmora/Players.plf", {1}));
    ASSERT_TRUE(tools::WriteFile(home + "/data/gfx/Dark.jpg", {2}));
    ASSERT_TRUE(tools::WriteFile(dir / "CORP/gina/Velmora/Players.plf", {3}));
    ASSERT_TRUE(tools::WriteFile(dir / "CORP/gina2/Velmora/Players.plf", {4}));
    platform::FileSystem fs;
    fs.SetBaseDir(dir.Path());
    fs.AddSystemFolder(home);
    // Relative, it is ignored: read the game's way from the base folder, a '/' after it too.
    fs.AddSystemFolder("CORP\\gina");

    const struct {
        std::string path;
        std::string resolved;
        int byte;
    } cases[] = {
        {home + "/Velmora/Players.plf", home + "/Velmora/Players.plf", 1},
        {home + "/VELMORA/players.PLF", home + "/Velmora/Players.plf", 1},
        {home + "/data\\gfx\\dark.JPG", home + "/data/gfx/Dark.jpg", 2},
        {home + "//Velmora/Players.plf", home + "/Velmora/Players.plf", 1},
        {dir / "CORP\\gina2\\Velmora\\Players.plf", dir / "CORP/gina2/Velmora/Players.plf", 4},
        {"CORP\\gina/Velmora\\Players.plf", dir / "CORP/gina/Velmora/Players.plf", 3},
        {home, home, -1},
        {home + "/Velmora/New.plf", home + "/Velmora/New.plf", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fs.Resolve(c.path), c.resolved);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(fs.ReadWholeFile(c.path, &bytes), c.byte >= 0);
        if (c.byte >= 0) {
            EXPECT_EQ(bytes, std::vector<uint8_t>{static_cast<uint8_t>(c.byte)});
        }
    }
    const uint8_t saved[] = {5};
    ASSERT_TRUE(fs.WriteFileAtomically(home + "/Velmora/Players.plf", home + "/Velmora/Players_tmp.plf",
                                       saved, sizeof saved));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fs.ReadWholeFile(home + "/Velmora/Players.plf", &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{5});
    // The file where the '\' would have read as a '/' is left alone.
    ASSERT_TRUE(platform::FileSystem().ReadWholeFile(dir / "CORP/gina/Velmora/Players.plf", &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{3});
    // A file system that was not told: the game's reading throughout.
    EXPECT_EQ(platform::FileSystem().Resolve(home + "/Velmora/Players.plf"),
              dir / "CORP/gina/Velmora/Players.plf");
}

TEST(FileSystem, ReadsOnlyRegularFiles)
{
    fixtures::TempDir dir;
    ASSERT_TRUE(tools::WriteFile(dir / "empty.png", {}));
    platform::FileSystem fs;
    std::vector<uint8_t> bytes{9};
    EXPECT_TRUE(fs.ReadWholeFile(dir / "empty.png", &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(fs.ReadWholeFile(dir.Path(), &bytes));
    EXPECT_FALSE(fs.IsRegularFile(dir.Path()));
    EXPECT_TRUE(fs.IsRegularFile(dir / "empty.png"));
}

TEST(FileSystem, AFifoIsNeverWaitedOnToReadOrToSave)
{
    fixtures::TempDir dir;
    const std::string fifo = dir / "data/Pipe.png";
    ASSERT_TRUE(fixtures::MakeFifo(fifo));
    platform::FileSystem fs;
    fs.SetBaseDir(dir.Path());
    bool read = true;
    int fd = 0;
    std::vector<uint8_t> bytes{9};
    EXPECT_TRUE(fixtures::FinishesWithin(std::chrono::seconds(5), [&] {
        read = fs.ReadWholeFile("./DATA/pipe.png", &bytes);
        fd = fs.OpenRegularFile("./data/Pipe.png");
    }, {fifo}));
    EXPECT_FALSE(read);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(fd, -1);
    EXPECT_FALSE(fs.IsRegularFile("./data/Pipe.png"));
    // A character device is no file either.
    EXPECT_FALSE(fs.ReadWholeFile("/dev/zero", &bytes));

    // A FIFO where a save writes its temporary is replaced, not waited on.
    const std::string tmp = dir / "a_tmp.bin";
    ASSERT_TRUE(fixtures::MakeFifo(tmp));
    const uint8_t saved[] = {7, 8};
    bool written = false;
    EXPECT_TRUE(fixtures::FinishesWithin(std::chrono::seconds(5), [&] {
        written = fs.WriteFileAtomically(dir / "a.bin", tmp, saved, sizeof saved);
    }, {tmp}));
    EXPECT_TRUE(written);
    ASSERT_TRUE(fs.ReadWholeFile(dir / "a.bin", &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 8}));
}

TEST(FileSystem, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    fixtures::TempDir dir;
    platform::FileSystem fs;
    const std::string final = dir / "a.bin";
    const std::string tmp = dir / "a_tmp.bin";
    const uint8_t first[] = {1, 2};
    const uint8_t second[] = {3, 4, 5};
    ASSERT_TRUE(fs.WriteFileAtomically(final, tmp, first, sizeof first));
    ASSERT_TRUE(fs.WriteFileAtomically(final, tmp, second, sizeof second));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fs.ReadWholeFile(final, &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_FALSE(fs.IsRegularFile(tmp));
    // A folder that does not exist: the save fails and says so.
    EXPECT_FALSE(fs.WriteFileAtomically(dir / "no/a.bin", dir / "no/a_tmp.bin", first, 2));
}

namespace {

// Fails one step of a save; with a reason it leaves that in errno, as the system does. The
// close of the temporary may fail as well, for a reason of its own.
class FailingStep : public platform::FileSystem {
public:
    const char* step = "";
    int reason = 0;
    int closeReason = 0;

    bool Close(int fd) override
    {
        const bool closed = FileSystem::Close(fd);
        if (closeReason != 0) {
            errno = closeReason;
            return false;
        }
        return closed;
    }

    bool Write(int fd, const void* data, size_t size) override
    {
        return Fails("write") ? false : FileSystem::Write(fd, data, size);
    }
    bool Sync(int fd) override { return !Fails("sync") && FileSystem::Sync(fd); }
    bool Rename(const std::string& from, const std::string& to) override
    {
        return !Fails("rename") && FileSystem::Rename(from, to);
    }

private:
    bool Fails(const char* name)
    {
        if (std::string(name) != step) {
            return false;
        }
        errno = reason;
        return true;
    }
};

}  // namespace

// The reason of the step that failed first comes back with the failure (a full disk, not the
// close that failed after it), and the old file stays.
TEST(FileSystem, AFailedSaveGivesTheSystemsReasonAndKeepsTheOldFile)
{
    fixtures::TempDir dir;
    const std::string final = dir / "a.bin";
    const std::string tmp = dir / "a_tmp.bin";
    const uint8_t old[] = {1, 2};
    const uint8_t next[] = {3, 4, 5};
    ASSERT_TRUE(platform::FileSystem().WriteFileAtomically(final, tmp, old, sizeof old));

    const struct {
        const char* step;
        int reason;
        int closeReason;
        int reported;
    } cases[] = {
        {"write", ENOSPC, 0, ENOSPC},
        {"sync", EIO, 0, EIO},
        {"rename", EROFS, 0, EROFS},
        {"write", ENOSPC, EIO, ENOSPC},
        {"sync", EDQUOT, EIO, EDQUOT},
        {"", 0, EIO, EIO},
        // A step that fails without a reason is an input/output error.
        {"write", 0, 0, EIO},
        {"write", 0, ENOSPC, EIO},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.reason) + ", close " +
                     std::to_string(c.closeReason));
        FailingStep fs;
        fs.step = c.step;
        fs.reason = c.reason;
        fs.closeReason = c.closeReason;
        int error = -1;
        const bool saved = fs.WriteFileAtomically(final, tmp, next, sizeof next, &error);
        EXPECT_EQ(saved, c.reported == 0);
        EXPECT_EQ(error, c.reported);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(fs.ReadWholeFile(final, &bytes));
        EXPECT_EQ(bytes, saved ? std::vector<uint8_t>(next, next + 3) : std::vector<uint8_t>(old, old + 2));
        EXPECT_FALSE(fs.IsRegularFile(tmp));
        if (saved) {
            ASSERT_TRUE(fs.WriteFileAtomically(final, tmp, old, sizeof old));
        }
    }

    // The folder missing: the open of the temporary fails, for that reason.
    int error = 0;
    EXPECT_FALSE(platform::FileSystem().WriteFileAtomically(dir / "no/a.bin", dir / "no/a_tmp.bin",
                                                            old, sizeof old, &error));
    EXPECT_EQ(error, ENOENT);
}

// With no file at the final name the reader takes the temporary file: that may be the only
// copy of the data, and no step of a save that fails takes it away (a folder at the final name
// fails the rename on a real disk). A save that succeeds puts the new data at the final name
// and only then removes the temporary file. The caller may know better: a temporary file that
// is the reader's copy beside a final file that is not whole is kept the same way, and one
// that is not the save's to touch stays even after it.
TEST(FileSystem, ASaveNeverRemovesATemporaryFileThatIsTheOnlyCopy)
{
    using Temporary = platform::FileSystem::Temporary;
    const std::vector<uint8_t> old = {1, 2};
    const std::vector<uint8_t> cutFinal = {1};
    const uint8_t next[] = {3, 4, 5};
    const struct {
        const char* step;
        int reason;
        int closeReason;
    } cases[] = {
        {"write", ENOSPC, 0},
        {"sync", EIO, 0},
        {"", 0, EIO},
        {"rename", EROFS, 0},
        {"", 0, 0},
    };
    enum class AtFinal { Nothing, Folder, CutFile };
    const struct {
        const char* what;
        AtFinal atFinal;
        Temporary temporary;
        bool tmpStays;  // after a save that succeeds
    } kinds[] = {
        {"nothing at the final name", AtFinal::Nothing, Temporary::Leftover, false},
        {"a folder at the final name", AtFinal::Folder, Temporary::Leftover, false},
        {"a cut final file, the temporary the reader's copy", AtFinal::CutFile, Temporary::ReadersCopy, false},
        {"a cut final file, the temporary kept", AtFinal::CutFile, Temporary::Kept, true},
        {"nothing at the final name, the temporary kept", AtFinal::Nothing, Temporary::Kept, true},
    };
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.reason) + ", close " +
                         std::to_string(c.closeReason) + ", " + kind.what);
            fixtures::TempDir dir;
            const std::string final = dir / "a.bin";
            const std::string tmp = dir / "a_tmp.bin";
            ASSERT_TRUE(tools::WriteFile(tmp, old));
            const bool folderAtFinal = kind.atFinal == AtFinal::Folder;
            if (folderAtFinal) {
                ASSERT_TRUE(tools::WriteFile(final + "/inside", {9}));
            } else if (kind.atFinal == AtFinal::CutFile) {
                ASSERT_TRUE(tools::WriteFile(final, cutFinal));
            }
            FailingStep fs;
            fs.step = c.step;
            fs.reason = c.reason;
            fs.closeReason = c.closeReason;
            int error = 0;
            const bool saved = fs.WriteFileAtomically(final, tmp, next, sizeof next, &error, kind.temporary);
            const bool fails = folderAtFinal || c.step[0] != '\0' || c.closeReason != 0;
            EXPECT_EQ(saved, !fails);
            if (folderAtFinal && c.step[0] == '\0' && c.closeReason == 0) {
                EXPECT_EQ(error, EISDIR);
            }
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(fs.ReadWholeFile(saved ? final : tmp, &bytes));
            EXPECT_EQ(bytes, saved ? std::vector<uint8_t>(next, next + 3) : old);
            if (!saved && kind.atFinal == AtFinal::CutFile) {
                ASSERT_TRUE(fs.ReadWholeFile(final, &bytes));
                EXPECT_EQ(bytes, cutFinal);
            }
            if (saved && kind.tmpStays) {
                ASSERT_TRUE(fs.ReadWholeFile(tmp, &bytes));
                EXPECT_EQ(bytes, old);
            }
            // No scratch file is left behind, and a whole new file replaces the temporary one.
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
                left.push_back(entry.path().filename().string());
            }
            std::sort(left.begin(), left.end());
            const bool finalStands = saved || kind.atFinal != AtFinal::Nothing;
            const bool tmpStands = !saved || kind.tmpStays;
            std::vector<std::string> expected;
            if (finalStands) {
                expected.push_back("a.bin");
            }
            if (tmpStands) {
                expected.push_back("a_tmp.bin");
            }
            EXPECT_EQ(left, expected);
        }
    }
}
