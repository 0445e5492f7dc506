#include "game/profile_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_folders.h"
#include "engine/platform/platform.h"
#include "game/game.h"
#include "game/profile_file_format.h"
#include "tests/support/fifo.h"
#include "tests/support/profiles_folder.h"
#include "tests/support/refusing_files.h"
#include "tests/support/refusing_renames.h"
#include "tests/support/sample_players.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

namespace pf = profile_file;

using fixtures::FilesInUse;
using fixtures::FoldersInUse;
using fixtures::ListBytes;

// A save whose steps can fail one at a time, or stop for good at one step as if the
// process had died there. A failing write writes half of its bytes first.
class FaultyFileSystem : public platform::FileSystem {
public:
    int failAt = -1;
    bool stop = false;
    // The failed rename is done all the same, as an NFS rename whose reply was lost.
    bool renameLandsWhenFailed = false;
    int steps = 0;
    int opens = 0;
    bool triggered = false;

    int OpenForWriting(const std::string& path) override
    {
        ++opens;
        return Next() == Outcome::Ok ? FileSystem::OpenForWriting(path) : -1;
    }
    bool Write(int fd, const void* data, size_t size) override
    {
        switch (Next()) {
        case Outcome::Ok:
            return FileSystem::Write(fd, data, size);
        case Outcome::Fail:
            FileSystem::Write(fd, data, size / 2);
            return false;
        case Outcome::Dead:
            return false;
        }
        return false;
    }
    bool Sync(int fd) override { return Next() == Outcome::Ok && FileSystem::Sync(fd); }
    bool Close(int fd) override
    {
        // The descriptor is gone either way, as after a close that reports an error.
        bool ok = Next() == Outcome::Ok;
        return FileSystem::Close(fd) && ok;
    }
    bool Rename(const std::string& from, const std::string& to) override
    {
        const Outcome outcome = Next();
        if (outcome == Outcome::Fail && renameLandsWhenFailed) {
            FileSystem::Rename(from, to);
        }
        return outcome == Outcome::Ok && FileSystem::Rename(from, to);
    }
    bool Remove(const std::string& path) override
    {
        return Next() == Outcome::Ok && FileSystem::Remove(path);
    }
    bool SyncDirectory(const std::string& path) override
    {
        return Next() == Outcome::Ok && FileSystem::SyncDirectory(path);
    }

private:
    enum class Outcome { Ok, Fail, Dead };

    Outcome Next()
    {
        int step = steps++;
        if (step == failAt) {
            triggered = true;
            return Outcome::Fail;
        }
        return stop && failAt >= 0 && step > failAt ? Outcome::Dead : Outcome::Ok;
    }
};

class ProfileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get().folders;
        folders.root = dir.Path();
        platform::Get().folders = &folders;
    }
    void TearDown() override { platform::Get().folders = saved; }

    std::string ProfilesFolder() const { return dir / "appdata/Velmora/TAVEXO/Profiles"; }
    std::string InProfiles(const std::string& name) const { return ProfilesFolder() + "/" + name; }
    std::string ProfilePath(const char* player) const
    {
        return InProfiles(ProfileManager::GetProfileFileName(player) + ".upf");
    }
    std::string ListPath() const { return InProfiles("8013572.plf"); }
    // Where a file is kept out of the readers' way: "<file name>_<label>[n].upf".
    std::string SidePath(const char* player, const char* label, int n = 1) const
    {
        return InProfiles(ProfileManager::GetProfileFileName(player) + "_" + label +
                          (n > 1 ? std::to_string(n) : "") + ".upf");
    }

    static std::vector<uint8_t> Read(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        platform::FileSystem().ReadWholeFile(path, &bytes);
        return bytes;
    }
    std::vector<std::string> Listing() { return folders.ListDirectory(ProfilesFolder()); }

    // Players with profile files telling them apart by chapter, and a list file.
    void WritePlayers(uint32_t index, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            Profile profile(name.c_str());
            profile.SetChapter(("Chapter_" + name).c_str());
            ASSERT_TRUE(tools::WriteFile(ProfilePath(name.c_str()), profile.ToFileBytes()));
        }
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(index, names)));
    }

    fixtures::TempDir dir;
    platform::HeadlessFolders folders;
    platform::Folders* saved = nullptr;
};

}  // namespace

TEST(ProfileManagerFileName, HashesEveryByteAsASignedValue)
{
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"abc", "807794786"},   {"", "0"},           {"\xE9", "2147483625"},
        {"\xE9" "a", "2145974968"}, {"ABC", "541327426"}, {"Anna", "114541920"},
        {"abcdefghi", "1854947429"}, {" ", "32"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileManager::GetProfileFileName(c.name), c.file) << c.name;
    }
}

TEST_F(ProfileManagerTest, FirstStartCreatesTheFoldersAndWritesNothingUntilAPlayerIsMade)
{
    ProfileManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetFolder(), ProfilesFolder());
    EXPECT_TRUE(std::filesystem::is_directory(ProfilesFolder()));
    EXPECT_TRUE(Listing().empty());
    EXPECT_EQ(manager.GetCurrentProfile(), nullptr);

    ASSERT_TRUE(manager.CreateOrSelectProfile("abc"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"8013572.plf", "807794786.upf"}));
    EXPECT_EQ(Read(ProfilePath("abc")), Profile("abc").ToFileBytes());
    const std::vector<uint8_t> oneName = {0, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Read(ListPath()), oneName);

    ASSERT_TRUE(manager.CreateOrSelectProfile("Bob"));
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"abc", "Bob"}));
    EXPECT_EQ(Read(ListPath()).size(), 26u);
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Bob");

    ProfileManager next;
    ASSERT_TRUE(next.Init());
    EXPECT_STREQ(next.GetCurrentProfile()->GetName(), "Bob");
    std::vector<std::string> names;
    EXPECT_EQ(next.CopyNames(&names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"abc", "Bob"}));
}

// A folder that cannot be written: a new player plays on unsaved, every operation that
// writes says why it could not, and the files on disk stay as they were.
TEST_F(ProfileManagerTest, AFolderThatCannotBeWrittenKeepsItsFilesAndSaysWhy)
{
    WritePlayers(0, {"Ann"});
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    const std::vector<uint8_t> list = Read(ListPath());
    const std::vector<uint8_t> ann = Read(ProfilePath("Ann"));
    fixtures::RefusingFiles refusing;
    FilesInUse use(&refusing);

    EXPECT_FALSE(manager.CreateOrSelectProfile("Bea"));
    ASSERT_NE(manager.GetCurrentProfile(), nullptr);
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Bea");
    EXPECT_EQ(manager.GetProfileCount(), 2);
    EXPECT_EQ(manager.GetCurrentIndex(), 1u);
    EXPECT_EQ(manager.GetSaveError(), EACCES);

    const struct {
        const char* what;
        std::function<bool()> save;
    } operations[] = {
        {"save the player", [&] { return manager.SaveCurrentProfile(); }},
        {"save the player and the list", [&] { return manager.SaveAll(); }},
        {"delete a player", [&] { return manager.DeleteProfile("Ann"); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.what);
        for (int reason : {ENOSPC, EROFS}) {
            refusing.reason = reason;
            EXPECT_FALSE(op.save());
            EXPECT_EQ(manager.GetSaveError(), reason);
        }
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{ProfileManager::GetProfileFileName("Ann") + ".upf",
                                                   "8013572.plf"}));
    EXPECT_EQ(Read(ListPath()), list);
    EXPECT_EQ(Read(ProfilePath("Ann")), ann);
    // The deletes were refused: Ann is still listed.
    std::vector<std::string> names;
    EXPECT_EQ(manager.CopyNames(&names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bea"}));

    // Once the folder takes writes again, the next save writes the unsaved player.
    refusing.reason = 0;
    EXPECT_TRUE(manager.SaveAll());
    EXPECT_EQ(manager.GetSaveError(), 0);
    EXPECT_EQ(Read(ProfilePath("Bea")), Profile("Bea").ToFileBytes());
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ann", "Bea"}));
}

TEST_F(ProfileManagerTest, TheProfilesFolderFallsBackInOrderAndNeverToTheRoot)
{
    struct Case {
        bool appData, documents, localAppData, home;
        const char* base;
    };
    const Case cases[] = {
        {true, false, false, false, "documents"},
        {true, true, false, false, "localappdata"},
        {true, true, true, false, "home"},
        {true, true, true, true, "."},
    };
    const std::filesystem::path cwd = std::filesystem::current_path();
    for (const Case& c : cases) {
        fixtures::TempDir root;
        folders.root = root.Path();
        folders.appDataMissing = c.appData;
        folders.documentsMissing = c.documents;
        folders.localAppDataMissing = c.localAppData;
        folders.homeMissing = c.home;
        std::filesystem::create_directory(root / "work");
        std::filesystem::current_path(root / "work");

        ProfileManager manager;
        EXPECT_FALSE(manager.Init());
        ASSERT_TRUE(manager.CreateOrSelectProfile("abc")) << c.base;
        std::string base = std::string(c.base) == "." ? "." : root / c.base;
        EXPECT_EQ(manager.GetFolder(), base + "/Velmora/TAVEXO/Profiles");
        std::string onDisk = (std::string(c.base) == "." ? root / "work" : root / c.base) +
                             "/Velmora/TAVEXO/Profiles/807794786.upf";
        EXPECT_TRUE(std::filesystem::is_regular_file(onDisk)) << onDisk;
        std::filesystem::current_path(cwd);
    }
}

TEST_F(ProfileManagerTest, AnIndexPastTheEndSelectsTheLastPlayer)
{
    WritePlayers(7, {"Ann", "Ben", "Cid"});
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Cid");
    EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "Chapter_Cid");
    EXPECT_EQ(manager.GetCurrentIndex(), 2u);
    ASSERT_TRUE(manager.SaveAll());
    EXPECT_EQ(Read(ListPath()), ListBytes(2, {"Ann", "Ben", "Cid"}));
}

TEST_F(ProfileManagerTest, ListRecordsAreReadWholeAndAlwaysTerminated)
{
    std::vector<uint8_t> list = ListBytes(0, {"Ann", "Ben"});
    list.insert(list.end(), {'C', 'i', 'd', 0, 0});
    ASSERT_TRUE(tools::WriteFile(InProfiles("8013572_tmp.plf"), list));
    ProfileManager manager;
    EXPECT_FALSE(manager.Init());  // no profile files yet
    EXPECT_EQ(manager.GetProfileCount(), 2);

    // A record without its terminator is a name of all eleven bytes, and that player's
    // file is named by the hash of those eleven.
    std::vector<uint8_t> full = ListBytes(1, {"Ann"});
    full.insert(full.end(), {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'});
    ASSERT_TRUE(tools::WriteFile(ListPath(), full));
    ASSERT_TRUE(manager.LoadProfileList());
    std::vector<std::string> names;
    ASSERT_EQ(manager.CopyNames(&names), 2);
    EXPECT_EQ(names[1], "ABCDEFGHIJK");
    EXPECT_FALSE(manager.SelectProfile("ABCDEFGHIJK"));
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "ABCDEFGHIJK");
    ASSERT_TRUE(manager.SaveAll());
    EXPECT_TRUE(std::filesystem::is_regular_file(ProfilePath("ABCDEFGHIJK")));
    EXPECT_EQ(Read(ListPath()), full);

    // Nothing readable: the list stays as it was.
    std::filesystem::remove(ListPath());
    std::filesystem::remove(InProfiles("8013572_tmp.plf"));
    EXPECT_FALSE(manager.LoadProfileList());
    EXPECT_EQ(manager.GetProfileCount(), 2);
}

// A new player's file is written once, then the list; a write that failed is tried once more
// before the list is written, and a player whose file is still not written is left out of it,
// so that no start finds her name without her file. The next save that writes her lists her.
TEST_F(ProfileManagerTest, ANewPlayersFileIsWrittenOnceAndSheIsListedOnceItIs)
{
    WritePlayers(0, {"Ann"});
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    {
        FaultyFileSystem counting;
        FilesInUse use(&counting);
        ASSERT_TRUE(manager.CreateOrSelectProfile("Bob"));
        // Bob's file and the list.
        EXPECT_EQ(counting.opens, 2);
    }
    {
        FaultyFileSystem failingOnce;
        failingOnce.failAt = 0;
        FilesInUse use(&failingOnce);
        ASSERT_TRUE(manager.CreateOrSelectProfile("Cid"));
        EXPECT_EQ(failingOnce.opens, 3);
    }
    EXPECT_EQ(Read(ProfilePath("Cid")), Profile("Cid").ToFileBytes());
    EXPECT_EQ(Read(ListPath()), ListBytes(2, {"Ann", "Bob", "Cid"}));

    fixtures::RefusingFiles refusing;
    refusing.reason = ENOSPC;
    refusing.only = ProfileManager::GetProfileFileName("Dee");
    {
        FilesInUse use(&refusing);
        EXPECT_FALSE(manager.CreateOrSelectProfile("Dee"));
        manager.GetCurrentProfile()->SetChapter("Dee's");
        EXPECT_EQ(manager.GetProfileCount(), 4);
        // The list stands for Dee with the player before her.
        EXPECT_EQ(Read(ListPath()), ListBytes(2, {"Ann", "Bob", "Cid"}));
        EXPECT_FALSE(manager.SaveCurrentProfile());
        EXPECT_EQ(Read(ListPath()), ListBytes(2, {"Ann", "Bob", "Cid"}));
    }
    {
        // A start now, as after a kill: told only of the game still running.
        ProfileManager started;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(started.Init());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(started.TakeNotices(), std::vector<std::string>{ProfileManager::kHeldNotice});
        EXPECT_STREQ(started.GetCurrentProfile()->GetName(), "Cid");
    }
    EXPECT_TRUE(manager.SaveCurrentProfile());
    EXPECT_EQ(Read(ListPath()), ListBytes(3, {"Ann", "Bob", "Cid", "Dee"}));
    ProfileManager next;
    ASSERT_TRUE(next.Init());
    EXPECT_STREQ(next.GetCurrentProfile()->GetName(), "Dee");
    EXPECT_STREQ(next.GetCurrentProfile()->GetChapter(), "Dee's");
}

TEST_F(ProfileManagerTest, NamesCompareExactlyAndAKnownNameIsOnlySelected)
{
    ProfileManager manager;
    manager.Init();
    ASSERT_TRUE(manager.CreateOrSelectProfile("abc"));
    ASSERT_TRUE(manager.CreateOrSelectProfile("ABC"));
    EXPECT_EQ(manager.GetProfileCount(), 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(InProfiles("807794786.upf")));
    EXPECT_TRUE(std::filesystem::is_regular_file(InProfiles("541327426.upf")));

    FaultyFileSystem counting;
    {
        FilesInUse use(&counting);
        EXPECT_TRUE(manager.CreateOrSelectProfile("abc"));
    }
    EXPECT_EQ(counting.opens, 0);
    EXPECT_EQ(manager.GetProfileCount(), 2);
    EXPECT_EQ(manager.GetCurrentIndex(), 0u);
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "abc");
    EXPECT_EQ(Game::GetInstance()->GetStoryIndex(), -1);

    EXPECT_FALSE(manager.SelectProfile("Nobody"));
    EXPECT_EQ(manager.GetCurrentProfile(), nullptr);
}

TEST_F(ProfileManagerTest, DeletingAPlayerKeepsTheCurrentPlayerCurrent)
{
    ProfileManager manager;
    manager.Init();
    WritePlayers(2, {"Ann", "Ben", "Cid"});
    ASSERT_TRUE(manager.Init());
    ASSERT_STREQ(manager.GetCurrentProfile()->GetName(), "Cid");

    const std::vector<uint8_t> ann = Read(ProfilePath("Ann"));
    const std::vector<uint8_t> cid = Read(ProfilePath("Cid"));

    // A player before the current one: the index moves with the current player.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.DeleteProfile("Ann"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ProfilePath("Ann") + ": deleted; the file kept in " + SidePath("Ann", "deleted") +
                  "\n");
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{"Ann was deleted"});
    EXPECT_EQ(manager.GetCurrentIndex(), 1u);
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ben", "Cid"}));
    EXPECT_EQ(Read(SidePath("Ann", "deleted")), ann);
    {
        ProfileManager next;
        ASSERT_TRUE(next.Init());
        EXPECT_STREQ(next.GetCurrentProfile()->GetName(), "Cid");
    }

    // The current player itself: still current, the index stays, and nothing of theirs is
    // written again. Only the delete is told: no save failed.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.DeleteProfile("Cid"));
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Cid");
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ben"}));
    EXPECT_EQ(Read(SidePath("Cid", "deleted")), cid);
    manager.GetCurrentProfile()->SetChapter("Huts");
    EXPECT_FALSE(manager.SaveCurrentProfile());
    EXPECT_TRUE(manager.SaveAll());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ProfilePath("Cid") + ": deleted; the file kept in " + SidePath("Cid", "deleted") +
                  "\n");
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{"Cid was deleted"});
    EXPECT_EQ(manager.GetSaveError(), 0);
    EXPECT_FALSE(std::filesystem::exists(ProfilePath("Cid")));
    EXPECT_EQ(Read(SidePath("Cid", "deleted")), cid);

    // A name that is not listed changes nothing but still writes the list, and tells nothing.
    ASSERT_TRUE(manager.DeleteProfile("Zed"));
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ben"}));
    EXPECT_TRUE(manager.TakeNotices().empty());
}

