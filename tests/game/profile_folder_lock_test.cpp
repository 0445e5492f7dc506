// Two games on one profiles folder: the first holds the folder and goes on saving; the second
// says so on standard error and in a banner, plays, and writes nothing there.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_folders.h"
#include "engine/platform/platform.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/banner_watch.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/profiles_folder.h"
#include "tests/support/refusing_files.h"
#include "tests/support/refusing_locks.h"
#include "tests/support/sample_tree.h"
#include "tests/support/shown_banners.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr const char* kHeldNotice = "Another game is saving the players' progress: this game is not saved";
constexpr const char* kAloneNotice = "The other game has closed: this game's progress is saved from now on";

// Every file of the folder with its bytes.
std::map<std::string, std::vector<uint8_t>> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        platform::FileSystem().ReadWholeFile(entry.path().string(), &files[entry.path().filename().string()]);
    }
    return files;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The chapter a player's file holds, empty when there is none.
std::string SavedChapter(const std::string& folder, const char* player)
{
    std::vector<uint8_t> bytes;
    if (!platform::FileSystem().ReadWholeFile(
            folder + "/" + ProfileManager::GetProfileFileName(player) + ".upf", &bytes)) {
        return {};
    }
    Profile read(player);
    read.ReadFileBytes(bytes.data(), bytes.size());
    return read.GetChapter();
}

// Players made in a folder of its own, in order, the first current at the chapter given: the
// games of one case find their profiles there while this lives.
class SeededFolder {
public:
    SeededFolder(std::initializer_list<const char*> players, const char* chapter)
    {
        ProfileManager seeder;
        seeder.Init();
        for (const char* name : players) {
            EXPECT_TRUE(seeder.CreateOrSelectProfile(name));
        }
        EXPECT_TRUE(seeder.SelectProfile(*players.begin()));
        seeder.GetCurrentProfile()->SetChapter(chapter);
        EXPECT_TRUE(seeder.SaveAll());
        path = seeder.GetFolder();
    }
    const std::string& Path() const { return path; }

private:
    fixtures::TempDir dir;
    platform::HeadlessFolders folders{dir.Path()};
    fixtures::FoldersInUse use{&folders};
    std::string path;
};

class ProfileFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        platform::Get().folders = &folders;
        platform::Get().files = &files;
    }
    void TearDown() override { platform::Get() = saved; }

    static std::string FileOf(const std::string& folder, const char* player)
    {
        return folder + "/" + ProfileManager::GetProfileFileName(player) + ".upf";
    }
    static std::string FileOf(const ProfileManager& manager, const char* player)
    {
        return FileOf(manager.GetFolder(), player);
    }

    // Ann, listed and current, at chapter "Seeded"; the folder's path.
    std::string SeedAnn()
    {
        ProfileManager seeder;
        seeder.Init();
        EXPECT_TRUE(seeder.CreateOrSelectProfile("Ann"));
        seeder.GetCurrentProfile()->SetChapter("Seeded");
        EXPECT_TRUE(seeder.SaveAll());
        return seeder.GetFolder();
    }

    fixtures::TempDir root;
    platform::HeadlessFolders folders{root.Path()};
    platform::FileSystem files;
    platform::Platform saved;
};

}  // namespace

// Whatever the second manager is asked to do, the folder keeps every byte: no player file, no
// list, no copy of a damaged file, nothing moved aside. The first saves as before, and once the
// second is gone the folder is free for the next.
TEST_F(ProfileFolderLockTest, ASecondManagerWritesNothingWhileTheFirstHoldsTheFolder)
{
    {
        ProfileManager seeder;
        seeder.Init();
        ASSERT_TRUE(seeder.CreateOrSelectProfile("Bob"));
        ASSERT_TRUE(seeder.CreateOrSelectProfile("Ann"));
        // Bob's file cut short: choosing him keeps a copy of it, where a save may be made.
        std::vector<uint8_t> bob = Profile("Bob").ToFileBytes();
        bob.resize(500);
        ASSERT_TRUE(tools::WriteFile(FileOf(seeder, "Bob"), bob));
    }
    auto owner = std::make_unique<ProfileManager>();
    ProfileManager& first = *owner;
    ASSERT_TRUE(first.Init());
    EXPECT_TRUE(first.TakeNotices().empty());
    const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(first.GetFolder());

    ProfileManager second;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(second.Init());
    const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Velmora: " + first.GetFolder() + ": ", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("another game"), std::string::npos) << told[0];
    EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{kHeldNotice});
    EXPECT_STREQ(second.GetCurrentProfile()->GetName(), "Ann");

    ::testing::internal::CaptureStderr();
    second.GetCurrentProfile()->SetChapter("Later");
    EXPECT_FALSE(second.SaveCurrentProfile());
    EXPECT_FALSE(second.SaveAll());
    second.CreateOrSelectProfile("Cy");
    EXPECT_STREQ(second.GetCurrentProfile()->GetName(), "Cy");
    second.SelectProfile("Bob");
    second.TakeNotices();
    // The refusal gives the true reason, not that of an earlier write.
    EXPECT_FALSE(second.DeleteProfile("Ann"));
    EXPECT_EQ(second.TakeNotices(),
              std::vector<std::string>{"Ann could not be deleted (another game is saving the players)"});
    second.SaveAll();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(second.GetSaveError(), 0);
    EXPECT_EQ(FolderFiles(first.GetFolder()), before);

    first.GetCurrentProfile()->SetChapter("Garden");
    EXPECT_TRUE(first.SaveAll());
    Profile read("Ann");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(files.ReadWholeFile(FileOf(first, "Ann"), &bytes));
    read.ReadFileBytes(bytes.data(), bytes.size());
    EXPECT_STREQ(read.GetChapter(), "Garden");

    // Once the first is gone the folder is the next one's, for its saves.
    const std::string folder = first.GetFolder();
    owner.reset();
    ProfileManager next;
    ASSERT_TRUE(next.Init());
    EXPECT_TRUE(next.TakeNotices().empty());
    next.GetCurrentProfile()->SetChapter("Next");
    EXPECT_TRUE(next.SaveAll());
}

// A game on the sample tree, its player Gina saved in the Garden, and a first game, still at
// its menu, holding the players' folder.
class SecondGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::AddSampleMovies(harness.movies);
        ASSERT_TRUE(harness.SeedPlayer("Gina", "Garden", "C1L2V1"));
        first = std::make_unique<ProfileManager>();
        ASSERT_TRUE(first->Init());
    }

    fixtures::TempDir profiles;
    GameHarness harness{fixtures::SampleTree(), profiles.Path()};
    std::unique_ptr<ProfileManager> first;
};

