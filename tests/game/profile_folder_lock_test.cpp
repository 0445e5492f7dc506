// Two games on one profiles folder: the first holds the folder and goes on saving; the second
// says so on standard error and in a banner, plays, and writes nothing there.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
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
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/refusing_locks.h"
#include "tests/support/sample_tree.h"
#include "tests/support/shown_banners.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr const char* kHeldNotice = "Another game is saving the players' progress: this game is not saved";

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

class ProfileFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        platform::Get().folders = &folders;
        platform::Get().files = &files;
    }
    void TearDown() override { platform::Get() = saved; }

    std::string FileOf(const ProfileManager& manager, const char* player) const
    {
        return manager.GetFolder() + "/" + ProfileManager::GetProfileFileName(player) + ".upf";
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

// The game started second tells the player on the menu's banner and on standard error, plays
// a chapter, and at its end the files are as the first game keeps them.
TEST(SecondGameTest, IsToldOnTheMenuPlaysAndLeavesTheFilesAsTheyWere)
{
    fixtures::TempDir profiles;
    GameHarness harness(fixtures::SampleTree(), profiles.Path());
    fixtures::AddSampleMovies(harness.movies);
    ASSERT_TRUE(harness.SeedPlayer("Ann", "Garden", "C1L2V1"));
    // The first game, still at its menu.
    ProfileManager first;
    ASSERT_TRUE(first.Init());
    const std::string folder = first.GetFolder();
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

    first.GetCurrentProfile()->SetLocation("C1L3V1", "");
    EXPECT_TRUE(first.SaveAll());
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    EXPECT_STREQ(after.GetCurrentProfile()->GetLocation(), "C1L3V1");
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
// standard error and in a banner, that a second game would not be kept out.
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
        {"a lock that needs a file open for writing (NFS)", {}, false, true, true, Nothing, true},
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
        EXPECT_TRUE(game.TakeNotices().empty());
        EXPECT_EQ(SavedChapter(folder, "Ann"), c.saves ? "Later" : "");
        EXPECT_EQ(std::filesystem::exists(lockFile), c.lockFileAfter);

        std::vector<std::string> wantTold;
        std::vector<std::string> wantNotices;
        if (c.told == Held) {
            wantTold.push_back("Velmora: " + folder + ": locked by another game, which saves the players: "
                               "this game writes nothing here");
            wantNotices.push_back(kHeldNotice);
        }
        if (c.told == NoLock) {
            const int fileError = c.refused.fileOpen ? c.refused.fileOpen : c.refused.fileLock;
            const int folderError = c.refused.folderOpen ? c.refused.folderOpen : c.refused.folderLock;
            wantTold.push_back("Velmora: " + folder + ": cannot be locked (the folder: " +
                               Reason(folderError) + "; players.lock: " + Reason(fileError) +
                               "): this game saves here, but a second game on this folder would "
                               "not be kept out");
            wantNotices.push_back("The players' folder cannot be locked (" + Reason(fileError) +
                                  "): a second game open at once could save over this one");
        }
        EXPECT_EQ(told, wantTold);
        EXPECT_EQ(notices, wantNotices);
    }
}