// A name listed twice (a list put together by hand) is one player: listed once, the current
// index following its player, so that deleting a row cannot take the file from the other.
TEST_F(ProfileManagerTest, ANameListedTwiceIsOnePlayer)
{
    const std::vector<std::string> between = {"Bob", "Ann", "Ann", "Cy"};
    const std::vector<std::string> apart = {"Ann", "Bob", "Ann"};
    const std::vector<std::string> leading = {"Ann", "Ann", "Bob", "Cy"};
    struct Case {
        const std::vector<std::string>& rows;
        uint32_t index;
        const char* current;
        uint32_t currentIndex;
    };
    const Case cases[] = {{between, 0, "Bob", 0}, {between, 1, "Ann", 1}, {between, 2, "Ann", 1},
                          {between, 3, "Cy", 2},  {between, 7, "Cy", 2},  {apart, 0, "Ann", 0},
                          {apart, 1, "Bob", 1},   {apart, 2, "Ann", 0},   {leading, 1, "Ann", 0},
                          {leading, 2, "Bob", 1}, {leading, 3, "Cy", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE((&c.rows == &between  ? "Ann, Ann between, row "
                      : &c.rows == &apart ? "Ann, Bob, Ann, row "
                                          : "Ann, Ann first, row ") +
                     std::to_string(c.index));
        std::filesystem::remove_all(ProfilesFolder());
        std::filesystem::create_directories(ProfilesFolder());
        std::vector<std::string> once;
        for (const std::string& row : c.rows) {
            if (std::find(once.begin(), once.end(), row) == once.end()) {
                once.push_back(row);
            }
        }
        WritePlayers(c.index, once);
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(c.index, c.rows)));
        const std::vector<uint8_t> ann = Read(ProfilePath("Ann"));
        ProfileManager manager;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.Init());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + ListPath() + ": lists Ann more than once; the player is listed once\n");
        std::vector<std::string> names;
        EXPECT_EQ(manager.CopyNames(&names), static_cast<int>(once.size()));
        EXPECT_EQ(names, once);
        EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), c.current);
        EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), (std::string("Chapter_") + c.current).c_str());
        EXPECT_EQ(manager.GetCurrentIndex(), c.currentIndex);

        // Deleted, the player is gone from every row, the file kept aside.
        ASSERT_TRUE(manager.DeleteProfile("Ann"));
        std::vector<std::string> left = once;
        left.erase(std::find(left.begin(), left.end(), "Ann"));
        EXPECT_EQ(manager.CopyNames(&names), static_cast<int>(left.size()));
        EXPECT_EQ(names, left);
        EXPECT_EQ(Read(SidePath("Ann", "deleted")), ann);
        manager.TakeNotices();
    }
}

TEST_F(ProfileManagerTest, APlayerWhoseFileIsGoneBecomesCurrentWithAFreshProfile)
{
    ProfileManager manager;
    manager.Init();
    WritePlayers(0, {"Ann", "Ben"});
    ASSERT_TRUE(manager.Init());
    std::filesystem::remove(ProfilePath("Ben"));

    EXPECT_FALSE(manager.SelectProfile("Ben"));
    Profile* profile = manager.GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->GetName(), "Ben");
    EXPECT_STREQ(profile->GetChapter(), "");
    EXPECT_EQ(profile->ToFileBytes(), Profile("Ben").ToFileBytes());
    EXPECT_EQ(manager.GetCurrentIndex(), 1u);
    EXPECT_EQ(Game::GetInstance()->GetStoryIndex(), -1);

    ASSERT_TRUE(manager.SaveAll());
    EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ann", "Ben"}));
    EXPECT_EQ(Read(ProfilePath("Ben")), Profile("Ben").ToFileBytes());
}

TEST_F(ProfileManagerTest, StartingWithTheCurrentPlayersFileMissingKeepsTheNames)
{
    ProfileManager manager;
    manager.Init();
    WritePlayers(1, {"Ann", "Ben"});
    std::filesystem::remove(ProfilePath("Ben"));
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager.GetProfileCount(), 2);
    EXPECT_EQ(manager.GetCurrentIndex(), 0u);
    EXPECT_FALSE(manager.SaveCurrentProfile());
}

// Whatever step of a save fails, and wherever the process stops, the files a reader
// finds afterwards are the old ones or the new ones, complete.
// A save that fails at any step, also one whose rename lands though it reports failure, leaves
// what this game wrote or what it read: the game alone saves again at its next try, and is not
// told that anything else changed its files.
TEST_F(ProfileManagerTest, AFailedSaveLeavesFilesTheNextSaveStillTakesForItsOwn)
{
    ProfileManager manager;
    manager.Init();
    ASSERT_TRUE(manager.CreateOrSelectProfile("Ann"));
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("failed step " + std::to_string(failAt));
        FaultyFileSystem faulty;
        faulty.failAt = failAt;
        faulty.renameLandsWhenFailed = true;
        manager.GetCurrentProfile()->SetChapter(("Try" + std::to_string(failAt)).c_str());
        {
            FilesInUse use(&faulty);
            manager.SaveAll();
        }
        manager.GetCurrentProfile()->SetChapter("After");
        testing::internal::CaptureStderr();
        EXPECT_TRUE(manager.SaveAll());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(manager.TakeNotices().empty());
        std::vector<uint8_t> bytes = Read(ProfilePath("Ann"));
        Profile saved("Ann");
        saved.ReadFileBytes(bytes.data(), bytes.size());
        EXPECT_STREQ(saved.GetChapter(), "After");
        if (!faulty.triggered) {
            break;
        }
    }
}

