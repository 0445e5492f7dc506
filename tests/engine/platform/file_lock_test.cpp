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
    {"a lock file", &platform::FileLock::TakeLockFile, "tree.lock"},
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
    EXPECT_FALSE(lock.TakeLockFile(dir / "missing/tree.lock", false, &error));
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

// On a file system where every exclusive lock, a folder's included, needs a descriptor open
// for writing, a lock file is still locked; a folder, which can only be opened read-only, cannot
// be.
TEST(FileLock, ALockFileIsLockedWhereEveryLockNeedsADescriptorOpenForWriting)
{
    fixtures::TempDir dir;
    fixtures::RefusingLocks locks;
    locks.lockNeedsWriting = true;
    platform::FileLock file;
    int error = 0;
    EXPECT_TRUE(file.TakeLockFile(dir / "tree.lock", false, &error));
    EXPECT_EQ(error, 0);
    platform::FileLock folder;
    EXPECT_FALSE(folder.TakeFolder(dir.Path(), false, &error));
    EXPECT_EQ(error, EBADF);
}

// A lock file's name holding a link is not followed: nothing is made or locked at its target,
// outside the folder, whether the target is missing or there.
TEST(FileLock, ALockFileLinkIsNotFollowed)
{
    fixtures::TempDir dir;
    fs::create_directory(dir / "Profiles");
    fs::create_directory(dir / "elsewhere");
    std::ofstream(dir / "elsewhere/there.lock") << "someone's file";
    for (const char* target : {"elsewhere/missing.lock", "elsewhere/there.lock"}) {
        SCOPED_TRACE(target);
        const std::string link = dir / "Profiles/players.lock";
        fs::remove(link);
        fs::create_symlink(dir / target, link);
        for (Take take : {&platform::FileLock::TakeLockFile, &platform::FileLock::TakeLockFileIfThere}) {
            platform::FileLock lock;
            int error = 0;
            EXPECT_FALSE((lock.*take)(link, false, &error));
            EXPECT_EQ(error, ELOOP);
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_FALSE(fs::exists(dir / "elsewhere/missing.lock"));
    // Its file is not held: another lock on it is free to take.
    platform::FileLock other;
    EXPECT_TRUE(other.TakeLockFileIfThere(dir / "elsewhere/there.lock", false));
}
