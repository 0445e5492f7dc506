#include "engine/platform/file_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/fifo.h"
#include "tests/support/refusing_locks.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Take = bool (platform::FileLock::*)(const std::string&, bool, int*);

struct LockKind {
    const char* name;
    Take take;
    const char* path;  // under the test's folder; empty: the folder itself
};

const LockKind kKinds[] = {
    {"a lock file", &platform::FileLock::TakeFile, "tree.lock"},
    {"a folder", &platform::FileLock::TakeFolder, ""},
};

}  // namespace

// Two locks on one file or folder exclude each other even in one process (each is its own open
// file), the second taken without waiting says it is held, and one that waits gets the lock as
// soon as the holder lets it go. A missing lock file is made.
TEST(FileLock, OneHolderAtATimeEvenWithinOneProcess)
{
    fixtures::TempDir dir;
    for (const LockKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = *kind.path ? dir / kind.path : dir.Path();
        platform::FileLock first;
        platform::FileLock second;
        int error = -1;
        ASSERT_TRUE((first.*kind.take)(path, false, &error));
        EXPECT_EQ(error, 0);
        EXPECT_FALSE((second.*kind.take)(path, false, &error));
        EXPECT_EQ(error, EWOULDBLOCK);
        EXPECT_FALSE(second.IsHeld());

        std::atomic<bool> taken{false};
        std::thread waiter([&] { taken = (second.*kind.take)(path, true, nullptr); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(taken);
        first.Release();
        waiter.join();
        EXPECT_TRUE(taken);
        EXPECT_FALSE((first.*kind.take)(path, false, &error));
        EXPECT_EQ(error, EWOULDBLOCK);
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "tree.lock"));

    // Nothing to lock where the folder is missing, and the reason says so.
    platform::FileLock lock;
    int error = 0;
    EXPECT_FALSE(lock.TakeFile(dir / "missing/tree.lock", false, &error));
    EXPECT_EQ(error, ENOENT);
}

// A folder's lock makes nothing and locks nothing but a folder: where the folder is missing,
// a link to a missing folder, a file or a FIFO, it is refused and what stood there stands as
// it was (no empty file made at the link's target); the FIFO is not waited on.
TEST(FileLock, AFolderLockMakesNothingWhereNoFolderStands)
{
    fixtures::TempDir dir;
    const std::string target = dir / "gone";
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link").c_str()), 0);
    std::ofstream(dir / "file") << "a player's bytes";
    ASSERT_TRUE(fixtures::MakeFifo(dir / "fifo"));
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing", ENOENT},
        {"link", ENOENT},
        {"file", ENOTDIR},
        {"fifo", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FileLock lock;
        int error = 0;
        bool taken = true;
        ASSERT_TRUE(fixtures::FinishesWithin(
            std::chrono::seconds(5), [&] { taken = lock.TakeFolder(dir / c.name, false, &error); },
            {dir / "fifo"}));
        EXPECT_FALSE(taken);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    std::ifstream in(dir / "file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a player's bytes");
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
}

// Where an exclusive lock needs a file open for writing (NFS, CIFS), a lock file is still
// locked; a folder, which can only be opened read-only, cannot be.
TEST(FileLock, ALockFileIsLockedWhereALockNeedsAFileOpenForWriting)
{
    fixtures::TempDir dir;
    fixtures::RefusingLocks locks;
    locks.lockNeedsWriting = true;
    platform::FileLock file;
    int error = 0;
    EXPECT_TRUE(file.TakeFile(dir / "tree.lock", false, &error));
    EXPECT_EQ(error, 0);
    platform::FileLock folder;
    EXPECT_FALSE(folder.TakeFolder(dir.Path(), false, &error));
    EXPECT_EQ(error, EBADF);
}

// A lock holds what its path named when it was taken: once a folder or a file is moved away and
// a copy made in its place, the path no longer names what is locked; the place moved to does.
TEST(FileLock, TellsWhetherThePathStillNamesWhatIsLocked)
{
    fixtures::TempDir dir;
    fs::create_directory(dir / "Profiles");
    for (const LockKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = dir / (*kind.path ? std::string("Profiles/") + kind.path : "Profiles");
        platform::FileLock lock;
        ASSERT_TRUE((lock.*kind.take)(path, false, nullptr));
        EXPECT_TRUE(lock.IsAt(path));
        fs::rename(dir / "Profiles", dir / "Profiles.old");
        fs::copy(dir / "Profiles.old", dir / "Profiles", fs::copy_options::recursive);
        EXPECT_FALSE(lock.IsAt(path));
        const std::string moved = dir / (*kind.path ? std::string("Profiles.old/") + kind.path : "Profiles.old");
        EXPECT_TRUE(lock.IsAt(moved));
        fs::remove_all(dir / "Profiles");
        EXPECT_FALSE(lock.IsAt(path));
        fs::rename(dir / "Profiles.old", dir / "Profiles");
        lock.Release();
        EXPECT_FALSE(lock.IsAt(path));
    }
}