TEST_F(ProfileManagerTest, AnInterruptedSaveLeavesTheOldFilesOrTheNewOnes)
{
    struct Scenario {
        const char* what;
        std::vector<std::string> players;  // listed before, all with files
        uint32_t index;
        std::vector<std::string> newNames;
        uint32_t newIndex;
        const char* newCurrent;
        bool resultCoversList;  // creating reports the player, not the list
    };
    const Scenario scenarios[] = {
        {"delete before the current player", {"Ann", "Ben"}, 1, {"Ben"}, 0, "Ben", true},
        {"create a player", {"Ann"}, 0, {"Ann", "Cid"}, 1, "Cid", false},
    };
    for (const Scenario& s : scenarios) {
        for (bool stop : {false, true}) {
            int oldSeen = 0;
            int newSeen = 0;
            for (int failAt = 0;; ++failAt) {
                SCOPED_TRACE(std::string(s.what) + (stop ? ", stopped at step " : ", failed step ") +
                             std::to_string(failAt));
                fixtures::TempDir root;
                folders.root = root.Path();
                const std::string profiles = root / "appdata/Velmora/TAVEXO/Profiles";
                ProfileManager manager;
                manager.Init();
                for (const std::string& name : s.players) {
                    ASSERT_TRUE(manager.CreateOrSelectProfile(name.c_str()));
                }
                ASSERT_TRUE(manager.SelectProfile(s.players[s.index].c_str()));
                manager.GetCurrentProfile()->SetChapter("OldChapter");
                ASSERT_TRUE(manager.SaveAll());
                const std::vector<uint8_t> oldList = Read(profiles + "/8013572.plf");
                const std::vector<uint8_t> oldProfile =
                    Read(profiles + "/" + ProfileManager::GetProfileFileName(s.newCurrent) + ".upf");

                FaultyFileSystem faulty;
                faulty.failAt = failAt;
                faulty.stop = stop;
                bool result = false;
                std::vector<uint8_t> newProfile;
                {
                    FilesInUse use(&faulty);
                    if (s.newNames.size() < s.players.size()) {
                        manager.GetCurrentProfile()->SetChapter("NewChapter");
                        manager.GetCurrentProfile()->LogItemFound("Hammer");
                        newProfile = manager.GetCurrentProfile()->ToFileBytes();
                        result = manager.DeleteProfile("Ann");
                    } else {
                        newProfile = Profile(s.newCurrent).ToFileBytes();
                        result = manager.CreateOrSelectProfile(s.newCurrent);
                    }
                }
                const std::vector<uint8_t> newList = ListBytes(s.newIndex, s.newNames);

                // What a reader takes: the final file, else the temporary one.
                auto visible = [&](const std::string& base, const char* ext) {
                    std::vector<uint8_t> bytes;
                    platform::FileSystem real;
                    if (!real.ReadWholeFile(pf::FilePath(profiles, base, ext), &bytes)) {
                        real.ReadWholeFile(pf::FilePath(profiles, base, ext, true), &bytes);
                    }
                    return bytes;
                };
                const std::vector<uint8_t> list = visible(pf::kListBaseName, pf::kListExtension);
                EXPECT_TRUE(list == oldList || list == newList);
                oldSeen += list == oldList;
                newSeen += list == newList;
                const std::vector<uint8_t> current =
                    visible(ProfileManager::GetProfileFileName(s.newCurrent), pf::kProfileExtension);
                // A new player is listed only once its file is written.
                if (list == newList && oldProfile.empty()) {
                    EXPECT_EQ(current, newProfile);
                }
                if (!oldProfile.empty()) {
                    EXPECT_TRUE(current == oldProfile || current == newProfile);
                }
                if (result) {
                    EXPECT_EQ(current, newProfile);
                    if (s.resultCoversList) {
                        EXPECT_EQ(list, newList);
                    }
                }
                if (!stop) {
                    for (const std::string& name : folders.ListDirectory(profiles)) {
                        EXPECT_EQ(name.find("_tmp"), std::string::npos) << name;
                    }
                }

                ProfileManager reloaded;
                ASSERT_TRUE(reloaded.Init());
                const char* wantCurrent = list == newList ? s.newCurrent : s.players[s.index].c_str();
                EXPECT_STREQ(reloaded.GetCurrentProfile()->GetName(), wantCurrent);
                EXPECT_EQ(reloaded.GetCurrentProfile()->ToFileBytes(),
                          visible(ProfileManager::GetProfileFileName(wantCurrent),
                                  pf::kProfileExtension));

                if (!faulty.triggered) {
                    EXPECT_TRUE(result);
                    break;
                }
            }
            // The faults did hit both sides of the moment the list is replaced.
            EXPECT_GT(oldSeen, 0) << s.what;
            EXPECT_GT(newSeen, 1) << s.what;
        }
    }
}

// With the list lost, a player who types their name again gets their progress back, and
// their file is not touched; the list names them again.
TEST_F(ProfileManagerTest, TypingALostPlayersNameAgainTakesThemBackWithTheirProgress)
{
    const Profile cellar = fixtures::PlayerInTheCellar("Ann");
    const Profile fresh("Ann");
    const struct {
        const char* what;
        bool temporaryFile;
        const Profile& player;
        size_t fileSize;
    } kCases[] = {
        {"the player's file", false, cellar, 3126},
        {"only the file of a save cut short", true, cellar, 3126},
        // The smallest whole file: no level codes, no events.
        {"a player with no progress yet", false, fresh, pf::kEmptyFileBytes},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        auto game = std::make_unique<ProfileManager>();
        ProfileManager& manager = *game;
        EXPECT_FALSE(manager.Init());
        const std::vector<uint8_t> bytes = c.player.ToFileBytes();
        ASSERT_EQ(bytes.size(), c.fileSize);
        const std::string file =
            c.temporaryFile ? InProfiles(ProfileManager::GetProfileFileName("Ann") + "_tmp.upf")
                            : ProfilePath("Ann");
        ASSERT_TRUE(tools::WriteFile(file, bytes));

        EXPECT_TRUE(manager.CreateOrSelectProfile("Ann"));
        EXPECT_EQ(manager.GetNameRefusal(), ProfileManager::NameRefusal::None);
        EXPECT_EQ(Read(file), bytes);
        EXPECT_EQ(Read(ListPath()), ListBytes(0, {"Ann"}));
        Profile* profile = manager.GetCurrentProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_STREQ(profile->GetName(), "Ann");
        EXPECT_EQ(profile->ToFileBytes(), bytes);

        // The next start finds the player with the progress, and saving writes it back whole.
        game.reset();
        ProfileManager next;
        ASSERT_TRUE(next.Init());
        EXPECT_STREQ(next.GetCurrentProfile()->GetChapter(), c.player.GetChapter());
        ASSERT_TRUE(next.SaveAll());
        EXPECT_EQ(Read(ProfilePath("Ann")), bytes);
    }
}

// A name whose file place holds another player's file, whole or not, is refused: nothing is
// written, and the player who was current stays current.
TEST_F(ProfileManagerTest, ANameWhoseFilePlaceIsTakenIsRefusedAndNothingIsWritten)
{
    using Refusal = ProfileManager::NameRefusal;
    ASSERT_EQ(ProfileManager::GetProfileFileName("ujcnjhCOOTA"),
              ProfileManager::GetProfileFileName("zOcCkoddvZO"));
    const std::vector<uint8_t> others = fixtures::PlayerInTheCellar("ujcnjhCOOTA").ToFileBytes();
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } kCases[] = {
        {"another player's file", others},
        // The owner's name leads the file, so a file cut short still names its player.
        {"another player's file cut short", {others.begin(), others.begin() + 400}},
        {"another player's file cut right after the name", {others.begin(), others.begin() + 11}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        WritePlayers(0, {"Bea"});
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        ASSERT_TRUE(tools::WriteFile(ProfilePath("ujcnjhCOOTA"), c.file));
        const std::vector<uint8_t> list = Read(ListPath());

        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.CreateOrSelectProfile("zOcCkoddvZO"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(manager.GetNameRefusal(), Refusal::OtherPlayersFile);
        EXPECT_EQ(Read(ProfilePath("ujcnjhCOOTA")), c.file);
        EXPECT_EQ(Read(ListPath()), list);
        EXPECT_EQ(manager.GetProfileCount(), 1);
        ASSERT_NE(manager.GetCurrentProfile(), nullptr);
        EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Bea");
        EXPECT_EQ(Listing().size(), 3u);
        EXPECT_TRUE(manager.TakeNotices().empty());
    }

    // A listed player whose file is not written yet holds its place too.
    std::filesystem::remove_all(dir / "appdata");
    ProfileManager manager;
    manager.Init();
    ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"ujcnjhCOOTA"})));
    EXPECT_FALSE(manager.Init());
    EXPECT_FALSE(manager.CreateOrSelectProfile("zOcCkoddvZO"));
    EXPECT_EQ(manager.GetNameRefusal(), Refusal::OtherPlayersFile);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"8013572.plf"}));
    // A name with a place of its own is taken as before, and the refusal is gone.
    EXPECT_TRUE(manager.CreateOrSelectProfile("Bea"));
    EXPECT_EQ(manager.GetNameRefusal(), Refusal::None);
}

namespace {

// A player's file that is there but cannot be read whoever runs the test: too large to take.
void WriteUnreadableFile(const std::string& path)
{
    ASSERT_TRUE(tools::WriteFile(path, {1, 2, 3}));
    std::filesystem::resize_file(path, platform::FileSystem::kMaxFileSize + 1);
}

constexpr const char* kTooLarge = "too large or cut short while read";

}  // namespace

TEST_F(ProfileManagerTest, ANameWhoseFileCannotBeReadIsRefusedAndTheFileKept)
{
    ProfileManager manager;
    manager.Init();
    WriteUnreadableFile(ProfilePath("Ann"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.CreateOrSelectProfile("Ann"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ProfilePath("Ann") + ": cannot be read (" + kTooLarge + "); kept as it is\n");
    EXPECT_EQ(manager.GetNameRefusal(), ProfileManager::NameRefusal::UnreadableFile);
    EXPECT_EQ(manager.GetCurrentProfile(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(ProfilePath("Ann")), platform::FileSystem::kMaxFileSize + 1);
    EXPECT_EQ(Listing().size(), 1u);
}

// A listed player whose file is there but cannot be read, or holds another player (two names
// of one file name, in a list written by hand), is neither given that progress nor saved over
// it: at the start and when chosen from the list, the player plays on unsaved and is told.
TEST_F(ProfileManagerTest, AListedPlayerWhoseFileIsNotTheirsToReadPlaysUnsaved)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("2n3mnwl"), "1771303917");
    ASSERT_EQ(ProfileManager::GetProfileFileName("9zi2nlu"), "1771303917");
    const std::vector<uint8_t> owners = fixtures::PlayerInTheCellar("2n3mnwl").ToFileBytes();
    const struct {
        const char* what;
        std::vector<std::string> listed;  // the player last
        bool unreadable;
        std::string problem;
        std::string notice;
    } kCases[] = {
        {"a file that cannot be read", {"Bob", "Ann"}, true,
         std::string("cannot be read (") + kTooLarge + "); kept as it is, the player plays unsaved",
         std::string("Ann's progress cannot be read (") + kTooLarge + "): this game is not saved"},
        {"another player's file", {"Bob", "2n3mnwl", "9zi2nlu"}, false,
         "holds another player; kept as it is, the player plays unsaved",
         "9zi2nlu's file holds another player: this game is not saved"},
    };
    for (const auto& c : kCases) {
        for (bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (atStart ? ", at the start" : ", chosen"));
            std::filesystem::remove_all(dir / "appdata");
            const std::string player = c.listed.back();
            const uint32_t position = static_cast<uint32_t>(c.listed.size() - 1);
            ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
            if (c.unreadable) {
                WriteUnreadableFile(ProfilePath(player.c_str()));
            } else {
                ASSERT_TRUE(tools::WriteFile(ProfilePath(player.c_str()), owners));
            }
            ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(atStart ? position : 0, c.listed)));
            const std::vector<std::string> files = Listing();

            ProfileManager manager;
            testing::internal::CaptureStderr();
            const bool started = manager.Init();
            Profile* first = manager.GetCurrentProfile();
            const std::string atFirst = first ? first->GetName() : "";
            if (!atStart) {
                EXPECT_FALSE(manager.SelectProfile(player.c_str()));
            }
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + ProfilePath(player.c_str()) + ": " + c.problem + "\n");
            ASSERT_TRUE(started);
            EXPECT_EQ(atFirst, atStart ? player : "Bob");
            EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{c.notice});
            Profile* profile = manager.GetCurrentProfile();
            ASSERT_NE(profile, nullptr);
            EXPECT_EQ(player, profile->GetName());
            EXPECT_EQ(profile->ToFileBytes(), Profile(player.c_str()).ToFileBytes());
            EXPECT_EQ(manager.GetCurrentIndex(), position);

            // Play goes on; leaving writes the list, and nothing over the file.
            profile->SetChapter("LodgeUpper");
            EXPECT_FALSE(manager.SaveCurrentProfile());
            EXPECT_EQ(manager.GetSaveError(), 0);
            EXPECT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ListPath()), ListBytes(position, c.listed));
            EXPECT_EQ(Listing(), files);
            if (c.unreadable) {
                EXPECT_EQ(std::filesystem::file_size(ProfilePath(player.c_str())),
                          platform::FileSystem::kMaxFileSize + 1);
            } else {
                EXPECT_EQ(Read(ProfilePath(player.c_str())), owners);
                // The file's own player still has their progress, and saves it.
                EXPECT_TRUE(manager.SelectProfile("2n3mnwl"));
                EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "Cellar");
                EXPECT_TRUE(manager.SaveCurrentProfile());
                EXPECT_EQ(Read(ProfilePath("2n3mnwl")), owners);
            }
        }
    }
}

