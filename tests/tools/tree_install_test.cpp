#include "tools/sample_data/tree_install.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/refusing_locks.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

void WriteTree(const std::string& root, const Files& files)
{
    for (const auto& [rel, text] : files) {
        const fs::path path = fs::path(root) / rel;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
}

Files ReadTree(const std::string& root)
{
    Files files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_directory()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

ino_t Inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

const Files kTree = {{"gfx/MainMenu/UI.png", "buttons"},
                     {"gfx/MainMenu/Font.png", "letters"},
                     {"Chapters/Cellar.chp", "chapter"}};

Files With(Files files, const std::string& rel, const std::optional<std::string>& text)
{
    if (text) {
        files[rel] = *text;
    } else {
        files.erase(rel);
    }
    return files;
}

struct InstallCase {
    const char* name;
    std::optional<Files> before;  // none: no tree there yet
    Files fresh;
    // The tree there is the very one of before, not a copy: a reader never saw it change.
    bool untouched;
};

TEST(InstallTree, LeavesAnUnchangedTreeAloneAndPutsAnyOtherInPlaceWhole)
{
    const InstallCase cases[] = {
        {"the same files with the same bytes", kTree, kTree, true},
        {"a file with other bytes", kTree, With(kTree, "gfx/MainMenu/UI.png", "new buttons"),
         false},
        {"a file more", kTree, With(kTree, "gfx/MainMenu/Boat.png", "boat"), false},
        {"a file fewer", kTree, With(kTree, "Chapters/Cellar.chp", std::nullopt), false},
        {"an empty file where there was text", kTree, With(kTree, "Chapters/Cellar.chp", ""),
         false},
        {"no tree there yet", std::nullopt, kTree, false},
    };
    // Each case on a file system that exchanges two folders in one step, where a reader never
    // finds the tree missing, and on one that cannot, where the old tree goes just before the
    // new one comes.
    for (const bool exchanges : {true, false}) {
        for (const InstallCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (exchanges ? ", exchanging" : ", by two renames"));
            fixtures::TempDir dir;
            const std::string target = dir / "sample/data";
            const std::string fresh = dir / "sample.new/data";
            if (c.before) {
                WriteTree(target, *c.before);
            }
            WriteTree(fresh, c.fresh);
            const ino_t folderBefore = Inode(target);
            const ino_t fileBefore = Inode(target + "/gfx/MainMenu/UI.png");
            // A reader looking after each step.
            bool targetWentMissing = false;
            FolderMoves moves;
            moves.exchange = [&](const std::string& a, const std::string& b) {
                const bool done = exchanges && ExchangeFolders(a, b);
                targetWentMissing |= !fs::exists(target);
                return done;
            };
            moves.rename = [&](const std::string& from, const std::string& to) {
                const bool done = RenameFolder(from, to);
                targetWentMissing |= !fs::exists(target);
                return done;
            };

            ASSERT_TRUE(InstallTree(fresh, target, moves));
            EXPECT_EQ(ReadTree(target), c.fresh);
            if (exchanges) {
                EXPECT_FALSE(targetWentMissing);
            }
            EXPECT_FALSE(fs::exists(fresh));
            // Nothing of the old tree is left beside the new one.
            EXPECT_EQ(ReadTree(dir.Path()).size(), c.fresh.size());
            if (c.untouched) {
                EXPECT_EQ(Inode(target), folderBefore);
                EXPECT_EQ(Inode(target + "/gfx/MainMenu/UI.png"), fileBefore);
            } else if (c.before) {
                EXPECT_NE(Inode(target), folderBefore);
            }
        }
    }
}

TEST(InstallTree, WithoutAFreshTreeKeepsTheOldOne)
{
    fixtures::TempDir dir;
    const std::string target = dir / "sample/data";
    WriteTree(target, kTree);
    std::ofstream(dir / "a-file") << "not a folder";

    for (const std::string& fresh : {dir / "missing", dir / "a-file"}) {
        SCOPED_TRACE(fresh);
        EXPECT_FALSE(InstallTree(fresh, target));
        EXPECT_EQ(ReadTree(target), kTree);
    }
}

TEST(InstallTree, ExchangeFoldersSwapsTwoFoldersThatBothStand)
{
    fixtures::TempDir dir;
    WriteTree(dir / "a", {{"one", "1"}});
    WriteTree(dir / "b", {{"two", "2"}});

    ASSERT_TRUE(ExchangeFolders(dir / "a", dir / "b"));
    EXPECT_EQ(ReadTree(dir / "a"), (Files{{"two", "2"}}));
    EXPECT_EQ(ReadTree(dir / "b"), (Files{{"one", "1"}}));
}

// A stand-in for the sample builder: a tree of many files written one by one, slowly enough
// for a second build to start in the middle; false when a file could not be written.
constexpr int kSlowTreeFiles = 40;

bool BuildSlowTree(const std::string& outFolder)
{
    for (int i = 0; i < kSlowTreeFiles; ++i) {
        const fs::path path = fs::path(outFolder) / "data" / ("file" + std::to_string(i));
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out << "bytes of " << i;
        if (!out.flush()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool FailToBuild(const std::string& outFolder)
{
    WriteTree(outFolder + "/data", {{"half", "of a tree"}});
    return false;
}

Files SlowTree()
{
    Files files;
    for (int i = 0; i < kSlowTreeFiles; ++i) {
        files["file" + std::to_string(i)] = "bytes of " + std::to_string(i);
    }
    return files;
}

TEST(UpdateTree, TwoBuildsAtOnceBothSucceedAndLeaveTheWholeTree)
{
    fixtures::TempDir dir;
    const std::string folder = dir / "sample";
    WriteTree(folder + "/data", kTree);

    std::atomic<bool> first{false};
    std::atomic<bool> second{false};
    std::thread other([&] { first = UpdateTree(folder, BuildSlowTree); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    second = UpdateTree(folder, BuildSlowTree);
    other.join();

    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(ReadTree(folder + "/data"), SlowTree());
    EXPECT_FALSE(fs::exists(folder + ".new"));
}

const Files kNewButtons = With(kTree, "gfx/MainMenu/UI.png", "new buttons");

bool BuildNewButtons(const std::string& outFolder)
{
    WriteTree(outFolder + "/data", kNewButtons);
    return true;
}

// A build that finds the lock held by another waits for it, and says in one line what it waits
// for; once the lock is free it goes on and installs its tree. A build that finds the lock free
// says nothing.
TEST(UpdateTree, ABuildWaitingForTheLockSaysWhatItWaitsFor)
{
    fixtures::TempDir dir;
    const std::string folder = dir / "sample";
    const std::string lockPath = folder + ".lock";
    // Another build: two opens of the lock file exclude each other within one process too.
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    testing::internal::CaptureStderr();
    std::atomic<bool> done{false};
    bool built = false;
    std::thread waiting([&] {
        built = UpdateTree(folder, BuildNewButtons);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done);
    ::close(other);
    waiting.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora_sample_data: waiting for " + lockPath +
                  ", held by another build of the sample tree\n");
    EXPECT_TRUE(built);
    EXPECT_EQ(ReadTree(folder + "/data"), kNewButtons);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(UpdateTree(folder, BuildSlowTree));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// On a file system where every exclusive lock, a folder's included, needs a descriptor open for
// writing, the build takes its tree's lock and installs the tree, saying nothing.
TEST(UpdateTree, BuildsWhereEveryLockNeedsADescriptorOpenForWriting)
{
    fixtures::TempDir dir;
    const std::string folder = dir / "sample";
    fixtures::RefusingLocks locks;
    locks.lockNeedsWriting = true;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(UpdateTree(folder, BuildNewButtons));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadTree(folder + "/data"), kNewButtons);
}

struct FallbackCase {
    const char* name;
    int failingRename;  // the first of the renames (1, 2, ...) that fails
    int lastFailingRename;
    bool oldTreeAtTarget;  // else kept whole at the old tree's place
};

TEST(UpdateTree, WhereARenameFailsTheOldTreeStaysWholeAndTheBuildSaysWhere)
{
    const FallbackCase cases[] = {
        {"the old tree cannot move aside", 1, 1, true},
        {"the new tree cannot move in, the old one goes back", 2, 2, true},
        {"the new tree cannot move in, nor the old one back", 2, 3, false},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir dir;
        const std::string folder = dir / "sample";
        const std::string target = folder + "/data";
        WriteTree(target, kTree);
        int renames = 0;
        FolderMoves moves;
        moves.exchange = [](const std::string&, const std::string&) { return false; };
        moves.rename = [&](const std::string& from, const std::string& to) {
            ++renames;
            return (renames < c.failingRename || renames > c.lastFailingRename) &&
                   RenameFolder(from, to);
        };

        testing::internal::CaptureStderr();
        EXPECT_FALSE(UpdateTree(folder, BuildNewButtons, moves));
        const std::string said = testing::internal::GetCapturedStderr();
        std::string told = "velmora_sample_data: cannot put " + folder + ".new/data in place of " +
                           target + "\n";
        if (!c.oldTreeAtTarget) {
            told += "velmora_sample_data: the previous tree is kept in " + target + ".old\n";
        }
        EXPECT_EQ(said, told);
        // The next build clears the scratch folder before it writes.
        fs::remove_all(folder + ".new");
        if (c.oldTreeAtTarget) {
            EXPECT_EQ(ReadTree(target), kTree);
            EXPECT_FALSE(fs::exists(OldTreePlace(target)));
        } else {
            EXPECT_FALSE(fs::exists(target));
            ASSERT_TRUE(fs::is_directory(OldTreePlace(target)));
            EXPECT_EQ(ReadTree(OldTreePlace(target)), kTree);
            // And that next build's tree comes in whole beside it.
            EXPECT_TRUE(UpdateTree(folder, BuildNewButtons));
            EXPECT_EQ(ReadTree(target), kNewButtons);
            // The tree kept there is stale from then on: it blocks no later build where the
            // folders cannot be exchanged, and goes.
            FolderMoves renamesOnly;
            renamesOnly.exchange = [](const std::string&, const std::string&) { return false; };
            EXPECT_TRUE(UpdateTree(folder, BuildSlowTree, renamesOnly));
            EXPECT_EQ(ReadTree(target), SlowTree());
            EXPECT_FALSE(fs::exists(OldTreePlace(target)));
        }
    }
}

struct UpdateCase {
    const char* name;
    bool (*build)(const std::string& outFolder);
    bool built;
    Files after;
};

TEST(UpdateTree, PutsInPlaceExactlyWhatTheBuildWroteOrNothing)
{
    const UpdateCase cases[] = {
        {"a whole build", BuildSlowTree, true, SlowTree()},
        {"a failed build", FailToBuild, false, kTree},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir dir;
        const std::string folder = dir / "sample";
        WriteTree(folder + "/data", kTree);
        // What a build stopped part way left in the scratch folder is not installed.
        WriteTree(folder + ".new/data", {{"stale", "left by a stopped build"}});

        EXPECT_EQ(UpdateTree(folder, c.build), c.built);
        EXPECT_EQ(ReadTree(folder + "/data"), c.after);
    }
}

}  // namespace