// The game started second tells the player on the menu's banner and on standard error, plays
// a chapter, and at its end the files are as the first game keeps them.
TEST_F(SecondGameTest, IsToldOnTheMenuPlaysAndLeavesTheFilesAsTheyWere)
{
    const std::string folder = first->GetFolder();
    const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(folder);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.Start());
    Game* game = harness.GetGame();
    ASSERT_TRUE(harness.ToUncoveredMainMenu());
    harness.StepFrames(5);
    const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(told, std::vector<std::string>{"Velmora: " + folder +
                                             ": locked by another game, which saves the players: "
                                             "this game writes nothing here"});
    const std::vector<fixtures::ShownBanner> shown = fixtures::ShownBanners(game->GetMainMenu()->GetCanvas());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kHeldNotice);

    // The saved chapter is resumed, then left and the game closed: each saves in vain.
    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L2V1"));
    EXPECT_TRUE(harness.QuitAndClose());
    EXPECT_EQ(FolderFiles(folder), before);

    first->GetCurrentProfile()->SetLocation("C1L3V1", "");
    EXPECT_TRUE(first->SaveAll());
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    EXPECT_STREQ(after.GetCurrentProfile()->GetLocation(), "C1L3V1");
}

// Started while another game holds the folder: the player reads so on the menu, once more at
// the first refused save after that banner has gone, and then only standard error says it;
// once the other game has gone the next save lands and says so.
TEST_F(SecondGameTest, IsToldAgainOnceAfterItsStartAndSavesOnceAlone)
{
    const std::string folder = first->GetFolder();
    const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(folder);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.Start());
    BannerWatch watch(harness);
    ASSERT_TRUE(harness.ToUncoveredMainMenu());
    // Started while the start's banner stands: the loading's refused save adds no second one.
    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L2V1"));
    ASSERT_TRUE(watch.UntilGone());
    EXPECT_EQ(watch.read, std::vector<std::string>{kHeldNotice});
    // The first save refused after it has gone says it again, once.
    ASSERT_TRUE(harness.TravelTo("C1L1V1"));
    ASSERT_TRUE(harness.QuitToMainMenu());
    ASSERT_TRUE(watch.UntilGone());
    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L1V1"));
    ASSERT_TRUE(watch.UntilGone());
    EXPECT_EQ(watch.read, (std::vector<std::string>{kHeldNotice, kHeldNotice}));
    EXPECT_EQ(FolderFiles(folder), before);
    const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
    EXPECT_GE(std::count(told.begin(), told.end(),
                         "Velmora: " + folder +
                             ": held by another game, which saves the players: Gina's progress not written"),
              3);

    // The first game closes: the next save is this one's.
    first.reset();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.TravelTo("C1L2V1"));
    ASSERT_TRUE(harness.QuitToMainMenu());
    ASSERT_TRUE(watch.UntilGone());
    harness.Close();
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + folder +
                                       ": let go by the other game: this game saves here from now on"});
    EXPECT_EQ(watch.read.back(), "The other game has closed: this game's progress is saved from now on");
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    EXPECT_STREQ(after.GetCurrentProfile()->GetLocation(), "C1L2V1");
    EXPECT_NE(FolderFiles(folder), before);
}

// A save refused while the start's banner still stands adds no banner, and leaves nothing to
// tell later: once the other game has gone the player reads that it has closed, and never again
// that another game is saving.
TEST_F(SecondGameTest, ASaveRefusedUnderTheStartsBannerIsNotToldAfterTheOtherHasGone)
{

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.Start());
    BannerWatch watch(harness);
    ASSERT_TRUE(harness.ToUncoveredMainMenu());
    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L2V1"));
    ASSERT_TRUE(watch.UntilGone());
    EXPECT_EQ(watch.read, std::vector<std::string>{kHeldNotice});

    first.reset();
    ASSERT_TRUE(harness.TravelTo("C1L1V1"));
    ASSERT_TRUE(harness.QuitToMainMenu());
    ASSERT_TRUE(watch.UntilGone());
    harness.Close();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(watch.read, (std::vector<std::string>{kHeldNotice, kAloneNotice}));
    EXPECT_EQ(watch.overlaps, 0);
}

namespace {

// How the folder's locks are refused where a game starts: an errno value for each step, 0 where
// it goes through.
struct LockRefusals {
    int folderOpen = 0;
    int folderLock = 0;
    int fileOpen = 0;
    int fileLock = 0;
};

void Refuse(fixtures::RefusingLocks* locks, const std::string& folder, const LockRefusals& refusals)
{
    locks->RefuseOpen(folder, refusals.folderOpen);
    locks->RefuseLock(folder, refusals.folderLock);
    locks->RefuseOpen(folder + "/players.lock", refusals.fileOpen);
    locks->RefuseLock(folder + "/players.lock", refusals.fileLock);
}

std::string Reason(int error)
{
    return std::strerror(error);
}

}  // namespace

