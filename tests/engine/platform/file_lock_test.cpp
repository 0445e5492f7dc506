#include "engine/platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/temp_dir.h"

// Two locks on one file or folder exclude each other even in one process (each is its own open
// file), the second taken without waiting says it is held, and one that waits gets the lock as
// soon as the holder lets it go. A folder is locked as it is; a missing file is made.
TEST(FileLock, OneHolderAtATimeEvenWithinOneProcess)
{
    fixtures::TempDir dir;
    for (const std::string& path : {dir / "tree.lock", dir.Path()}) {
        SCOPED_TRACE(path);
        platform::FileLock first;
        platform::FileLock second;
        int error = -1;
        ASSERT_TRUE(first.Take(path, false, &error));
        EXPECT_EQ(error, 0);
        EXPECT_FALSE(second.Take(path, false, &error));
        EXPECT_EQ(error, EWOULDBLOCK);
        EXPECT_FALSE(second.IsHeld());

        std::atomic<bool> taken{false};
        std::thread waiter([&] { taken = second.Take(path, true); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(taken);
        first.Release();
        waiter.join();
        EXPECT_TRUE(taken);
        EXPECT_FALSE(first.Take(path, false, &error));
        EXPECT_EQ(error, EWOULDBLOCK);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "tree.lock"));

    // Nothing to lock where the folder is missing, and the reason says so.
    platform::FileLock lock;
    int error = 0;
    EXPECT_FALSE(lock.Take(dir / "missing/tree.lock", false, &error));
    EXPECT_EQ(error, ENOENT);
}