// A listed player's file that is not whole is read as far as it goes; before anything can
// be saved over it, its bytes are kept beside it, once, and the player is told.
TEST_F(ProfileManagerTest, ADamagedListedFileIsReadAsFarAsItGoesAndItsBytesKept)
{
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    ASSERT_EQ(whole.size(), 3126u);
    std::vector<uint8_t> countOfAll = whole;
    std::fill_n(countOfAll.begin() + pf::kLevelCodeCountOffset, 4, 0xFF);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } kCases[] = {
        {"a level-code count of 0xFFFFFFFF", countOfAll},
        {"cut in the name", {whole.begin(), whole.begin() + 5}},
        {"cut after the display flags", {whole.begin(), whole.begin() + 23}},
        {"cut in the chapter", {whole.begin(), whole.begin() + 100}},
        {"cut before the level-code count", {whole.begin(), whole.begin() + 793}},
        {"cut after the level-code count", {whole.begin(), whole.begin() + 797}},
        {"cut in the events", {whole.begin(), whole.begin() + 1500}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), c.file));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
        Profile asRead("Ann");
        asRead.ReadFileBytes(c.file.data(), c.file.size());

        for (int start = 0; start < 2; ++start) {
            // Found damaged again, the copy kept already is named and no other is made.
            if (start == 1) {
                ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), c.file));
            }
            ProfileManager manager;
            testing::internal::CaptureStderr();
            const bool started = manager.Init();
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + ProfilePath("Ann") +
                          ": damaged: not a whole player file; read as far as it goes, its bytes kept in " +
                          SidePath("Ann", "damaged") + "\n");
            ASSERT_TRUE(started);
            EXPECT_EQ(manager.TakeNotices(),
                      std::vector<std::string>{
                          "Ann's progress was damaged: what could be read goes on, the rest is kept"});
            EXPECT_EQ(Read(SidePath("Ann", "damaged")), c.file);
            EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), asRead.ToFileBytes());
            ASSERT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ProfilePath("Ann")), asRead.ToFileBytes());
            EXPECT_EQ(Listing().size(), 3u);
        }

        // Saved whole, the file is read as any other.
        ProfileManager next;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(next.Init());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(next.TakeNotices().empty());
    }

    // Where no copy can be kept, the file is not saved over.
    std::filesystem::remove_all(dir / "appdata");
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 1500);
    ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), cut));
    ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
    fixtures::RefusingFiles refusing;
    FilesInUse use(&refusing);
    ProfileManager manager;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ProfilePath("Ann") +
                  ": damaged: not a whole player file; no copy could be kept (Permission denied), so "
                  "it is kept as it is and the player plays unsaved\n");
    EXPECT_TRUE(manager.IsCurrentUnsaved());
    refusing.reason = 0;
    EXPECT_TRUE(manager.SaveAll());
    EXPECT_EQ(Read(ProfilePath("Ann")), cut);
}

// With the list gone, or the current player's file empty, gone or not a file, the player is
// told why the game asks for a name or starts them afresh.
TEST_F(ProfileManagerTest, ALostListOrPlayersFileIsTold)
{
    enum class Odd { None, Folder, Fifo, FolderAtTemporary, FifoAtTemporary };
    const struct {
        const char* what;
        std::vector<uint8_t> list;
        bool listUnreadable;
        bool annsFile;
        std::vector<uint8_t> annsBytes;
        bool current;
        std::string file;  // in the profiles folder
        std::string problem;
        std::string notice;
        Odd odd = Odd::None;  // at Ann's file name
    } kCases[] = {
        {"an empty list", {}, false, false, {}, false, "8013572.plf", "empty: no player is listed",
         "The list of players was lost: type your name again to go on"},
        {"a list cut in its index", {1, 0}, false, false, {}, false, "8013572.plf",
         "damaged: cut short before its first name",
         "The list of players was lost: type your name again to go on"},
        {"a list that cannot be read", {}, true, false, {}, false, "8013572.plf",
         std::string("cannot be read (") + kTooLarge + "); kept, never written over",
         std::string("The list of players cannot be read (") + kTooLarge +
             "): it is kept, type your name again to go on"},
        {"a list with its last name cut", {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 'B', 'o'},
         false, true, Profile("Ann").ToFileBytes(), true, "8013572.plf",
         "damaged: its last name is cut short and not read",
         "A name in the list of players was cut short: type it again to go on"},
        {"the current player's file gone", {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0}, false,
         false, {}, false, ProfileManager::GetProfileFileName("Ann") + ".upf",
         "missing: the player named in the list has no file", "Ann's progress was not found"},
        {"the current player's file empty", {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0}, false,
         true, {}, true, ProfileManager::GetProfileFileName("Ann") + ".upf",
         "empty: the player starts afresh", "Ann's progress was lost: the file was empty"},
        {"a folder at the current player's file", {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0},
         false, false, {}, false, ProfileManager::GetProfileFileName("Ann") + ".upf",
         "not a regular file (a folder, a FIFO or a device); nothing is read from it",
         "Ann's progress cannot be read: something that is not a file has its place",
         Odd::Folder},
        {"a FIFO at the current player's file", {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0},
         false, false, {}, false, ProfileManager::GetProfileFileName("Ann") + ".upf",
         "not a regular file (a folder, a FIFO or a device); nothing is read from it",
         "Ann's progress cannot be read: something that is not a file has its place",
         Odd::Fifo},
        {"a folder at the temporary name, none at the final one",
         {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0}, false, false, {}, false,
         ProfileManager::GetProfileFileName("Ann") + "_tmp.upf",
         "not a regular file (a folder, a FIFO or a device); nothing is read from it",
         "Ann's progress cannot be read: something that is not a file has its place",
         Odd::FolderAtTemporary},
        {"a FIFO at the temporary name, none at the final one",
         {0, 0, 0, 0, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0}, false, false, {}, false,
         ProfileManager::GetProfileFileName("Ann") + "_tmp.upf",
         "not a regular file (a folder, a FIFO or a device); nothing is read from it",
         "Ann's progress cannot be read: something that is not a file has its place",
         Odd::FifoAtTemporary},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        if (c.listUnreadable) {
            WriteUnreadableFile(ListPath());
        } else {
            ASSERT_TRUE(tools::WriteFile(ListPath(), c.list));
        }
        if (c.annsFile) {
            ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), c.annsBytes));
        }
        if (c.odd == Odd::Folder) {
            std::filesystem::create_directories(ProfilePath("Ann"));
        } else if (c.odd == Odd::Fifo) {
            ASSERT_TRUE(fixtures::MakeFifo(ProfilePath("Ann")));
        } else if (c.odd == Odd::FolderAtTemporary) {
            std::filesystem::create_directories(SidePath("Ann", "tmp"));
        } else if (c.odd == Odd::FifoAtTemporary) {
            ASSERT_TRUE(fixtures::MakeFifo(SidePath("Ann", "tmp")));
        }
        ProfileManager manager;
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager.Init(), c.current);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + InProfiles(c.file) + ": " + c.problem + "\n");
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{c.notice});
    }
}

// With the list lost, a name typed again whose file is damaged or empty is taken back as the
// list would have taken it: what is told, what is read and the files kept are the same. A
// first save cut short leaves only a temporary file, and it is read the same way.
TEST_F(ProfileManagerTest, ATypedNameWhoseFileIsDamagedOrEmptyIsTakenBackAsAListedOne)
{
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    std::vector<uint8_t> countPastTheEnd = whole;
    countPastTheEnd[pf::kLevelCodeCountOffset] = 9;
    // Two bytes of the event count after the one level code: reading it whole would run
    // past the end of the file.
    const std::vector<uint8_t> cutInEventCount(
        whole.begin(), whole.begin() + pf::kLevelCodesOffset + pf::kLevelCodeRecordBytes + 2);
    const std::vector<uint8_t> fresh = Profile("Ann").ToFileBytes();
    const struct {
        const char* what;
        bool temporary;
        std::vector<uint8_t> file;
    } kCases[] = {
        {"cut in the events", false, {whole.begin(), whole.begin() + 1500}},
        {"cut in the name", false, {whole.begin(), whole.begin() + 5}},
        {"a byte too many", false, longer},
        {"records past the end", false, countPastTheEnd},
        {"cut inside its event count", false, cutInEventCount},
        {"empty", false, {}},
        {"a first save cut short", true, {fresh.begin(), fresh.begin() + 400}},
        {"a save cut short with progress in it", true, {whole.begin(), whole.begin() + 3000}},
        {"a first save that wrote nothing", true, {}},
    };
    struct Outcome {
        std::string told;
        std::vector<std::string> notices;
        std::vector<uint8_t> profile;
        std::vector<std::string> files;
        bool unsaved = false;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string file =
            c.temporary ? InProfiles(ProfileManager::GetProfileFileName("Ann") + "_tmp.upf")
                        : ProfilePath("Ann");
        Outcome seen[2];
        for (bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "typed again" : "listed");
            std::filesystem::remove_all(dir / "appdata");
            ASSERT_TRUE(tools::WriteFile(file, c.file));
            if (!typed) {
                ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
            }
            ProfileManager manager;
            testing::internal::CaptureStderr();
            const bool started = manager.Init();
            const bool taken = typed ? manager.CreateOrSelectProfile("Ann") : started;
            Outcome& o = seen[typed ? 1 : 0];
            o.told = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(taken);
            EXPECT_EQ(manager.GetNameRefusal(), ProfileManager::NameRefusal::None);
            ASSERT_NE(manager.GetCurrentProfile(), nullptr);
            EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "Ann");
            o.notices = manager.TakeNotices();
            o.profile = manager.GetCurrentProfile()->ToFileBytes();
            o.files = Listing();
            o.unsaved = manager.IsCurrentUnsaved();
            // The file stays as it was until the player's progress is saved over it.
            EXPECT_EQ(Read(file), c.file);
            EXPECT_EQ(Read(ListPath()), ListBytes(0, {"Ann"}));
            ASSERT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ProfilePath("Ann")), o.profile);
        }
        EXPECT_EQ(seen[1].told, seen[0].told);
        EXPECT_EQ(seen[1].notices, seen[0].notices);
        EXPECT_EQ(seen[1].profile, seen[0].profile);
        EXPECT_EQ(seen[1].files, seen[0].files);
        EXPECT_FALSE(seen[1].unsaved);

        Profile asRead("Ann");
        asRead.ReadFileBytes(c.file.data(), c.file.size());
        EXPECT_EQ(seen[1].profile, asRead.ToFileBytes());
        if (c.file.empty()) {
            EXPECT_EQ(seen[1].told, "Velmora: " + file + ": empty: the player starts afresh\n");
            EXPECT_EQ(seen[1].notices,
                      std::vector<std::string>{"Ann's progress was lost: the file was empty"});
            EXPECT_FALSE(std::filesystem::exists(SidePath("Ann", "damaged")));
        } else {
            EXPECT_EQ(seen[1].told,
                      "Velmora: " + file +
                          ": damaged: not a whole player file; read as far as it goes, its bytes kept in " +
                          SidePath("Ann", "damaged") + "\n");
            EXPECT_EQ(seen[1].notices,
                      std::vector<std::string>{
                          "Ann's progress was damaged: what could be read goes on, the rest is kept"});
            EXPECT_EQ(Read(SidePath("Ann", "damaged")), c.file);
        }
    }
}