// Only a lock someone else holds means a second game. A folder the player may write but not
// list, a file system that locks only files or only what is open for writing: a lock file in
// the folder is made and locked, and the game saves, saying nothing; where the folder locks, no
// lock file is made. Where no lock at all can be had the game saves, and says once, on
// standard error and in a banner, that a second game would not be warned at its start.
TEST_F(ProfileFolderLockTest, ALockRefusedForAnyReasonButHeldIsNoSecondGame)
{
    enum Told { Nothing, Held, NoLock };
    const struct {
        const char* name;
        LockRefusals refused;
        bool lockFileThere;
        bool needsWriting;
        bool saves;
        Told told;
        bool lockFileAfter;
    } cases[] = {
        {"a folder that locks", {}, false, false, true, Nothing, false},
        {"a folder that cannot be listed (mode 0300)", {EACCES, 0, 0, 0}, false, false, true, Nothing, true},
        {"a folder that cannot be locked", {0, EOPNOTSUPP, 0, 0}, false, false, true, Nothing, true},
        {"a lock that needs a file open for writing, even on a folder", {}, false, true, true, Nothing, true},
        {"a lock file there that cannot be opened", {0, 0, EACCES, 0}, true, false, true, Nothing, true},
        {"another game holds the folder", {0, EWOULDBLOCK, 0, 0}, false, false, false, Held, false},
        {"another game holds the lock file", {0, 0, 0, EWOULDBLOCK}, true, false, false, Held, true},
        {"another game holds the lock file of a folder that cannot be listed", {EACCES, 0, 0, EWOULDBLOCK},
         false, false, false, Held, true},
        {"a file system without locks", {0, ENOLCK, 0, ENOLCK}, false, false, true, NoLock, true},
        {"a file system that supports no locks", {0, EOPNOTSUPP, 0, EOPNOTSUPP}, false, false, true, NoLock, true},
        {"a folder that cannot be listed, without locks", {EACCES, 0, 0, ENOLCK}, false, false, true, NoLock, true},
        {"neither can be opened", {EACCES, 0, EACCES, 0}, false, false, true, NoLock, false},
    };
    const std::string folder = SeedAnn();
    const std::string lockFile = folder + "/players.lock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tools::WriteFile(folder + "/" + ProfileManager::GetProfileFileName("Ann") + ".upf",
                                     Profile("Ann").ToFileBytes()));
        std::filesystem::remove(lockFile);
        if (c.lockFileThere) {
            ASSERT_TRUE(tools::WriteFile(lockFile, {}));
        }
        fixtures::RefusingLocks locks;
        locks.lockNeedsWriting = c.needsWriting;
        Refuse(&locks, folder, c.refused);
        ProfileManager game;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(game.Init());
        const std::vector<std::string> notices = game.TakeNotices();
        game.GetCurrentProfile()->SetChapter("Later");
        EXPECT_EQ(game.SaveAll(), c.saves);
        EXPECT_EQ(game.SaveAll(), c.saves);
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        const std::vector<std::string> toldAtSaves = game.TakeNotices();
        EXPECT_EQ(SavedChapter(folder, "Ann"), c.saves ? "Later" : "");
        EXPECT_EQ(std::filesystem::exists(lockFile), c.lockFileAfter);

        std::vector<std::string> wantTold;
        std::vector<std::string> wantNotices;
        if (c.told == Held) {
            wantTold.push_back("Velmora: " + folder + ": locked by another game, which saves the players: "
                               "this game writes nothing here");
            // Every refused save on standard error; the player told again at the saves.
            for (int save = 0; save < 2; ++save) {
                for (const char* what : {"Ann's progress", "the list of players"}) {
                    wantTold.push_back("Velmora: " + folder + ": held by another game, which saves the players: " +
                                       what + " not written");
                }
            }
            wantNotices.push_back(kHeldNotice);
        }
        EXPECT_EQ(toldAtSaves, c.told == Held ? std::vector<std::string>{kHeldNotice} : std::vector<std::string>{});
        if (c.told == NoLock) {
            const int fileError = c.refused.fileOpen ? c.refused.fileOpen : c.refused.fileLock;
            const int folderError = c.refused.folderOpen ? c.refused.folderOpen : c.refused.folderLock;
            wantTold.push_back("Velmora: " + folder + ": cannot be locked (the folder: " +
                               Reason(folderError) + "; players.lock: " + Reason(fileError) +
                               "): this game saves here, but a second game on this folder would "
                               "not be warned at its start");
            wantNotices.push_back("The players' folder cannot be locked (" + Reason(fileError) +
                                  "): a second game on it would not be warned at its start");
        }
        EXPECT_EQ(told, wantTold);
        EXPECT_EQ(notices, wantNotices);
    }
}

// Two games whose folder changed between their starts, so that one could lock only the folder
// and the other only the lock file, or neither found the other's lock: whichever order they
// save in, the first save stands and the later game is told and writes nothing over it. A
// game that came second and saved nothing new costs the first nothing.
TEST_F(ProfileFolderLockTest, GamesThatCouldEachTakeADifferentLockNeverBothSave)
{
    const LockRefusals kUnlistable{EACCES, 0, 0, 0};
    const LockRefusals kLockFileRefused{0, 0, EACCES, 0};
    const LockRefusals kFree{};
    enum LockFile { None, Empty, AFolder };
    const struct {
        const char* name;
        LockFile lockFile;
        LockRefusals atFirst;
        LockRefusals atSecond;
        bool firstLocksOnlyTheFolder;  // as a game of an earlier build does
        bool secondTold;
    } cases[] = {
        {"the folder (no lock file there), then the lock file only", None, kFree, kUnlistable, false, false},
        {"the lock file only, then the folder only", None, kUnlistable, kLockFileRefused, false, false},
        {"the folder, then neither (a folder at the lock file's name)", AFolder, kFree, kUnlistable, false, false},
        {"the folder, then neither (a lock file that cannot be opened)", Empty, kFree,
         {EACCES, 0, EACCES, 0}, false, false},
        {"the folder and its lock file, then the folder only", Empty, kFree, kLockFileRefused, false, true},
        {"the folder and its lock file, then the lock file only", Empty, kFree, kUnlistable, false, true},
        {"an earlier build's folder lock, then the folder", None, kFree, kFree, true, true},
    };
    const std::string changed = "Ann's saved progress was changed outside this game: this game does not save over it";
    const std::string folder = SeedAnn();
    const std::string lockFile = folder + "/players.lock";
    for (const auto& c : cases) {
        enum Order { SecondFirst, FirstFirst, SecondIdle };
        for (Order order : {SecondFirst, FirstFirst, SecondIdle}) {
            const char* orders[] = {"the second saves first", "the first saves first", "the second saves nothing new"};
            SCOPED_TRACE(std::string(c.name) + ", " + orders[order]);
            const bool secondFirst = order == SecondFirst;
            const bool secondIdle = order == SecondIdle;
            Profile seeded("Ann");
            seeded.SetChapter("Seeded");
            ASSERT_TRUE(tools::WriteFile(FileOf(folder, "Ann"), seeded.ToFileBytes()));
            std::filesystem::remove_all(lockFile);
            if (c.lockFile == Empty) {
                ASSERT_TRUE(tools::WriteFile(lockFile, {}));
            } else if (c.lockFile == AFolder) {
                std::filesystem::create_directory(lockFile);
            }
            fixtures::RefusingLocks locks;
            Refuse(&locks, folder, c.atFirst);
            auto first = std::make_unique<ProfileManager>();
            platform::FileLock earlierBuild;
            if (c.firstLocksOnlyTheFolder) {
                first.reset();
                ASSERT_TRUE(earlierBuild.TakeFolder(folder, false));
            } else {
                ASSERT_TRUE(first->Init());
                EXPECT_TRUE(first->TakeNotices().empty());
            }
            Refuse(&locks, folder, c.atSecond);
            ::testing::internal::CaptureStderr();
            auto second = std::make_unique<ProfileManager>();
            ASSERT_TRUE(second->Init());
            std::vector<std::string> secondNotices = second->TakeNotices();
            if (c.secondTold) {
                EXPECT_EQ(secondNotices, std::vector<std::string>{kHeldNotice});
            } else {
                // Only the lock-less second game hears of its lock.
                EXPECT_TRUE(secondNotices.empty() || secondNotices[0].find("cannot be locked") != std::string::npos)
                    << secondNotices[0];
            }
            auto save = [](ProfileManager* game, const char* chapter) {
                game->GetCurrentProfile()->SetChapter(chapter);
                return game->SaveAll();
            };
            std::string want = first ? "First" : "Seeded";
            if (secondIdle) {
                // Saved as it read it, at its end; then the first goes on.
                second->SaveAll();
                second.reset();
                if (first) {
                    EXPECT_TRUE(save(first.get(), "First"));
                    EXPECT_TRUE(first->TakeNotices().empty());
                }
            } else if (secondFirst || !first) {
                EXPECT_EQ(save(second.get(), "Second"), !c.secondTold);
                want = c.secondTold ? want : "Second";
                if (first) {
                    EXPECT_EQ(save(first.get(), "First"), c.secondTold);
                    EXPECT_EQ(first->TakeNotices(),
                              c.secondTold ? std::vector<std::string>{} : std::vector<std::string>{changed});
                    want = c.secondTold ? "First" : "Second";
                }
            } else {
                EXPECT_TRUE(save(first.get(), "First"));
                EXPECT_FALSE(save(second.get(), "Second"));
                EXPECT_EQ(second->TakeNotices(), std::vector<std::string>{c.secondTold ? kHeldNotice : changed});
                EXPECT_TRUE(first->TakeNotices().empty());
            }
            ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(SavedChapter(folder, "Ann"), want);
        }
    }
}