// Two games whose folder changed between their starts, so that one could lock only the folder
// and the other only the lock file (or a game that locks the folder alone): never do both
// write. The one that finds the other's lock at its start or at its next save is told and
// writes nothing from then on; the other's saves stand.
TEST_F(ProfileFolderLockTest, GamesThatCouldEachTakeADifferentLockNeverBothSave)
{
    const LockRefusals kUnlistable{EACCES, 0, 0, 0};
    const LockRefusals kLockFileRefused{0, 0, EACCES, 0};
    const LockRefusals kFree{};
    const struct {
        const char* name;
        bool lockFileThere;
        LockRefusals atFirst;
        LockRefusals atSecond;
        bool firstLocksOnlyTheFolder;  // as a game of the earlier build does
        bool secondSaves;
    } cases[] = {
        {"the folder (no lock file there), then the lock file only", false, kFree, kUnlistable, false, true},
        {"the lock file only, then the folder only", false, kUnlistable, kLockFileRefused, false, true},
        {"the folder and its lock file, then the folder only", true, kFree, kLockFileRefused, false, false},
        {"the folder and its lock file, then the lock file only", true, kFree, kUnlistable, false, false},
        {"an earlier build's folder lock, then the folder", false, kFree, kFree, true, false},
    };
    const std::string folder = SeedAnn();
    const std::string lockFile = folder + "/players.lock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile seeded("Ann");
        seeded.SetChapter("Seeded");
        ASSERT_TRUE(tools::WriteFile(folder + "/" + ProfileManager::GetProfileFileName("Ann") + ".upf",
                                     seeded.ToFileBytes()));
        std::filesystem::remove(lockFile);
        if (c.lockFileThere) {
            ASSERT_TRUE(tools::WriteFile(lockFile, {}));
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
        ProfileManager second;
        ASSERT_TRUE(second.Init());
        second.GetCurrentProfile()->SetChapter("Second");
        EXPECT_EQ(second.SaveAll(), c.secondSaves);
        EXPECT_EQ(second.TakeNotices(), c.secondSaves ? std::vector<std::string>{}
                                                      : std::vector<std::string>{kHeldNotice});
        if (first) {
            first->GetCurrentProfile()->SetChapter("First");
            EXPECT_EQ(first->SaveAll(), !c.secondSaves);
            EXPECT_EQ(first->TakeNotices(), c.secondSaves ? std::vector<std::string>{kHeldNotice}
                                                          : std::vector<std::string>{});
        }
        const std::vector<std::string> told = Lines(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(told.size(), 1u);
        EXPECT_EQ(SavedChapter(folder, "Ann"), c.secondSaves ? "Second" : first ? "First" : "Seeded");
    }
}

// A folder put back from a copy while a game runs (moved aside, copied in its place) is free for
// a second game to lock. The first, at its next save, finds that its lock is on the folder moved
// aside. With the new folder locked by a second game, or saved into by one that has left since,
// it writes nothing and says so once: the second's save stands, also when the first tried a
// save while no folder stood there. With no other game it locks the new folder and saves there.
TEST_F(ProfileFolderLockTest, AFolderPutBackWhileAGameRunsIsLockedBeforeItIsWritten)
{
    enum Second { None, Running, Left };
    const struct {
        const char* name;
        Second second;
        bool saveWhileGone;
        const char* said;
        const char* notice;
    } cases[] = {
        {"no other game", None, false, "replaced while this game ran; this game saves into the folder there now", nullptr},
        {"a second game on the new folder", Running, false,
         "replaced while this game ran, and the folder there now is locked by another game, which saves "
         "the players: this game writes nothing here",
         kHeldNotice},
        {"a second game that saved there and left", Left, false,
         "replaced while this game ran, and saved into since by another game: this game writes nothing here",
         "The players' folder was replaced and another game saved there: this game is not saved"},
        {"a save with no folder there, then a second game that saved there and left", Left, true,
         "replaced while this game ran, and saved into since by another game: this game writes nothing here",
         "The players' folder was replaced and another game saved there: this game is not saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = SeedAnn();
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
        first.GetCurrentProfile()->SetChapter("Older");
        const bool saves = c.second == None;
        EXPECT_EQ(first.SaveAll(), saves);
        EXPECT_EQ(first.SaveCurrentProfile(), saves);
        EXPECT_EQ(first.SaveAll(), saves);
        EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
                  std::vector<std::string>{"Velmora: " + folder + ": " + c.said});
        EXPECT_EQ(first.TakeNotices(),
                  c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(SavedChapter(folder, "Ann"), saves ? "Older" : "Second");
        EXPECT_EQ(SavedChapter(folder + ".old", "Ann"), "First");

        // The folder the first game locks now is the one a third game finds held.
        if (saves) {
            ProfileManager third;
            ASSERT_TRUE(third.Init());
            EXPECT_EQ(third.TakeNotices(), std::vector<std::string>{kHeldNotice});
        }
        second.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + ".old");
    }
}

// The list alone is checked as well: a player taken back by name writes only the list, and into
// a folder put back and locked by a second game it writes nothing; the second game's new player
// stays listed.
TEST_F(ProfileFolderLockTest, AListWriteIntoAFolderPutBackAndHeldWritesNothing)
{
    const std::string folder = SeedAnn();
    // Bob's file, from a list that was lost: typing his name takes him back.
    ASSERT_TRUE(tools::WriteFile(folder + "/" + ProfileManager::GetProfileFileName("Bob") + ".upf",
                                 Profile("Bob").ToFileBytes()));
    ProfileManager first;
    ASSERT_TRUE(first.Init());
    std::filesystem::rename(folder, folder + ".old");
    std::filesystem::copy(folder + ".old", folder, std::filesystem::copy_options::recursive);
    ProfileManager second;
    ASSERT_TRUE(second.Init());
    ASSERT_TRUE(second.CreateOrSelectProfile("Cy"));
    const std::map<std::string, std::vector<uint8_t>> before = FolderFiles(folder);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(first.CreateOrSelectProfile("Bob"));
    EXPECT_EQ(first.TakeNotices(), std::vector<std::string>{kHeldNotice});
    EXPECT_EQ(FolderFiles(folder), before);
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    ::testing::internal::GetCapturedStderr();
    std::vector<std::string> names;
    after.CopyNames(&names);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cy"}));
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
                             "open at once could save over this one");

    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.WaitForLevelShown("C1L2V1"));
    ASSERT_TRUE(harness.TravelTo("C1L1V1"));
    EXPECT_TRUE(harness.QuitAndClose());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + folder +
                                       ": cannot be locked (the folder: No locks available; players.lock: "
                                       "No locks available): this game saves here, but a second game on "
                                       "this folder would not be kept out"});
    ProfileManager after;
    ASSERT_TRUE(after.Init());
    EXPECT_STREQ(after.GetCurrentProfile()->GetLocation(), "C1L1V1");
}

// The game started first finds, as its chapter loads, that the folder was put back from a copy
// and a second game saved there and left: the player reads it on the display once the first
// view is shown, and the second game's save stands.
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
    EXPECT_EQ(read, std::vector<std::string>{"The players' folder was replaced and another game saved "
                                             "there: this game is not saved"});
    EXPECT_TRUE(harness.QuitAndClose());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Velmora: " + folder +
                                       ": replaced while this game ran, and saved into since by another "
                                       "game: this game writes nothing here"});
    EXPECT_EQ(FolderFiles(folder), before);
}