// A save stopped before its rename leaves the player's whole progress under the temporary
// name. Beside a final file that is not whole (empty, or cut), that copy is what the player
// resumes from, the final file's bytes kept beside, and no step of a save, failed or stopped
// there, takes the whole copy away. Any other file there leaves the final one read as before,
// and another player's whole file there stays on disk.
TEST_F(ProfileManagerTest, AWholeCopyBesideAFinalFileThatIsNotWholeIsReadAndNeverLost)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("HQOfxorGm"), ProfileManager::GetProfileFileName("Ann"));
    const std::vector<uint8_t> earlier = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> later = [] {
        Profile ann = fixtures::PlayerInTheCellar("Ann");
        ann.SetChapter("LodgeUpper");
        ann.LogItemFound("Key");
        return ann.ToFileBytes();
    }();
    const std::vector<uint8_t> others = [] {
        Profile other = fixtures::PlayerInTheCellar("HQOfxorGm");
        other.SetChapter("Tower");
        return other.ToFileBytes();
    }();
    const std::vector<uint8_t> cutFinal(earlier.begin(), earlier.begin() + 500);
    const std::vector<uint8_t> cutCopy(later.begin(), later.begin() + 1500);
    auto asRead = [](const std::vector<uint8_t>& bytes) {
        Profile ann("Ann");
        ann.ReadFileBytes(bytes.data(), bytes.size());
        return ann.ToFileBytes();
    };
    const std::string final = ProfilePath("Ann");
    const std::string temporary = SidePath("Ann", "tmp");
    const std::string damaged = SidePath("Ann", "damaged");
    const std::string finalDamaged = "Velmora: " + final + ": damaged: not a whole player file; ";
    const std::string readAsFar = "read as far as it goes, its bytes kept in " + damaged + "\n";
    const std::string damaged2 = SidePath("Ann", "damaged2");
    const std::string readAsFarAgain = "read as far as it goes, its bytes kept in " + damaged2 + "\n";
    const std::string wholeCopyRead = "; read from " + temporary + ", the whole copy of its last save\n";
    const std::vector<std::string> damagedNotice = {
        "Ann's progress was damaged: what could be read goes on, the rest is kept"};
    // What the save does at the final name: writes the player there, fails (a folder cannot be
    // replaced), or writes nothing for a player who plays unsaved.
    enum class Save { Written, Fails, Unsaved };
    const struct {
        const char* what;
        bool folderAtFinal;
        std::vector<uint8_t> final;
        std::vector<uint8_t> temporary;
        std::vector<uint8_t> resumed;  // the player as read
        std::string told;
        std::vector<std::string> notices;
        std::vector<uint8_t> damagedCopy;  // none kept when empty
        Save save;
        bool temporaryStays;  // after the save
        std::vector<uint8_t> secondCopy = {};  // kept as the second damaged copy
    } kCases[] = {
        {"an empty final file, the whole copy beside", false, {}, later, later,
         "Velmora: " + final + ": empty" + wholeCopyRead, {}, {}, Save::Written, false},
        {"a final file cut at 500 bytes, the whole copy beside", false, cutFinal, later, later,
         finalDamaged + "its bytes kept in " + damaged + wholeCopyRead, {}, cutFinal, Save::Written, false},
        {"an empty final file, a cut copy beside", false, {}, cutCopy, asRead(cutCopy),
         "Velmora: " + final + ": empty; read from " + temporary + " instead\nVelmora: " + temporary +
             ": damaged: not a whole player file; " + readAsFar,
         damagedNotice, cutCopy, Save::Written, false},
        // Of two cut copies the one holding more whole fields goes on, and both are kept.
        {"a final file cut at 500 bytes, a longer cut copy beside", false, cutFinal, cutCopy, asRead(cutCopy),
         finalDamaged + "its bytes kept in " + damaged + "; read from " + temporary + " instead\nVelmora: " +
             temporary + ": damaged: not a whole player file; " + readAsFarAgain,
         damagedNotice, cutFinal, Save::Written, false, cutCopy},
        {"a final file cut at 1500 bytes, a shorter cut copy beside", false, cutCopy, cutFinal, asRead(cutCopy),
         "Velmora: " + temporary + ": damaged: not a whole player file; its bytes kept in " + damaged +
             "; read from " + final + " instead\n" + finalDamaged + readAsFarAgain,
         damagedNotice, cutFinal, Save::Written, false, cutCopy},
        // A save that did not end left a cut copy: it goes at the next save, kept first.
        {"a whole final file, a cut copy beside", false, earlier, cutCopy, earlier,
         "Velmora: " + temporary + ": damaged: not a whole player file; its bytes kept in " + damaged +
             "; read from " + final + ", the whole copy of its last save\n",
         {}, cutCopy, Save::Written, false},
        {"an empty final file, another player's whole file beside", false, {}, others,
         Profile("Ann").ToFileBytes(),
         "Velmora: " + final + ": empty: the player starts afresh\n",
         {"Ann's progress was lost: the file was empty"}, {}, Save::Written, true},
        {"a final file cut at 500 bytes, another player's whole file beside", false, cutFinal, others,
         asRead(cutFinal), finalDamaged + readAsFar, damagedNotice, cutFinal, Save::Written, true},
        {"a folder at the final name, the whole copy beside", true, {}, later, later, "", {}, {},
         Save::Fails, true},
        // Another player's file place is not taken over, whatever lies beside it.
        {"another player's cut file at the final name, the whole copy beside", false,
         {others.begin(), others.begin() + 500}, later, Profile("Ann").ToFileBytes(),
         "Velmora: " + final + ": holds another player; kept as it is, the player plays unsaved\n",
         {"Ann's file holds another player: this game is not saved"}, {}, Save::Unsaved, true},
    };
    auto setUp = [&](const auto& c) {
        std::filesystem::remove_all(dir / "appdata");
        if (c.folderAtFinal) {
            std::filesystem::create_directories(final);
        } else {
            ASSERT_TRUE(tools::WriteFile(final, c.final));
        }
        ASSERT_TRUE(tools::WriteFile(temporary, c.temporary));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        setUp(c);
        {
            ProfileManager manager;
            testing::internal::CaptureStderr();
            ASSERT_TRUE(manager.Init());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
            EXPECT_EQ(manager.TakeNotices(), c.notices);
            EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), c.resumed);
            EXPECT_EQ(manager.IsCurrentUnsaved(), c.save == Save::Unsaved);
            // Nothing is written over before a save.
            EXPECT_EQ(Read(temporary), c.temporary);
            if (!c.folderAtFinal) {
                EXPECT_EQ(Read(final), c.final);
            }

            EXPECT_EQ(manager.SaveAll(), c.save != Save::Fails);
            if (c.save == Save::Written) {
                EXPECT_EQ(Read(final), c.resumed);
            } else if (c.save == Save::Unsaved) {
                EXPECT_EQ(Read(final), c.final);
            }
            EXPECT_EQ(std::filesystem::exists(temporary), c.temporaryStays);
            if (c.temporaryStays) {
                EXPECT_EQ(Read(temporary), c.temporary);
            }
            EXPECT_EQ(Read(damaged), c.damagedCopy);
            EXPECT_EQ(std::filesystem::exists(damaged), !c.damagedCopy.empty());
            EXPECT_EQ(Read(damaged2), c.secondCopy);
            EXPECT_EQ(std::filesystem::exists(damaged2), !c.secondCopy.empty());
        }

        // A save cut short at any step: each whole file stays on disk, and the next start
        // resumes from what was read or from the save.
        if (!Profile::IsWholeFile(c.temporary.data(), c.temporary.size())) {
            continue;
        }
        for (bool stop : {false, true}) {
            for (int failAt = 0;; ++failAt) {
                SCOPED_TRACE(std::string(stop ? "stopped at step " : "failed step ") + std::to_string(failAt));
                setUp(c);
                ProfileManager manager;
                testing::internal::CaptureStderr();
                ASSERT_TRUE(manager.Init());
                manager.GetCurrentProfile()->SetChapter("Huts");
                const std::vector<uint8_t> saved = manager.GetCurrentProfile()->ToFileBytes();
                FaultyFileSystem faulty;
                faulty.failAt = failAt;
                faulty.stop = stop;
                {
                    FilesInUse use(&faulty);
                    manager.SaveAll();
                }
                const bool ownCopy = c.temporary == later;
                if (!ownCopy || std::filesystem::exists(temporary)) {
                    EXPECT_EQ(Read(temporary), c.temporary);
                }
                if (ownCopy && !std::filesystem::exists(temporary)) {
                    EXPECT_EQ(Read(final), saved);
                }
                ProfileManager next;
                ASSERT_TRUE(next.Init());
                testing::internal::GetCapturedStderr();
                const std::vector<uint8_t> resumed = next.GetCurrentProfile()->ToFileBytes();
                EXPECT_TRUE(resumed == c.resumed || resumed == saved);
                if (!faulty.triggered) {
                    EXPECT_EQ(resumed, c.save == Save::Written ? saved : c.resumed);
                    break;
                }
            }
        }
    }

    // Where the cut final file's bytes cannot be kept, neither file is written over: the
    // player goes on from the whole copy, unsaved, and is told.
    std::filesystem::remove_all(dir / "appdata");
    ASSERT_TRUE(tools::WriteFile(final, cutFinal));
    ASSERT_TRUE(tools::WriteFile(temporary, later));
    ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
    fixtures::RefusingFiles refusing;
    FilesInUse use(&refusing);
    ProfileManager manager;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              finalDamaged + "no copy could be kept (Permission denied), so it is kept as it is; read from " +
                  temporary + ", the whole copy of its last save, the player plays unsaved\n");
    EXPECT_EQ(manager.TakeNotices(),
              std::vector<std::string>{
                  "Ann's progress is damaged and could not be copied: this game is not saved"});
    EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), later);
    EXPECT_TRUE(manager.IsCurrentUnsaved());
    refusing.reason = 0;
    EXPECT_TRUE(manager.SaveAll());
    EXPECT_EQ(Read(final), cutFinal);
    EXPECT_EQ(Read(temporary), later);
}

TEST_F(ProfileManagerTest, ANameWithNothingToShowIsRefused)
{
    const struct {
        const char* name;
        ProfileManager::NameRefusal refusal;
    } kCases[] = {
        {" ", ProfileManager::NameRefusal::Blank},
        {"         ", ProfileManager::NameRefusal::Blank},
        {"", ProfileManager::NameRefusal::Blank},
        {" a ", ProfileManager::NameRefusal::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        std::filesystem::remove_all(dir / "appdata");
        ProfileManager manager;
        manager.Init();
        const bool taken = c.refusal == ProfileManager::NameRefusal::None;
        EXPECT_EQ(manager.CreateOrSelectProfile(c.name), taken);
        EXPECT_EQ(manager.GetNameRefusal(), c.refusal);
        EXPECT_EQ(manager.GetProfileCount(), taken ? 1 : 0);
        EXPECT_EQ(Listing().size(), taken ? 2u : 0u);
    }
}

// A deleted player's bytes stay on disk out of the way: a new player of that name starts
// afresh, and nothing more is saved for the deleted one.
TEST_F(ProfileManagerTest, ADeletedPlayersFileMakesWayForANewPlayerOfThatName)
{
    const std::vector<uint8_t> upper = [] {
        Profile ann = fixtures::PlayerInTheCellar("Ann");
        ann.SetChapter("LodgeUpper");
        return ann.ToFileBytes();
    }();
    const struct {
        const char* what;
        uint32_t index;
        bool cutSaveBeside;  // a whole temporary file left by a save stopped before its rename
    } kCases[] = {
        {"the current player", 0, false},
        {"another player, with a save stopped beside the file", 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), upper));
        if (c.cutSaveBeside) {
            ASSERT_TRUE(tools::WriteFile(
                InProfiles(ProfileManager::GetProfileFileName("Ann") + "_tmp.upf"), upper));
        }
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(c.index, {"Ann", "Bob"})));
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());

        ASSERT_TRUE(manager.DeleteProfile("Ann"));
        EXPECT_EQ(Read(SidePath("Ann", "deleted")), upper);
        EXPECT_FALSE(std::filesystem::exists(ProfilePath("Ann")));
        EXPECT_TRUE(manager.SaveAll());
        EXPECT_FALSE(std::filesystem::exists(ProfilePath("Ann")));
        EXPECT_EQ(Listing().size(), c.cutSaveBeside ? 4u : 3u);

        ASSERT_TRUE(manager.CreateOrSelectProfile("Ann"));
        EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "");
        EXPECT_EQ(Read(ProfilePath("Ann")), Profile("Ann").ToFileBytes());
        EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Bob", "Ann"}));

        // Deleted once more, the earlier bytes stay beside the later ones.
        ASSERT_TRUE(manager.DeleteProfile("Ann"));
        EXPECT_EQ(Read(SidePath("Ann", "deleted")), upper);
        EXPECT_EQ(Read(SidePath("Ann", "deleted", c.cutSaveBeside ? 3 : 2)),
                  Profile("Ann").ToFileBytes());
    }
}