// A folder put back from a copy while a game runs (moved aside, copied in its place) is free for
// a second game to lock. The first game saves there while what it writes stands there as it
// left it, whichever folder its lock is on: an identical copy, the old folder removed or not, a
// lock file only. Saved into by a second game, or put back older, the first writes nothing
// over it and says what it saw, blaming no game that may not have been there.
TEST_F(ProfileFolderLockTest, AFolderPutBackIsSavedIntoOnlyWhileItsFilesAreAsThisGameLeftThem)
{
    enum Second { None, Running, Left };
    const std::string changed = "not the bytes this game last read or wrote there; this game writes nothing there";
    const std::string refused = "Ann's saved progress was changed outside this game: this game does not save over it";
    const struct {
        const char* name;
        Second second;
        bool lockFileOnly;
        bool oldRemoved;
        bool older;
        bool saveWhileGone;
        bool saves;
    } cases[] = {
        {"an identical copy", None, false, false, false, false, true},
        {"an identical copy, the old folder removed", None, false, true, false, false, true},
        {"an identical copy, the old folder removed, a lock file only", None, true, true, false, false, true},
        {"a save with no folder there, then an identical copy", None, false, true, false, true, true},
        {"an older copy", None, false, true, true, false, false},
        {"a second game on the new folder", Running, false, false, false, false, false},
        {"a second game that saved there and left", Left, false, true, false, false, false},
        {"a save with no folder there, then a second game that saved there and left", Left, false, false,
         false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = SeedAnn();
        const std::vector<uint8_t> seeded = FolderFiles(folder)[ProfileManager::GetProfileFileName("Ann") + ".upf"];
        fixtures::RefusingLocks locks;
        if (c.lockFileOnly) {
            locks.RefuseOpen(folder, EACCES);
        }
        ProfileManager first;
        ASSERT_TRUE(first.Init());
        first.GetCurrentProfile()->SetChapter("First");
        ASSERT_TRUE(first.SaveAll());
        std::filesystem::rename(folder, folder + ".old");
        if (c.saveWhileGone) {
            EXPECT_FALSE(first.SaveAll());
            EXPECT_EQ(first.GetSaveError(), ENOENT);
        }
        std::filesystem::copy(folder + ".old", folder, std::filesystem::copy_options::recursive);
        if (c.oldRemoved) {
            std::filesystem::remove_all(folder + ".old");
        }
        if (c.older) {
            ASSERT_TRUE(tools::WriteFile(FileOf(folder, "Ann"), seeded));
        }
        locks.RefuseOpen(folder, 0);

        std::unique_ptr<ProfileManager> second;
        if (c.second != None) {
            second = std::make_unique<ProfileManager>();
            ASSERT_TRUE(second->Init());
            EXPECT_TRUE(second->TakeNotices().empty());
            second->GetCurrentProfile()->SetChapter("Second");
            ASSERT_TRUE(second->SaveAll());
            if (c.second == Left) {
                second.reset();
            }
        }
        ::testing::internal::CaptureStderr();
        first.GetCurrentProfile()->SetChapter("Later");
        EXPECT_EQ(first.SaveAll(), c.saves);
        EXPECT_EQ(first.SaveCurrentProfile(), c.saves);
        EXPECT_EQ(first.SaveAll(), c.saves);
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(told, c.saves ? std::vector<std::string>{}
                                : std::vector<std::string>{"Velmora: " + FileOf(folder, "Ann") + ": " + changed});
        EXPECT_EQ(first.TakeNotices(), c.saves ? std::vector<std::string>{} : std::vector<std::string>{refused});
        EXPECT_EQ(SavedChapter(folder, "Ann"), c.saves ? "Later" : c.older ? "Seeded" : "Second");
        if (!c.oldRemoved) {
            EXPECT_EQ(SavedChapter(folder + ".old", "Ann"), "First");
        }
        second.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + ".old");
    }
}

// The list alone is checked as well, found as the saves find it whatever the case of its name:
// a player taken back by name writes only the list, and over a list a second game wrote since
// (in a folder put back) it writes nothing; the second game's new player stays listed.
TEST_F(ProfileFolderLockTest, AListWrittenByASecondGameIsNotWrittenOver)
{
    for (const char* listName : {"8013572.plf", "8013572.PLF"}) {
        SCOPED_TRACE(listName);
        const std::string folder = SeedAnn();
        if (std::string(listName) != "8013572.plf") {
            std::filesystem::rename(folder + "/8013572.plf", folder + "/" + listName);
        }
        // Bob's file, from a list that was lost: typing his name takes him back.
        ASSERT_TRUE(tools::WriteFile(FileOf(folder, "Bob"), Profile("Bob").ToFileBytes()));
        ProfileManager first;
        ASSERT_TRUE(first.Init());
        std::filesystem::rename(folder, folder + ".old");
        std::filesystem::copy(folder + ".old", folder, std::filesystem::copy_options::recursive);
        {
            ProfileManager second;
            ASSERT_TRUE(second.Init());
            ASSERT_TRUE(second.CreateOrSelectProfile("Cy"));
        }
        const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(folder);

        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(first.CreateOrSelectProfile("Bob"));
        EXPECT_EQ(first.TakeNotices(), std::vector<std::string>{"The saved list of players was changed outside "
                                                                "this game: this game does not save over it"});
        EXPECT_EQ(FolderFiles(folder), before);
        ProfileManager after;
        ASSERT_TRUE(after.Init());
        ::testing::internal::GetCapturedStderr();
        std::vector<std::string> names;
        after.CopyNames(&names);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cy"}));
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + ".old");
    }
}

// A game alone on its folder saves whatever becomes of its lock file while it runs: removed, or
// made anew by hand, with the folder locked or only the lock file (a folder it cannot list).
TEST_F(ProfileFolderLockTest, AGameAloneSavesWhateverBecomesOfItsLockFile)
{
    const struct {
        const char* name;
        bool unlistable;
        bool madeAgain;
    } cases[] = {
        {"the folder locked, its lock file removed", false, false},
        {"the folder locked, its lock file removed and made again", false, true},
        {"the lock file only, removed", true, false},
        {"the lock file only, removed and made again", true, true},
    };
    const std::string folder = SeedAnn();
    const std::string lockFile = folder + "/players.lock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tools::WriteFile(lockFile, {}));
        fixtures::RefusingLocks locks;
        if (c.unlistable) {
            locks.RefuseOpen(folder, EACCES);
        }
        ProfileManager game;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(game.Init());
        std::filesystem::remove(lockFile);
        if (c.madeAgain) {
            ASSERT_TRUE(tools::WriteFile(lockFile, {}));
        }
        for (const char* chapter : {"Later", "Later still"}) {
            game.GetCurrentProfile()->SetChapter(chapter);
            EXPECT_TRUE(game.SaveAll());
            EXPECT_EQ(SavedChapter(folder, "Ann"), chapter);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(game.TakeNotices().empty());
    }
}