// A listed name whose file name is that of another player, whose file is cut short: the cut
// file still names its player, so it is neither read for the other nor saved over.
// A save killed while it wrote under the scratch name beside a reader's copy leaves bytes there
// that no reader takes and the next save of that name makes afresh: they are kept beside before
// the player is saved, and a delete moves them aside with the player's other files.
TEST_F(ProfileManagerTest, AnUnfinishedSavesBytesAreKeptBeforeAnySaveCanRemoveThem)
{
    const std::vector<uint8_t> upper = [] {
        Profile ann = fixtures::PlayerInTheCellar("Ann");
        ann.SetChapter("LodgeUpper");
        return ann.ToFileBytes();
    }();
    const std::vector<uint8_t> unfinished(upper.begin(), upper.begin() + 900);
    const std::string scratch = InProfiles(ProfileManager::GetProfileFileName("Ann") + "_tmp.upf.new");
    for (uint32_t index : {0u, 1u}) {
        SCOPED_TRACE(index == 0 ? "Ann current" : "Ann listed, not current");
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), upper));
        ASSERT_TRUE(tools::WriteFile(scratch, unfinished));
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(index, {"Ann", "Bob"})));
        ProfileManager manager;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.Init());
        if (index == 0) {
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + scratch + ": left by a save that did not end; its bytes kept in " +
                          SidePath("Ann", "damaged") + ", and removed\n");
            EXPECT_EQ(Read(SidePath("Ann", "damaged")), unfinished);
            EXPECT_FALSE(std::filesystem::exists(scratch));
            EXPECT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ProfilePath("Ann")), upper);
            continue;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(manager.DeleteProfile("Ann"));
        EXPECT_EQ(Read(SidePath("Ann", "deleted")), upper);
        EXPECT_EQ(Read(SidePath("Ann", "deleted", 2)), unfinished);
        EXPECT_FALSE(std::filesystem::exists(scratch));
        ASSERT_TRUE(manager.CreateOrSelectProfile("Ann"));
        EXPECT_EQ(Read(ProfilePath("Ann")), Profile("Ann").ToFileBytes());
        EXPECT_EQ(Read(SidePath("Ann", "deleted", 2)), unfinished);
    }
}

TEST_F(ProfileManagerTest, AFileCutShortIsCheckedForItsOwnerToo)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("HQOfxorGm"), ProfileManager::GetProfileFileName("Ann"));
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 1500);
    ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), cut));
    ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(1, {"Ann", "HQOfxorGm"})));

    ProfileManager manager;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ProfilePath("Ann") +
                  ": holds another player; kept as it is, the player plays unsaved\n");
    EXPECT_EQ(manager.TakeNotices(),
              std::vector<std::string>{"HQOfxorGm's file holds another player: this game is not saved"});
    EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), "HQOfxorGm");
    EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "");
    EXPECT_TRUE(manager.SaveAll());
    EXPECT_EQ(Read(ProfilePath("Ann")), cut);
    EXPECT_EQ(Listing().size(), 2u);

    // Ann's own cut file is hers: read as far as it goes, its bytes kept first.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(manager.SelectProfile("Ann"));
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "Cellar");
    EXPECT_EQ(Read(SidePath("Ann", "damaged")), cut);
}

// Deleting one of two listed names that share a file name leaves the other player's file
// where it is, whole or cut short.
TEST_F(ProfileManagerTest, DeletingANameThatSharesAFileLeavesTheOtherPlayersFile)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("2n3mnwl"), ProfileManager::GetProfileFileName("9zi2nlu"));
    const std::vector<uint8_t> owners = fixtures::PlayerInTheCellar("2n3mnwl").ToFileBytes();
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } kCases[] = {
        {"a whole file", owners},
        {"a file cut short", {owners.begin(), owners.begin() + 1500}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("2n3mnwl"), c.file));
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(2, {"2n3mnwl", "9zi2nlu", "Bob"})));
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        EXPECT_TRUE(manager.DeleteProfile("9zi2nlu"));
        EXPECT_EQ(Read(ListPath()), ListBytes(1, {"2n3mnwl", "Bob"}));
        EXPECT_EQ(Read(ProfilePath("2n3mnwl")), c.file);
        EXPECT_FALSE(std::filesystem::exists(SidePath("2n3mnwl", "deleted")));
    }
}

// A file too short to name its player (cut inside the name) is the player's whose file name
// it stands under, whichever listed name that is: the start reads it as theirs, its bytes kept
// first, and a delete moves it out of the way, so that the name starts afresh.
TEST_F(ProfileManagerTest, AFileTooShortToNameItsPlayerIsTheirsAtTheStartAndInADelete)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("2n3mnwl"), ProfileManager::GetProfileFileName("9zi2nlu"));
    const struct {
        const char* what;
        std::vector<std::string> listed;  // Bob last
        const char* deleted;
        const char* after;  // the name taken again once the file is aside
    } kCases[] = {
        {"a name of its own", {"Ann", "Bob"}, "Ann", "Ann"},
        {"the first of two names of one file", {"2n3mnwl", "9zi2nlu", "Bob"}, "2n3mnwl", "9zi2nlu"},
        {"the second of two names of one file", {"2n3mnwl", "9zi2nlu", "Bob"}, "9zi2nlu", "2n3mnwl"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar(c.listed[0].c_str()).ToFileBytes();
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 5);

        // At the start, each name of the file reads it as its own.
        for (size_t current = 0; current + 1 < c.listed.size(); ++current) {
            const std::string player = c.listed[current];
            SCOPED_TRACE(player + " current");
            std::filesystem::remove_all(dir / "appdata");
            ASSERT_TRUE(tools::WriteFile(ProfilePath(player.c_str()), cut));
            ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
            ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(static_cast<uint32_t>(current), c.listed)));
            ProfileManager manager;
            testing::internal::CaptureStderr();
            ASSERT_TRUE(manager.Init());
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + ProfilePath(player.c_str()) +
                          ": damaged: not a whole player file; read as far as it goes, its bytes kept in " +
                          SidePath(player.c_str(), "damaged") + "\n");
            EXPECT_EQ(player, manager.GetCurrentProfile()->GetName());
            EXPECT_FALSE(manager.IsCurrentUnsaved());
            EXPECT_EQ(Read(SidePath(player.c_str(), "damaged")), cut);
            ASSERT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ProfilePath(player.c_str())), manager.GetCurrentProfile()->ToFileBytes());
        }

        // Deleted while another plays, the name's file goes aside as it is.
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath(c.deleted), cut));
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        const uint32_t bob = static_cast<uint32_t>(c.listed.size() - 1);
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(bob, c.listed)));
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(manager.DeleteProfile(c.deleted));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + ProfilePath(c.deleted) + ": deleted; the file kept in " +
                      SidePath(c.deleted, "deleted") + "\n");
        EXPECT_EQ(Read(SidePath(c.deleted, "deleted")), cut);
        EXPECT_FALSE(std::filesystem::exists(ProfilePath(c.deleted)));
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{std::string(c.deleted) + " was deleted"});

        // The name taken again starts afresh, with nothing to tell.
        testing::internal::CaptureStderr();
        manager.CreateOrSelectProfile(c.after);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(manager.TakeNotices().empty());
        ASSERT_NE(manager.GetCurrentProfile(), nullptr);
        EXPECT_STREQ(manager.GetCurrentProfile()->GetName(), c.after);
        EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), Profile(c.after).ToFileBytes());
        EXPECT_FALSE(manager.IsCurrentUnsaved());
        ASSERT_TRUE(manager.SaveAll());
        EXPECT_EQ(Read(ProfilePath(c.after)), Profile(c.after).ToFileBytes());
        EXPECT_EQ(Read(SidePath(c.deleted, "deleted")), cut);
        EXPECT_FALSE(std::filesystem::exists(SidePath(c.after, "damaged")));
    }
}

// A delete whose file cannot be moved out of the way is refused: the player stays listed,
// in their row, with their file; the reason is told, and no save is said to have failed.
TEST_F(ProfileManagerTest, ADeleteThatCannotMoveTheFileAsideIsRefusedAndTheListKept)
{
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> leftover(ann.begin(), ann.begin() + 1500);
    const struct {
        const char* what;
        uint32_t index;  // 0: Ann is current
        int copies;      // files of other bytes in the way already
        std::string reason;
        bool temporaryRefused;  // Ann's final file moves, the cut save beside it does not
    } kCases[] = {
        {"a rename refused", 1, 0, "Permission denied", false},
        {"a rename refused, the current player", 0, 0, "Permission denied", false},
        {"a hundred names taken", 1, 100, "too many copies", false},
        {"the temporary file's rename refused after the final file's", 1, 0, "Permission denied", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), ann));
        if (c.temporaryRefused) {
            ASSERT_TRUE(tools::WriteFile(SidePath("Ann", "tmp"), leftover));
        }
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(c.index, {"Ann", "Bob"})));
        for (int n = 1; n <= c.copies; ++n) {
            ASSERT_TRUE(tools::WriteFile(SidePath("Ann", "deleted", n), {1, 2, 3}));
        }
        const std::vector<std::string> files = Listing();
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        const std::vector<uint8_t> list = Read(ListPath());
        fixtures::RefusingRenames recording;
        if (c.temporaryRefused) {
            recording.refuses = [](const std::string& from, const std::string& to) {
                return from.find("_tmp") != std::string::npos && to.find("_deleted") != std::string::npos;
            };
        } else if (c.copies == 0) {
            recording.RefuseTo("_deleted");
        }
        {
            FilesInUse use(&recording);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(manager.DeleteProfile("Ann"));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + ProfilePath("Ann") + ": not deleted (" + c.reason +
                          "); the player stays in the list\n");
        }
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{"Ann could not be deleted (" + c.reason + ")"});
        EXPECT_EQ(manager.GetSaveError(), 0);
        std::vector<std::string> names;
        EXPECT_EQ(manager.CopyNames(&names), 2);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_EQ(manager.GetCurrentIndex(), c.index);
        EXPECT_EQ(manager.IsCurrentUnsaved(), false);
        EXPECT_EQ(Read(ListPath()), list);
        EXPECT_EQ(Read(ProfilePath("Ann")), ann);
        EXPECT_EQ(Listing(), files);
        if (c.temporaryRefused) {
            // The final file went aside first, and came back.
            EXPECT_EQ(std::count_if(recording.log.begin(), recording.log.end(),
                                    [&](const std::string& line) {
                                        return line == "rename " + ProfilePath("Ann") + " " +
                                                           SidePath("Ann", "deleted");
                                    }),
                      1);
            EXPECT_EQ(Read(SidePath("Ann", "tmp")), leftover);
        }

        // The next start finds Ann as before.
        ASSERT_TRUE(manager.SaveAll());
        ProfileManager next;
        ASSERT_TRUE(next.Init());
        ASSERT_TRUE(next.SelectProfile("Ann"));
        EXPECT_STREQ(next.GetCurrentProfile()->GetChapter(), "Cellar");
    }
}

// A step of a delete that reports a failure may have been done all the same (a rename on NFS
// whose reply was lost): the game goes on from what stands at both names. A move that landed
// is a delete done, or a way back made; what is told is what happened, a listed player never
// gets a fresh file over her progress, and the game's own move is never a change from outside.
TEST_F(ProfileManagerTest, ADeleteGoesOnFromWhatStandsAfterAStepThatReportedAFailure)
{
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> leftover(ann.begin(), ann.begin() + 1500);
    using Rename = std::function<bool(const std::string&, const std::string&)>;
    const std::string tmpList = InProfiles("8013572_tmp.plf");
    const std::string annFile = ProfilePath("Ann");
    const std::string annTmp = SidePath("Ann", "tmp");
    const std::string annAside = SidePath("Ann", "deleted");
    int listRenames = 0;
    const struct {
        const char* what;
        uint32_t index;  // 0: Ann is current
        bool withTemporary;
        int reason;
        Rename refuses;
        Rename lands;
        bool deleted;
    } kCases[] = {
        {"the file's move aside lands, reported missing", 0, false, ENOENT,
         [&](auto& from, auto&) { return from == annFile; }, [](auto&, auto&) { return true; }, true},
        {"the file's move aside lands, reported an input/output error", 1, false, EIO,
         [&](auto& from, auto&) { return from == annFile; }, [](auto&, auto&) { return true; }, true},
        {"the list's rename lands, reported an input/output error", 0, false, EIO,
         [&](auto& from, auto&) { return from == tmpList; }, [](auto&, auto&) { return true; }, true},
        {"the temporary file's move refused, the way back of the final file lands reported failed", 1, true,
         EACCES,
         [&](auto& from, auto& to) { return from == annTmp || to == annFile; },
         [&](auto&, auto& to) { return to == annFile; }, false},
        {"the file's move refused, the list naming Ann again lands reported failed", 0, false, EACCES,
         [&](auto& from, auto&) { return from == annFile || (from == tmpList && ++listRenames == 2); },
         [&](auto& from, auto&) { return from == tmpList; }, false},
        // Neither all aside nor all back: what went stays kept, and the list already lacks her.
        {"the temporary file's move refused, and the final file's way back", 1, true, EACCES,
         [&](auto& from, auto& to) { return from == annTmp || to == annFile; },
         [](auto&, auto&) { return false; }, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        listRenames = 0;
        ASSERT_TRUE(tools::WriteFile(annFile, ann));
        if (c.withTemporary) {
            ASSERT_TRUE(tools::WriteFile(annTmp, leftover));
        }
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(c.index, {"Ann", "Bob"})));
        auto game = std::make_unique<ProfileManager>();
        ProfileManager& manager = *game;
        ASSERT_TRUE(manager.Init());
        fixtures::RefusingRenames renames;
        renames.reason = c.reason;
        renames.refuses = c.refuses;
        renames.lands = c.lands;
        std::vector<std::string> notices;
        {
            FilesInUse use(&renames);
            testing::internal::CaptureStderr();
            manager.DeleteProfile("Ann");
            notices = manager.TakeNotices();
            // What follows the delete is saved as this game left it: nothing is refused.
            manager.SaveAll();
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(told.find("outside"), std::string::npos) << told;
            EXPECT_EQ(told.find("gone since"), std::string::npos) << told;
            EXPECT_EQ(told.find("made since"), std::string::npos) << told;
        }
        std::vector<std::string> names;
        manager.CopyNames(&names);
        const bool unsaved = manager.IsCurrentUnsaved();
        game.reset();
        ProfileManager next;
        next.Init();
        std::vector<std::string> listed;
        next.CopyNames(&listed);
        if (c.deleted) {
            std::vector<std::string> want;
            if (c.withTemporary) {
                want.push_back("Ann was deleted, but a file of theirs could not be moved aside (Permission denied)");
                EXPECT_EQ(Read(annTmp), leftover);
            } else {
                want.push_back("Ann was deleted");
            }
            EXPECT_EQ(notices, want);
            EXPECT_EQ(names, std::vector<std::string>{"Bob"});
            EXPECT_EQ(listed, std::vector<std::string>{"Bob"});
            EXPECT_EQ(Read(annAside), ann);
            EXPECT_FALSE(std::filesystem::exists(annFile));
            EXPECT_EQ(unsaved, c.index == 0);
        } else {
            EXPECT_EQ(notices, std::vector<std::string>{"Ann could not be deleted (" +
                                                        std::string(std::strerror(c.reason)) + ")"});
            EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
            EXPECT_EQ(listed, (std::vector<std::string>{"Ann", "Bob"}));
            EXPECT_EQ(Read(annFile), ann);
            EXPECT_FALSE(std::filesystem::exists(annAside));
            EXPECT_FALSE(unsaved);
            // Her progress is where the list says: never a fresh file over it.
            ASSERT_TRUE(next.SelectProfile("Ann"));
            EXPECT_STREQ(next.GetCurrentProfile()->GetChapter(), "Cellar");
        }
    }
}

// A move aside that reports a failure having done only half of itself (her file gone and
// nothing at the side name, or a copy there and her file still standing) is no delete: nothing
// is said to be kept where it is not, and a file that stands keeps its player listed.
TEST_F(ProfileManagerTest, AMoveAsideHalfDoneIsNoDelete)
{
    using Landing = fixtures::RefusingRenames::Landing;
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::string annFile = ProfilePath("Ann");
    const std::string annAside = SidePath("Ann", "deleted");
    const struct {
        const char* what;
        Landing landing;
    } kCases[] = {
        {"her file gone, nothing at the side name", Landing::SourceGone},
        {"a copy at the side name, her file still there", Landing::CopyMade},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(annFile, ann));
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(1, {"Ann", "Bob"})));
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        fixtures::RefusingRenames renames;
        renames.reason = EIO;
        renames.refuses = [&](const std::string& from, const std::string&) { return from == annFile; };
        renames.lands = [](const std::string&, const std::string&) { return true; };
        renames.landing = c.landing;
        {
            FilesInUse use(&renames);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(manager.DeleteProfile("Ann"));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Velmora: " + annFile + ": not deleted (Input/output error); the player stays in the list\n");
        }
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{"Ann could not be deleted (Input/output error)"});
        std::vector<std::string> names;
        manager.CopyNames(&names);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_EQ(Read(ListPath()), ListBytes(1, {"Ann", "Bob"}));
        if (c.landing == Landing::CopyMade) {
            EXPECT_EQ(Read(annFile), ann);
            ProfileManager next;
            ASSERT_TRUE(next.Init());
            ASSERT_TRUE(next.SelectProfile("Ann"));
            EXPECT_STREQ(next.GetCurrentProfile()->GetChapter(), "Cellar");
        } else {
            EXPECT_FALSE(std::filesystem::exists(annFile));
            EXPECT_FALSE(std::filesystem::exists(annAside));
        }
    }
}

// A list that could not be read goes aside only as it was found: one another game wrote since
// in its place stays, and the player is told; nothing is said to have moved. A scratch list
// found alone, unreadable, goes aside the same before the list is written.
TEST_F(ProfileManagerTest, AnUnreadableListGoesAsideOnlyWhileItIsWhatWasFound)
{
    const std::string aside = InProfiles("8013572_unreadable.plf");
    const struct {
        const char* what;
        std::string unreadable;
        bool rewritten;  // another game wrote a list at the list's name since
    } kCases[] = {
        {"the list is as it was found", ListPath(), false},
        {"another game wrote a list there since", ListPath(), true},
        {"only the scratch list stands", InProfiles("8013572_tmp.plf"), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        std::filesystem::create_directories(ProfilesFolder());
        // One byte past what is read, without taking the disk.
        ASSERT_TRUE(tools::WriteFile(c.unreadable, {}));
        std::filesystem::resize_file(c.unreadable, platform::FileSystem::kMaxFileSize + 1);
        testing::internal::CaptureStderr();
        ProfileManager manager;
        EXPECT_FALSE(manager.Init());
        const std::vector<uint8_t> theirs = ListBytes(0, {"Ann", "Cy"});
        if (c.rewritten) {
            ASSERT_TRUE(tools::WriteFile(ListPath(), theirs));
        }
        manager.TakeNotices();
        manager.CreateOrSelectProfile("Bob");
        const std::string told = testing::internal::GetCapturedStderr();
        const std::vector<std::string> notices = manager.TakeNotices();
        if (c.rewritten) {
            EXPECT_EQ(Read(ListPath()), theirs);
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_EQ(notices, std::vector<std::string>{"The saved list of players was changed outside this "
                                                        "game: this game does not save over it"});
            EXPECT_NE(told.find(ListPath() + ": not the bytes this game last read or wrote there"),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("moved to"), std::string::npos) << told;
        } else {
            EXPECT_EQ(std::filesystem::file_size(aside), platform::FileSystem::kMaxFileSize + 1);
            EXPECT_FALSE(std::filesystem::exists(InProfiles("8013572_tmp.plf")));
            EXPECT_EQ(Read(ListPath()), ListBytes(0, {"Bob"}));
            EXPECT_TRUE(notices.empty());
            EXPECT_NE(told.find(c.unreadable + ": moved to " + aside + " before a new list is written"),
                      std::string::npos)
                << told;
        }
    }
}

// The file the reader takes is the one moved, under the first side name nothing stands at,
// and the folder is synced once the move is made.
TEST_F(ProfileManagerTest, ADeletedPlayersFileGoesToTheFirstFreeSideName)
{
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::string fileName = ProfileManager::GetProfileFileName("Ann");
    const struct {
        const char* what;
        std::string file;  // where Ann's file is found
        bool folderFirst;  // a folder at the first side name
        bool fifoSecond;   // a FIFO at the second
        int aside;         // the side name taken
    } kCases[] = {
        {"the final file", fileName + ".upf", false, false, 1},
        {"a folder in the way", fileName + ".upf", true, false, 2},
        {"a folder and a FIFO in the way", fileName + ".upf", true, true, 3},
        {"the file spelled in capitals", fileName + ".UPF", false, false, 1},
        {"only the temporary file", fileName + "_tmp.upf", true, false, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(InProfiles(c.file), ann));
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(1, {"Ann", "Bob"})));
        if (c.folderFirst) {
            std::filesystem::create_directory(SidePath("Ann", "deleted"));
        }
        if (c.fifoSecond) {
            ASSERT_TRUE(fixtures::MakeFifo(SidePath("Ann", "deleted", 2)));
        }
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        fixtures::RefusingRenames recording;
        {
            FilesInUse use(&recording);
            EXPECT_TRUE(manager.DeleteProfile("Ann"));
        }
        EXPECT_EQ(Read(SidePath("Ann", "deleted", c.aside)), ann);
        EXPECT_FALSE(std::filesystem::exists(InProfiles(c.file)));
        EXPECT_EQ(Read(ListPath()), ListBytes(0, {"Bob"}));
        ASSERT_GE(recording.log.size(), 2u);
        EXPECT_EQ(recording.log[recording.log.size() - 2],
                  "rename " + InProfiles(c.file) + " " + SidePath("Ann", "deleted", c.aside));
        EXPECT_EQ(recording.log.back(), "sync " + ProfilesFolder());
    }
}