// The list removed while a game runs alone is written again at its next save, the names with
// it; a player's file removed (as another game's delete moves it aside) is not made again.
TEST_F(ProfileFolderLockTest, AListRemovedWhileAGameRunsIsWrittenAgain)
{
    const std::string folder = SeedAnn();
    const std::string list = folder + "/8013572.plf";
    ProfileManager game;
    ASSERT_TRUE(game.Init());
    const std::vector<uint8_t> listed = FolderFiles(folder)["8013572.plf"];
    std::filesystem::remove(list);
    ::testing::internal::CaptureStderr();
    game.GetCurrentProfile()->SetChapter("Later");
    EXPECT_TRUE(game.SaveAll());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(game.TakeNotices().empty());
    EXPECT_EQ(FolderFiles(folder)["8013572.plf"], listed);
    EXPECT_EQ(SavedChapter(folder, "Ann"), "Later");

    std::filesystem::remove(FileOf(folder, "Ann"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game.SaveAll());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + FileOf(folder, "Ann") +
                                       ": gone since this game last read or wrote it; this game writes "
                                       "nothing there"});
    EXPECT_FALSE(std::filesystem::exists(FileOf(folder, "Ann")));
}

// A game that could lock only the lock file, and a second that finds the folder free again but
// its lock file held: the second is told and keeps no lock; the first's saves go on.
TEST_F(ProfileFolderLockTest, ASecondGameThatFindsOnlyTheLockFileHeldKeepsNoLock)
{
    const std::string folder = SeedAnn();
    fixtures::RefusingLocks locks;
    locks.RefuseOpen(folder, EACCES);
    ProfileManager first;
    ASSERT_TRUE(first.Init());
    ASSERT_TRUE(std::filesystem::exists(folder + "/players.lock"));
    locks.RefuseOpen(folder, 0);
    ::testing::internal::CaptureStderr();
    {
        ProfileManager second;
        ASSERT_TRUE(second.Init());
        EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{kHeldNotice});
        platform::FileLock folderLock;
        EXPECT_TRUE(folderLock.TakeFolder(folder, false));
    }
    ::testing::internal::GetCapturedStderr();
    first.GetCurrentProfile()->SetChapter("First");
    EXPECT_TRUE(first.SaveAll());
    EXPECT_EQ(SavedChapter(folder, "Ann"), "First");
    EXPECT_TRUE(first.TakeNotices().empty());
}

// What stands where the folder or its lock file should be: a regular file at the folder's place
// is told only by the failed save, not as a folder without locks; a link at the lock file's
// name is not followed, so nothing is made at its target outside the folder.
TEST_F(ProfileFolderLockTest, NothingIsLockedOrMadeThroughWhatStandsInTheirPlace)
{
    {
        const std::string parent = root / "appdata/Velmora/TAVEXO";
        std::filesystem::create_directories(parent);
        ASSERT_TRUE(tools::WriteFile(parent + "/Profiles", {'x'}));
        ProfileManager game;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(game.Init());
        EXPECT_FALSE(game.CreateOrSelectProfile("Ann"));
        EXPECT_EQ(game.GetSaveError(), ENOTDIR);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(game.TakeNotices().empty());
        std::filesystem::remove(parent + "/Profiles");
    }
    const std::string folder = SeedAnn();
    const std::string target = root / "elsewhere.lock";
    ASSERT_EQ(::symlink(target.c_str(), (folder + "/players.lock").c_str()), 0);
    for (bool unlistable : {false, true}) {
        SCOPED_TRACE(unlistable ? "a folder that cannot be listed" : "a folder that locks");
        fixtures::RefusingLocks locks;
        if (unlistable) {
            locks.RefuseOpen(folder, EACCES);
        }
        ProfileManager game;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(game.Init());
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.find("players.lock: " + Reason(ELOOP)) != std::string::npos, unlistable) << told;
        game.GetCurrentProfile()->SetChapter("Later");
        EXPECT_TRUE(game.SaveAll());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/players.lock"));
    }
}

// A link to a missing folder at the profiles folder's place: the lock makes nothing at its
// target and tells nothing of its own; the save of a new player fails and tells why.
TEST_F(ProfileFolderLockTest, ALinkToAMissingFolderGetsNothingMadeAtItsTarget)
{
    const std::string parent = root / "appdata/Velmora/TAVEXO";
    std::filesystem::create_directories(parent);
    const std::string target = root / "elsewhere";
    ASSERT_EQ(::symlink(target.c_str(), (parent + "/Profiles").c_str()), 0);
    ProfileManager game;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game.Init());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(game.TakeNotices().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));

    EXPECT_FALSE(game.CreateOrSelectProfile("Ann"));
    EXPECT_EQ(game.GetSaveError(), ENOENT);
    EXPECT_STREQ(game.GetCurrentProfile()->GetName(), "Ann");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
    EXPECT_TRUE(std::filesystem::is_symlink(parent + "/Profiles"));
}

// On a file system without locks the game tells it on the menu's banner and on standard error,
// plays, and saves where the player went.
TEST(NoLockGameTest, IsToldOnTheMenuAndSaves)
{
    fixtures::TempDir profiles;
    GameHarness harness(fixtures::SampleTree(), profiles.Path());
    fixtures::AddSampleMovies(harness.movies);
    ASSERT_TRUE(harness.SeedPlayer("Ann", "Garden", "C1L2V1"));
    const std::string folder = profiles / "appdata/Velmora/TAVEXO/Profiles";
    fixtures::RefusingLocks locks;
    locks.RefuseLock(folder, ENOLCK);
    locks.RefuseLock(folder + "/players.lock", ENOLCK);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.Start());
    Game* game = harness.GetGame();
    ASSERT_TRUE(harness.ToUncoveredMainMenu());
    harness.StepFrames(5);
    const std::vector<fixtures::ShownBanner> shown = fixtures::ShownBanners(game->GetMainMenu()->GetCanvas());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The players' folder cannot be locked (No locks available): a second game "
                             "on it would not be warned at its start");

    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L2V1"));
    ASSERT_TRUE(harness.TravelTo("C1L1V1"));
    EXPECT_TRUE(harness.QuitAndClose());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + folder +
                                       ": cannot be locked (the folder: No locks available; players.lock: "
                                       "No locks available): this game saves here, but a second game on "
                                       "this folder would not be warned at its start"});
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    EXPECT_STREQ(after.GetCurrentProfile()->GetLocation(), "C1L1V1");
}

// The game started first finds, as its chapter loads, that a second game saved into a folder put
// back from a copy and left: the player reads it on the display once the first view is shown,
// and the second game's save stands.
TEST(FolderPutBackGameTest, IsToldOnTheDisplayAndLeavesTheSecondGamesSave)
{
    fixtures::TempDir profiles;
    GameHarness harness(fixtures::SampleTree(), profiles.Path());
    fixtures::AddSampleMovies(harness.movies);
    ASSERT_TRUE(harness.SeedPlayer("Ann", "", ""));
    const std::string folder = profiles / "appdata/Velmora/TAVEXO/Profiles";
    ASSERT_TRUE(harness.Start());
    Game* game = harness.GetGame();
    ASSERT_TRUE(harness.ToUncoveredMainMenu());

    std::filesystem::rename(folder, folder + ".old");
    std::filesystem::copy(folder + ".old", folder, std::filesystem::copy_options::recursive);
    {
        ProfileManager second;
        ASSERT_TRUE(second.Init());
        second.GetCurrentProfile()->SetChapter("Garden");
        second.GetCurrentProfile()->SetLocation("C1L2V1", "");
        ASSERT_TRUE(second.SaveAll());
    }
    const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(folder);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
    std::vector<std::string> read;
    for (int frame = 0; frame < 3000 && read.empty(); ++frame) {
        harness.Step();
        LevelManager* chapter = game->GetLevelManager();
        if (!chapter || game->GetMainMenu()) {
            continue;
        }
        if (chapter->GetSkipCanvas()) {
            harness.ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0);
        }
        if (game->GetSkipCanvas()) {
            harness.ClickButton(game->GetSkipCanvas(), "Skip Story", 0);
        }
        if (GameHud* hud = chapter->GetHud()) {
            for (const fixtures::ShownBanner& shown : fixtures::ShownBanners(hud->GetCanvas())) {
                read.push_back(shown.text);
            }
        }
    }
    EXPECT_EQ(read, std::vector<std::string>{"Ann's saved progress was changed outside this game: this "
                                             "game does not save over it"});
    EXPECT_TRUE(harness.QuitAndClose());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + folder + "/" + ProfileManager::GetProfileFileName("Ann") +
                                       ".upf: not the bytes this game last read or wrote there; this game "
                                       "writes nothing there"});
    EXPECT_EQ(FolderFiles(folder), before);
}

// A game warned at its start that another holds the folder tries the lock again at each save:
// once the first has gone it saves, but over nothing the first saved since it read it; while
// the first still runs every save is refused and said, and a player made then is saved later.
TEST_F(ProfileFolderLockTest, AGameWarnedAtItsStartSavesOnceItIsAlone)
{
    enum First { LeftHavingSavedNothing, LeftHavingSavedGina, StillRunning };
    const struct {
        const char* name;
        First first;
    } cases[] = {
        {"the first game left having saved nothing new", LeftHavingSavedNothing},
        {"the first game saved the player the second plays, then left", LeftHavingSavedGina},
        {"the first game still runs", StillRunning},
    };
    const std::string changed = "Gina's saved progress was changed outside this game: this game does not save over it";
    const std::string alone = kAloneNotice;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeededFolder seeded({"Gina"}, "Seeded");
        const std::string folder = seeded.Path();
        auto first = std::make_unique<ProfileManager>();
        ASSERT_TRUE(first->Init());
        auto game = std::make_unique<ProfileManager>();
        ProfileManager& second = *game;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(second.Init());
        EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{kHeldNotice});
        if (c.first == LeftHavingSavedGina) {
            first->GetCurrentProfile()->SetChapter("First");
        }
        if (c.first != StillRunning) {
            // As a game closing saves everything.
            EXPECT_TRUE(first->SaveAll());
            first.reset();
        }
        const std::vector<uint8_t> listBefore = FolderFiles(folder)["8013572.plf"];
        second.GetCurrentProfile()->SetChapter("Second");
        const bool ginaSaved = second.SaveAll();
        const std::vector<std::string> toldAtSave = second.TakeNotices();
        EXPECT_EQ(second.CreateOrSelectProfile("Zed"), c.first != StillRunning);
        const std::vector<std::string> toldAtNew = second.TakeNotices();
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        const std::string zedFile = FileOf(folder, "Zed");
        switch (c.first) {
        case LeftHavingSavedNothing:
            EXPECT_TRUE(ginaSaved);
            EXPECT_EQ(SavedChapter(folder, "Gina"), "Second");
            EXPECT_EQ(toldAtSave, std::vector<std::string>{alone});
            EXPECT_TRUE(toldAtNew.empty());
            EXPECT_TRUE(std::filesystem::exists(zedFile));
            break;
        case LeftHavingSavedGina:
            EXPECT_FALSE(ginaSaved);
            EXPECT_EQ(SavedChapter(folder, "Gina"), "First");
            EXPECT_EQ(toldAtSave, (std::vector<std::string>{alone, changed}));
            EXPECT_NE(std::find(told.begin(), told.end(),
                                "Velmora: " + FileOf(folder, "Gina") +
                                    ": not the bytes this game last read or wrote there; this game writes "
                                    "nothing there"),
                      told.end());
            // Its other saves land: the new player and the list naming her.
            EXPECT_TRUE(toldAtNew.empty());
            EXPECT_TRUE(std::filesystem::exists(zedFile));
            break;
        case StillRunning:
            EXPECT_FALSE(ginaSaved);
            EXPECT_EQ(SavedChapter(folder, "Gina"), "Seeded");
            EXPECT_EQ(toldAtSave, std::vector<std::string>{kHeldNotice});
            EXPECT_EQ(toldAtNew, std::vector<std::string>{
                                     "Zed is not saved yet: another game is saving the players' progress"});
            EXPECT_FALSE(std::filesystem::exists(zedFile));
            EXPECT_EQ(FolderFiles(folder)["8013572.plf"], listBefore);
            // Each refused change on standard error.
            EXPECT_EQ(std::count(told.begin(), told.end(),
                                 "Velmora: " + folder +
                                     ": held by another game, which saves the players: the list of players not "
                                     "written"),
                      2);
            // The first leaves: the player made meanwhile is saved at the next save, and listed.
            first.reset();
            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(second.SaveAll());
            EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
                      std::vector<std::string>{"Velmora: " + folder +
                                               ": let go by the other game: this game saves here from now on"});
            EXPECT_TRUE(std::filesystem::exists(zedFile));
            EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{alone});
            break;
        }
        // Whoever saved last, the list names both players once the second is alone.
        game.reset();
        ProfileManager after;
        ASSERT_TRUE(after.Init());
        std::vector<std::string> names;
        after.CopyNames(&names);
        EXPECT_EQ(names, (std::vector<std::string>{"Gina", "Zed"}));
    }
}