// A damaged file's copy passes over a name held by a folder, and a hundred copies are the most
// kept of one file: past them the file is kept as it is and the player plays unsaved.
TEST_F(ProfileManagerTest, ADamagedFilesCopyTakesTheFirstFreeNameOfAHundred)
{
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 1500);
    const struct {
        const char* what;
        bool folderFirst;
        int copies;  // of other bytes, after the folder
        int kept;    // the copy's number, 0: none
    } kCases[] = {
        {"a folder at the first name", true, 0, 2},
        {"ninety-nine copies", false, 99, 100},
        {"a hundred copies", false, 100, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Ann"), cut));
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Ann"})));
        if (c.folderFirst) {
            std::filesystem::create_directory(SidePath("Ann", "damaged"));
        }
        for (int n = 1; n <= c.copies; ++n) {
            ASSERT_TRUE(tools::WriteFile(SidePath("Ann", "damaged", n), {static_cast<uint8_t>(n)}));
        }
        ProfileManager manager;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.Init());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager.IsCurrentUnsaved(), c.kept == 0);
        if (c.kept == 0) {
            EXPECT_EQ(told, "Velmora: " + ProfilePath("Ann") +
                                ": damaged: not a whole player file; no copy could be kept (too many "
                                "copies), so it is kept as it is and the player plays unsaved\n");
            EXPECT_TRUE(manager.SaveAll());
            EXPECT_EQ(Read(ProfilePath("Ann")), cut);
        } else {
            EXPECT_EQ(Read(SidePath("Ann", "damaged", c.kept)), cut);
            EXPECT_NE(told.find("its bytes kept in " + SidePath("Ann", "damaged", c.kept) + "\n"),
                      std::string::npos)
                << told;
            EXPECT_TRUE(manager.SaveAll());
            EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "Cellar");
        }
    }
}

// Deleting the last player leaves a list of its index alone; the next start reads it as a list
// with no player, and says nothing.
TEST_F(ProfileManagerTest, TheListLeftOnceTheLastPlayerIsDeletedIsReadSilently)
{
    WritePlayers(0, {"Ann"});
    {
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.DeleteProfile("Ann"));
        testing::internal::GetCapturedStderr();
    }
    ASSERT_EQ(Read(ListPath()), ListBytes(0, {}));
    ProfileManager next;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(next.Init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(next.TakeNotices().empty());
}

// A list that is there but cannot be read may hold every player: it is never written over.
// Before a new list is written it is moved aside, its bytes as they were.
TEST_F(ProfileManagerTest, AListThatCannotBeReadIsMovedAsideBeforeANewOneIsWritten)
{
    const struct {
        const char* what;
        bool temporaryList;  // a list of the last save beside it gives the names
        std::vector<std::string> newList;
        std::string notice;
    } kCases[] = {
        {"no other list", false, {"Cid"},
         std::string("The list of players cannot be read (") + kTooLarge +
             "): it is kept, type your name again to go on"},
        {"a list of the last save beside it", true, {"Ann", "Bob", "Cid"},
         std::string("The list of players cannot be read (") + kTooLarge +
             "): it is kept, the names come from its last save"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        WritePlayers(1, {"Ann", "Bob"});
        WriteUnreadableFile(ListPath());
        if (c.temporaryList) {
            ASSERT_TRUE(tools::WriteFile(InProfiles("8013572_tmp.plf"), ListBytes(1, {"Ann", "Bob"})));
        }
        ProfileManager manager;
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager.Init(), c.temporaryList);
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{c.notice});
        fixtures::RefusingRenames recording;
        {
            FilesInUse use(&recording);
            ASSERT_TRUE(manager.CreateOrSelectProfile("Cid"));
        }
        // The move is made lasting before the new list may replace anything.
        const std::string moved = "rename " + ListPath() + " " + InProfiles("8013572_unreadable.plf");
        const auto move = std::find(recording.log.begin(), recording.log.end(), moved);
        ASSERT_NE(move, recording.log.end());
        ASSERT_NE(move + 1, recording.log.end());
        EXPECT_EQ(*(move + 1), "sync " + ProfilesFolder());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + ListPath() + ": cannot be read (" + kTooLarge +
                      "); kept, never written over\nVelmora: " + ListPath() + ": moved to " +
                      InProfiles("8013572_unreadable.plf") + " before a new list is written\n");
        EXPECT_EQ(std::filesystem::file_size(InProfiles("8013572_unreadable.plf")),
                  platform::FileSystem::kMaxFileSize + 1);
        EXPECT_EQ(Read(ListPath()), ListBytes(static_cast<uint32_t>(c.newList.size() - 1), c.newList));
        EXPECT_EQ(Read(ProfilePath("Ann")).size(), Profile("Ann").ToFileBytes().size());
    }

    // Where it cannot be moved, no list is written, and the save says why.
    std::filesystem::remove_all(dir / "appdata");
    WritePlayers(1, {"Ann", "Bob"});
    WriteUnreadableFile(ListPath());
    ProfileManager manager;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.Init());
    fixtures::RefusingRenames recording;
    recording.RefuseTo("_unreadable");
    {
        FilesInUse use(&recording);
        manager.CreateOrSelectProfile("Cid");
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.GetSaveError(), EACCES);
    EXPECT_EQ(std::filesystem::file_size(ListPath()), platform::FileSystem::kMaxFileSize + 1);
    EXPECT_FALSE(std::filesystem::exists(InProfiles("8013572_unreadable.plf")));
}

// What is wrong with a player's file is told once a start, however often the player is chosen.
TEST_F(ProfileManagerTest, EachFilesFaultIsToldOnceAStart)
{
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const struct {
        const char* what;
        const char* player;
        std::vector<uint8_t> file;  // at the player's file name
        bool unreadable;
        bool folder;
    } kCases[] = {
        {"a damaged file", "Ann", {whole.begin(), whole.begin() + 1500}, false, false},
        {"another player's file", "9zi2nlu", fixtures::PlayerInTheCellar("2n3mnwl").ToFileBytes(), false,
         false},
        {"a file that cannot be read", "Ann", {}, true, false},
        {"a folder", "Ann", {}, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "appdata");
        ASSERT_TRUE(tools::WriteFile(ProfilePath("Bob"), Profile("Bob").ToFileBytes()));
        if (c.unreadable) {
            WriteUnreadableFile(ProfilePath(c.player));
        } else if (c.folder) {
            std::filesystem::create_directories(ProfilePath(c.player));
        } else {
            ASSERT_TRUE(tools::WriteFile(ProfilePath(c.player), c.file));
        }
        ASSERT_TRUE(tools::WriteFile(ListPath(), ListBytes(0, {"Bob", c.player})));
        for (int start = 0; start < 2; ++start) {
            ProfileManager manager;
            ASSERT_TRUE(manager.Init());
            testing::internal::CaptureStderr();
            std::vector<std::string> notices;
            for (int choice = 0; choice < 3; ++choice) {
                manager.SelectProfile(c.player);
                manager.SelectProfile("Bob");
                for (const std::string& n : manager.TakeNotices()) {
                    notices.push_back(n);
                }
            }
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
            EXPECT_EQ(told.rfind("Velmora: " + ProfilePath(c.player) + ": ", 0), 0u) << told;
            EXPECT_EQ(notices.size(), 1u);
        }
    }
}

namespace {

// An environment variable set, or unset, for the scope, and put back as it was after.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable)
    {
        const char* old = std::getenv(name);
        had = old != nullptr;
        saved = old ? old : "";
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (had) {
            setenv(name, saved.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    bool had = false;
    std::string saved;
};

}  // namespace

// Directory services may name a user "CORP\gina": the folder the environment gives is taken as
// it stands, and the player is made, saved, found at the next start and deleted there, each
// start on a file system of its own, as a new process has. Nothing is made where the '\' would
// read as a '/'.
TEST(ProfileManagerSystemFolders, AHomeWhosePathHoldsABackslashKeepsItsPlayers)
{
    struct Case {
        const char* what;
        // Below the temporary folder; null leaves the variable unset.
        const char* home;
        const char* dataHome;
        const char* profiles;
    };
    const Case cases[] = {
        {"a home of that name", "CORP\\gina", nullptr, "CORP\\gina/.local/share/Velmora/TAVEXO/Profiles"},
        {"a data folder of that name", "gina", "CORP\\gina\\data", "CORP\\gina\\data/Velmora/TAVEXO/Profiles"},
    };
    // Read past the game's file system, which would read the '\' as a '/'.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempDir dir;
        const std::string home = dir / c.home;
        const std::string dataHome = c.dataHome ? dir / c.dataHome : std::string();
        ASSERT_TRUE(std::filesystem::create_directories(home));
        ScopedEnv homeVariable("HOME", home.c_str());
        ScopedEnv dataVariable("XDG_DATA_HOME", c.dataHome ? dataHome.c_str() : nullptr);
        platform::DesktopFolders desktop;
        FoldersInUse useDesktop(&desktop);
        const std::string profiles = dir / c.profiles;
        const std::string gina = profiles + "/" + ProfileManager::GetProfileFileName("Gina") + ".upf";
        const std::string list = profiles + "/8013572.plf";
        const std::string deleted =
            profiles + "/" + ProfileManager::GetProfileFileName("Gina") + "_deleted.upf";
        testing::internal::CaptureStderr();
        {
            platform::FileSystem files;
            FilesInUse use(&files);
            ProfileManager manager;
            EXPECT_FALSE(manager.Init());
            EXPECT_EQ(manager.GetFolder(), profiles);
            EXPECT_TRUE(manager.CreateOrSelectProfile("Gina"));
            // Made current even where it cannot be saved.
            manager.GetCurrentProfile()->SetChapter("Chapter_Gina");
            EXPECT_TRUE(manager.SaveAll());
            EXPECT_EQ(manager.GetSaveError(), 0);
            EXPECT_TRUE(manager.TakeNotices().empty());
        }
        EXPECT_EQ(read(list), ListBytes(0, {"Gina"}));
        Profile saved("Gina");
        saved.SetChapter("Chapter_Gina");
        EXPECT_EQ(read(gina), saved.ToFileBytes());
        {
            platform::FileSystem files;
            FilesInUse use(&files);
            ProfileManager manager;
            EXPECT_TRUE(manager.Init());
            const Profile* found = manager.GetCurrentProfile();
            EXPECT_STREQ(found ? found->GetName() : "", "Gina");
            EXPECT_STREQ(found ? found->GetChapter() : "", "Chapter_Gina");
            EXPECT_TRUE(manager.DeleteProfile("Gina"));
            EXPECT_EQ(manager.GetSaveError(), 0);
        }
        EXPECT_EQ(read(deleted), saved.ToFileBytes());
        EXPECT_FALSE(std::filesystem::exists(gina));
        EXPECT_EQ(read(list), ListBytes(0, {}));
        {
            platform::FileSystem files;
            FilesInUse use(&files);
            ProfileManager manager;
            EXPECT_FALSE(manager.Init());
            EXPECT_EQ(manager.GetProfileCount(), 0);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + gina + ": deleted; the file kept in " + deleted + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "CORP"));
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// A save that keeps failing keeps what this game knows of the file at one copy, whatever the
// number of tries: a long session on a full disk does not grow the game by a file a save.
TEST_F(ProfileManagerTest, FailedSavesKeepOneRecordOfTheFile)
{
    ProfileManager manager;
    manager.Init();
    ASSERT_TRUE(manager.CreateOrSelectProfile("Ann"));
    for (int i = 0; manager.GetCurrentProfile()->ToFileBytes().size() < 300000; ++i) {
        manager.GetCurrentProfile()->LogItemFound(("Item" + std::to_string(i)).c_str());
    }
    ASSERT_TRUE(manager.SaveAll());
    fixtures::RefusingFiles full;
    full.reason = ENOSPC;
    FilesInUse use(&full);
    manager.SaveCurrentProfile();
    const size_t before = __sanitizer_get_current_allocated_bytes();
    for (int save = 0; save < 200; ++save) {
        EXPECT_FALSE(manager.SaveCurrentProfile());
    }
    EXPECT_LT(__sanitizer_get_current_allocated_bytes(), before + 4 * 1000 * 1000);
    EXPECT_EQ(manager.GetSaveError(), ENOSPC);
}
#endif