// A warned game that takes the lock goes on from the list the other game left, with its own new
// players added, and writes it at that first save: a game killed right after it lists them all,
// each with her file beside her name. A player made while the other game ran keeps what she did
// until her file can be written, whether or not she is still the one playing; a player the other
// game deleted stays deleted, and one it saved since is refused and told.
TEST_F(ProfileFolderLockTest, AWarnedGameListsItsNewPlayersWithTheOtherGamesFromItsFirstSaveAlone)
{
    enum Other { ChangedNothing, MadeZed, DeletedCy, SavedGina };
    const struct {
        const char* name;
        Other other;
        // Yan is made while the other game runs, else once it has gone.
        bool yanWhileHeld;
        // The player chosen after Yan, none for Yan playing on.
        const char* leftFor;
        std::vector<std::string> listed;
        const char* current;
    } cases[] = {
        {"the other made Zed; Yan made once it had gone", MadeZed, false, nullptr,
         {"Gina", "Bob", "Cy", "Zed", "Yan"}, "Yan"},
        {"the other made Zed; Yan made while it ran", MadeZed, true, nullptr,
         {"Gina", "Bob", "Cy", "Zed", "Yan"}, "Yan"},
        {"the other deleted Cy; Yan made while it ran, then Bob chosen", DeletedCy, true, "Bob",
         {"Gina", "Bob", "Yan"}, "Bob"},
        // The list was written as Yan was made; choosing Bob writes only his file.
        {"the other deleted Cy; Yan made once it had gone, then Bob chosen", DeletedCy, false, "Bob",
         {"Gina", "Bob", "Yan"}, "Yan"},
        {"the other changed nothing; Yan made while it ran, then Bob chosen", ChangedNothing, true, "Bob",
         {"Gina", "Bob", "Cy", "Yan"}, "Bob"},
        {"the other changed nothing; Yan made while it ran", ChangedNothing, true, nullptr,
         {"Gina", "Bob", "Cy", "Yan"}, "Yan"},
        {"the other changed nothing; Yan made once it had gone", ChangedNothing, false, nullptr,
         {"Gina", "Bob", "Cy", "Yan"}, "Yan"},
        {"the other saved Gina since; Yan made while it ran, then Gina chosen", SavedGina, true, "Gina",
         {"Gina", "Bob", "Cy", "Yan"}, "Gina"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeededFolder seeded({"Gina", "Bob", "Cy"}, "Seeded");
        const std::string folder = seeded.Path();
        auto first = std::make_unique<ProfileManager>();
        ASSERT_TRUE(first->Init());
        if (c.other == SavedGina) {
            ASSERT_TRUE(first->SelectProfile("Gina"));
        }
        auto game = std::make_unique<ProfileManager>();
        ProfileManager& second = *game;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(second.Init());
        // What Yan did before another player was chosen, or the other game went.
        auto makeYan = [&] {
            second.CreateOrSelectProfile("Yan");
            ASSERT_STREQ(second.GetCurrentProfile()->GetName(), "Yan");
            second.GetCurrentProfile()->SetChapter("Yan's");
            if (c.leftFor) {
                second.SelectProfile(c.leftFor);
            }
        };
        if (c.yanWhileHeld) {
            makeYan();
        }
        second.TakeNotices();
        ::testing::internal::GetCapturedStderr();

        // The other game does its part and closes, saving everything as a game closing does.
        switch (c.other) {
        case ChangedNothing:
            break;
        case MadeZed:
            ASSERT_TRUE(first->CreateOrSelectProfile("Zed"));
            break;
        case DeletedCy:
            ASSERT_TRUE(first->DeleteProfile("Cy"));
            break;
        case SavedGina:
            first->GetCurrentProfile()->SetChapter("Other's");
            break;
        }
        ASSERT_TRUE(first->SaveAll());
        first.reset();
        const std::vector<uint8_t> ginaBefore = FolderFiles(folder)[ProfileManager::GetProfileFileName("Gina") + ".upf"];

        ::testing::internal::CaptureStderr();
        if (!c.yanWhileHeld) {
            makeYan();
        }
        // The first save alone, as a player's leaving a chapter makes: then the game is killed.
        EXPECT_EQ(second.SaveCurrentProfile(), c.other != SavedGina);
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        const std::vector<std::string> shown = second.TakeNotices();
        std::vector<std::string> wantTold = {"Velmora: " + folder +
                                             ": let go by the other game: this game saves here from now on"};
        std::vector<std::string> wantShown = {kAloneNotice};
        if (c.other == SavedGina) {
            wantTold.push_back("Velmora: " + FileOf(folder, "Gina") +
                               ": not the bytes this game last read or wrote there; this game writes nothing "
                               "there");
            wantShown.push_back("Gina's saved progress was changed outside this game: this game does not save "
                                "over it");
        }
        // Nothing else is refused: the list is the one that stands, and only Gina's file changed.
        EXPECT_EQ(told, wantTold);
        EXPECT_EQ(shown, wantShown);
        game.reset();

        ProfileManager next;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(next.Init());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(next.TakeNotices().empty());
        std::vector<std::string> names;
        next.CopyNames(&names);
        EXPECT_EQ(names, c.listed);
        EXPECT_STREQ(next.GetCurrentProfile()->GetName(), c.current);
        for (const std::string& name : names) {
            EXPECT_TRUE(std::filesystem::exists(FileOf(folder, name.c_str()))) << name;
        }
        // Yan made while the other ran kept what she did; made afterwards and left, her file is
        // as it was written at once, before she did anything.
        EXPECT_EQ(SavedChapter(folder, "Yan"),
                  c.yanWhileHeld || !c.leftFor ? "Yan's" : Profile("Yan").GetChapter());
        if (c.other == DeletedCy) {
            EXPECT_FALSE(std::filesystem::exists(FileOf(folder, "Cy")));
        }
        if (c.other == SavedGina) {
            EXPECT_EQ(FolderFiles(folder)[ProfileManager::GetProfileFileName("Gina") + ".upf"], ginaBefore);
            EXPECT_EQ(SavedChapter(folder, "Gina"), "Other's");
        }
    }
}

// A player made while the other game ran, and left for another, is written as soon as the lock
// is taken, whatever the game does first: a new player made then lists her too. Where her file
// cannot be written the list leaves her out, so that no start finds her name without her file,
// and she keeps what she did until a later save writes it.
TEST_F(ProfileFolderLockTest, APlayerMadeWhileHeldIsListedOnceHerFileIsWritten)
{
    for (bool annRefused : {false, true}) {
        SCOPED_TRACE(annRefused ? "Ann's file cannot be written at first" : "Ann's file can be written");
        const SeededFolder seeded({"Gina"}, "Seeded");
        const std::string folder = seeded.Path();
        auto first = std::make_unique<ProfileManager>();
        ASSERT_TRUE(first->Init());
        auto game = std::make_unique<ProfileManager>();
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(game->Init());
        ::testing::internal::GetCapturedStderr();
        // Each refused write told once, none tried again.
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(game->CreateOrSelectProfile("Ann"));
        EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
                  (std::vector<std::string>{
                      "Velmora: " + folder + ": held by another game, which saves the players: Ann's progress not written",
                      "Velmora: " + folder +
                          ": held by another game, which saves the players: the list of players not written"}));
        ::testing::internal::CaptureStderr();
        game->GetCurrentProfile()->SetChapter("Ann's");
        ASSERT_TRUE(game->SelectProfile("Gina"));
        ASSERT_TRUE(first->SaveAll());
        first.reset();

        fixtures::RefusingFiles refusing;
        refusing.reason = annRefused ? ENOSPC : 0;
        refusing.only = ProfileManager::GetProfileFileName("Ann");
        platform::Get().files = &refusing;
        EXPECT_TRUE(game->CreateOrSelectProfile("Cy"));
        ::testing::internal::GetCapturedStderr();
        if (annRefused) {
            // Listed as the game has her, less Ann, Cy current.
            EXPECT_EQ(FolderFiles(folder)["8013572.plf"], fixtures::ListBytes(1, {"Gina", "Cy"}));
            EXPECT_FALSE(std::filesystem::exists(FileOf(folder, "Ann")));
            std::vector<std::string> names;
            game->CopyNames(&names);
            EXPECT_EQ(names, (std::vector<std::string>{"Gina", "Ann", "Cy"}));
            // The folder takes her file again: the next save writes it, and the list naming her.
            refusing.reason = 0;
            EXPECT_TRUE(game->SaveCurrentProfile());
        }
        platform::Get().files = &files;
        // Killed: nothing more is written.
        game.reset();

        ProfileManager next;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(next.Init());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        std::vector<std::string> names;
        next.CopyNames(&names);
        EXPECT_EQ(names, (std::vector<std::string>{"Gina", "Ann", "Cy"}));
        EXPECT_STREQ(next.GetCurrentProfile()->GetName(), "Cy");
        EXPECT_EQ(SavedChapter(folder, "Ann"), "Ann's");
    }
}

// A save refused while another game holds the folder is told on standard error and again to the
// player, also where the player's unfinished save waits to be kept first; its bytes stay.
TEST_F(ProfileFolderLockTest, ASaveRefusedWhileHeldIsToldAlsoWithAnUnfinishedSaveWaiting)
{
    const std::string folder = SeedAnn();
    ProfileManager first;
    ASSERT_TRUE(first.Init());
    const std::string unfinished = folder + "/" + ProfileManager::GetProfileFileName("Ann") + "_tmp.upf.new";
    std::vector<uint8_t> cut = Profile("Ann").ToFileBytes();
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(tools::WriteFile(unfinished, cut));

    ProfileManager second;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{kHeldNotice});
    ::testing::internal::GetCapturedStderr();
    for (const auto& save : {std::function<bool()>([&] { return second.SaveCurrentProfile(); }),
                             std::function<bool()>([&] { return second.SaveAll(); })}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(save());
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        EXPECT_NE(std::find(told.begin(), told.end(),
                            "Velmora: " + folder +
                                ": held by another game, which saves the players: Ann's progress not written"),
                  told.end());
        EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{kHeldNotice});
    }
    EXPECT_EQ(FolderFiles(folder)[ProfileManager::GetProfileFileName("Ann") + "_tmp.upf.new"], cut);
}

// Each refusal of the check is on standard error as it is seen, and shown to the player once a
// start: a file rewritten outside the game, then removed, is said twice on standard error, but the
// first refusal's banner does not come again, at the second nor at any later save.
TEST_F(ProfileFolderLockTest, ARefusalIsShownOnceAStartWhateverIsSeenAfterIt)
{
    const std::string folder = SeedAnn();
    ProfileManager game;
    ASSERT_TRUE(game.Init());
    ASSERT_TRUE(tools::WriteFile(FileOf(folder, "Ann"), Profile("Ann").ToFileBytes()));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(game.SaveCurrentProfile());
    const std::vector<std::string> first = game.TakeNotices();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "Ann's saved progress was changed outside this game: this game does not save over it");

    std::filesystem::remove(FileOf(folder, "Ann"));
    EXPECT_FALSE(game.SaveCurrentProfile());
    const std::vector<std::string> second = game.TakeNotices();
    EXPECT_EQ(std::count(second.begin(), second.end(), first[0]), 0);
    EXPECT_LE(second.size(), 1u);
    for (int save = 0; save < 2; ++save) {
        EXPECT_FALSE(game.SaveAll());
        EXPECT_TRUE(game.TakeNotices().empty());
    }
    const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Velmora: " + FileOf(folder, "Ann") +
                            ": not the bytes this game last read or wrote there; this game writes nothing there",
                        "Velmora: " + FileOf(folder, "Ann") +
                            ": gone since this game last read or wrote it; this game writes nothing there"}));
    EXPECT_FALSE(std::filesystem::exists(FileOf(folder, "Ann")));
}

// A player whose file is cut short, chosen while another game holds the folder, plays on what
// could be read; her bytes cannot be copied aside then, so they are at the first save once the
// other game has gone, and her file is saved from then on, as the game says it is.
TEST_F(ProfileFolderLockTest, ADamagedFileChosenWhileHeldIsCopiedAndSavedOnceAlone)
{
    const SeededFolder seeded({"Gina", "Bob"}, "Seeded");
    const std::string folder = seeded.Path();
    std::vector<uint8_t> cut = Profile("Bob").ToFileBytes();
    cut.resize(500);
    ASSERT_TRUE(tools::WriteFile(FileOf(folder, "Bob"), cut));
    const std::string copy = folder + "/" + ProfileManager::GetProfileFileName("Bob") + "_damaged.upf";

    auto first = std::make_unique<ProfileManager>();
    ASSERT_TRUE(first->Init());
    ProfileManager game;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(game.Init());
    ASSERT_TRUE(game.SelectProfile("Bob"));
    EXPECT_FALSE(game.IsCurrentUnsaved());
    game.GetCurrentProfile()->SetChapter("Bob's");
    EXPECT_FALSE(game.SaveCurrentProfile());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(FolderFiles(folder)[ProfileManager::GetProfileFileName("Bob") + ".upf"], cut);
    first.reset();

    ::testing::internal::CaptureStderr();
    game.TakeNotices();
    EXPECT_TRUE(game.SaveCurrentProfile());
    ::testing::internal::GetCapturedStderr();
    const std::vector<std::string> shown = game.TakeNotices();
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(kAloneNotice)), shown.end());
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& s) { return s.find("not saved") != std::string::npos; }),
              0);
    EXPECT_EQ(FolderFiles(folder)[ProfileManager::GetProfileFileName("Bob") + "_damaged.upf"], cut);
    EXPECT_EQ(SavedChapter(folder, "Bob"), "Bob's");
}
