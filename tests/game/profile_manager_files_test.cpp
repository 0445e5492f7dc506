// What the profile manager does with the files beside a player's: copies cut short, saves that
// did not end, files changed outside the game, as the player and standard error are told.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/profile.h"
#include "game/profile_manager.h"
#include "tests/support/own_permissions_only.h"
#include "tests/support/profiles_folder.h"
#include "tests/support/refusing_files.h"
#include "tests/support/refusing_renames.h"
#include "tests/support/sample_players.h"
#include "tools/common/picture_writer.h"

namespace {

using fixtures::ListBytes;

const std::string kListRefused =
    "The saved list of players was changed outside this game: this game does not save over it";
const std::string kAnnRefused =
    "Ann's saved progress was changed outside this game: this game does not save over it";

std::vector<uint8_t> Cut(const std::vector<uint8_t>& bytes, size_t size)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

// Ann one save past PlayerInTheCellar: another chapter and a third event, 4,154 bytes.
std::vector<uint8_t> AnnUpstairs()
{
    Profile ann = fixtures::PlayerInTheCellar("Ann");
    ann.SetChapter("LodgeUpper");
    ann.LogItemFound("Key");
    return ann.ToFileBytes();
}

// A player's progress as the game goes on from these bytes.
std::vector<uint8_t> AsRead(const char* player, const std::vector<uint8_t>& bytes)
{
    Profile read(player);
    read.ReadFileBytes(bytes.data(), bytes.size());
    return read.ToFileBytes();
}

class ProfileManagerFilesTest : public ::testing::Test {
protected:
    static std::vector<uint8_t> Read(const std::string& path) { return fixtures::ProfilesFolder::Read(path); }

    // Ann and Bob listed with their files, Ann current.
    void WriteAnnAndBob(const std::vector<uint8_t>& ann)
    {
        ASSERT_TRUE(tools::WriteFile(folder.PlayerFile("Ann"), ann));
        ASSERT_TRUE(tools::WriteFile(folder.PlayerFile("Bob"), Profile("Bob").ToFileBytes()));
        ASSERT_TRUE(tools::WriteFile(folder.ListFile(), ListBytes(0, {"Ann", "Bob"})));
    }

    fixtures::ProfilesFolder folder;
};

}  // namespace

// A save killed while it wrote beside a kept temporary copy leaves "<file>_tmp.upf.new", made
// afresh by the player's next save: whether the player is read from the list or typed as a new
// name, what it holds is kept first and the file removed, and the player saves. An empty one
// holds nothing to keep. A remove that reports a failure though it was done is a remove.
TEST_F(ProfileManagerFilesTest, AnUnfinishedSaveIsKeptAndRemovedBeforeThePlayerSaves)
{
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::string scratch = folder.ScratchFile("Ann");
    const std::string damaged = folder.SideFile("Ann", "damaged");
    const struct {
        const char* what;
        bool listed;  // else typed as a new player's name
        std::vector<uint8_t> left;
        bool removeReportsFailure;
    } kCases[] = {
        {"an empty file beside a listed player's", true, {}, false},
        {"an empty file, a new player", false, {}, false},
        {"a cut copy, a new player", false, Cut(AnnUpstairs(), 900), false},
        {"a cut copy whose remove reports an input/output error, done", false, Cut(AnnUpstairs(), 900), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        folder.Clear();
        if (c.listed) {
            WriteAnnAndBob(ann);
        }
        ASSERT_TRUE(tools::WriteFile(scratch, c.left));

        ProfileManager manager;
        fixtures::RefusingRenames files;
        files.reason = EIO;
        if (c.removeReportsFailure) {
            files.refusesRemove = [&](const std::string& path) { return path == scratch; };
            files.removeLands = true;
        }
        testing::internal::CaptureStderr();
        {
            fixtures::FilesInUse use(&files);
            EXPECT_EQ(manager.Init(), c.listed);
            if (!c.listed) {
                EXPECT_TRUE(manager.CreateOrSelectProfile("Ann"));
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + scratch + ": left by a save that did not end; " +
                      (c.left.empty() ? "it holds nothing" : "its bytes kept in " + damaged) +
                      ", and removed\n");
        EXPECT_TRUE(manager.TakeNotices().empty());
        EXPECT_FALSE(std::filesystem::exists(scratch));
        EXPECT_EQ(std::filesystem::exists(damaged), !c.left.empty());
        EXPECT_EQ(Read(damaged), c.left);

        ASSERT_NE(manager.GetCurrentProfile(), nullptr);
        EXPECT_FALSE(manager.IsCurrentUnsaved());
        manager.GetCurrentProfile()->SetChapter("Garden");
        EXPECT_TRUE(manager.SaveAll());
        EXPECT_EQ(Read(folder.PlayerFile("Ann")), manager.GetCurrentProfile()->ToFileBytes());
    }
}

// An unfinished save whose bytes can be kept nowhere (every side name holds other bytes) stays
// as it is, and the new player plays unsaved: told so, and no file of hers is written.
TEST_F(ProfileManagerFilesTest, AnUnfinishedSaveThatCannotBeKeptLeavesTheNewPlayerUnsaved)
{
    const std::vector<uint8_t> left = Cut(AnnUpstairs(), 900);
    const std::string scratch = folder.ScratchFile("Ann");
    ASSERT_TRUE(tools::WriteFile(scratch, left));
    for (int n = 1; n <= 100; ++n) {
        ASSERT_TRUE(tools::WriteFile(folder.SideFile("Ann", "damaged", n), {1, 2, 3}));
    }
    ProfileManager manager;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.Init());
    manager.CreateOrSelectProfile("Ann");
    ASSERT_NE(manager.GetCurrentProfile(), nullptr);
    manager.GetCurrentProfile()->SetChapter("Garden");
    manager.SaveAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + scratch +
                  ": left by a save that did not end; no copy could be kept (too many copies), so it is "
                  "kept as it is and the player plays unsaved\n");
    EXPECT_EQ(manager.TakeNotices(),
              std::vector<std::string>{"Ann's unfinished save could not be copied: this game is not saved"});
    EXPECT_EQ(Read(scratch), left);
    EXPECT_FALSE(std::filesystem::exists(folder.PlayerFile("Ann")));
    EXPECT_FALSE(std::filesystem::exists(folder.SideFile("Ann", "tmp")));
}

// A game started while another holds the folder writes nothing there, so it leaves an
// unfinished save to the game holding it, and tells only that the folder is held.
TEST_F(ProfileManagerFilesTest, AGameStartedSecondLeavesAnUnfinishedSaveToTheFirst)
{
    WriteAnnAndBob(fixtures::PlayerInTheCellar("Ann").ToFileBytes());
    const std::vector<uint8_t> unfinished = Cut(AnnUpstairs(), 900);
    const std::string scratch = folder.ScratchFile("Ann");
    ProfileManager first;
    ASSERT_TRUE(first.Init());
    ASSERT_TRUE(tools::WriteFile(scratch, unfinished));

    ProfileManager second;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + folder.Path() +
                  ": locked by another game, which saves the players: this game writes nothing here\n");
    EXPECT_EQ(second.TakeNotices(), std::vector<std::string>{
                                        "Another game is saving the players' progress: this game is not saved"});
    EXPECT_EQ(Read(scratch), unfinished);
    EXPECT_FALSE(std::filesystem::exists(folder.SideFile("Ann", "damaged")));

    // The first game keeps the bytes once Ann is chosen there.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(first.SelectProfile("Ann"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(folder.SideFile("Ann", "damaged")), unfinished);
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

// Of a cut final file and a cut copy under the temporary name, the one holding more whole
// fields goes on, the final file when they hold as many; a field counts once its last byte is
// there, each record and each count of records as one. Both are kept before the save.
TEST_F(ProfileManagerFilesTest, OfTwoCutCopiesTheOneHoldingMoreWholeFieldsIsRead)
{
    const std::vector<uint8_t> earlier = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> later = AnnUpstairs();
    const std::string final = folder.PlayerFile("Ann");
    const std::string temporary = folder.SideFile("Ann", "tmp");
    // Each copy's fields: 11 bytes of name, three volumes, two flags, three texts of 256 bytes
    // end at 793; the level codes' count at 797, a level code of 269 bytes, the events' count,
    // events of 1,028 bytes.
    const struct {
        const char* what;
        size_t finalSize;
        size_t temporarySize;
        bool temporaryRead;
    } kCases[] = {
        {"both cut inside the location", 500, 500, false},
        {"the copy's location ending where the copy does", 536, 537, true},
        {"the copy holding one whole event more", 2098 + 100, 3126 + 100, true},
        {"the copy holding the level codes' count", 795, 797, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        folder.Clear();
        const std::vector<uint8_t> cutFinal = Cut(earlier, c.finalSize);
        const std::vector<uint8_t> cutCopy = Cut(later, c.temporarySize);
        WriteAnnAndBob(cutFinal);
        ASSERT_TRUE(tools::WriteFile(temporary, cutCopy));

        ProfileManager manager;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.Init());
        const std::string told = testing::internal::GetCapturedStderr();
        const std::vector<uint8_t> resumed = AsRead("Ann", c.temporaryRead ? cutCopy : cutFinal);
        EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), resumed);
        EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), c.temporaryRead ? "LodgeUpper" : "Cellar");
        EXPECT_NE(told.find("read from " + (c.temporaryRead ? temporary : final) + " instead"),
                  std::string::npos)
            << told;

        EXPECT_TRUE(manager.SaveAll());
        EXPECT_EQ(Read(final), resumed);
        EXPECT_FALSE(std::filesystem::exists(temporary));
        const std::set<std::vector<uint8_t>> kept = {Read(folder.SideFile("Ann", "damaged")),
                                                     Read(folder.SideFile("Ann", "damaged", 2))};
        EXPECT_EQ(kept, (std::set<std::vector<uint8_t>>{cutFinal, cutCopy}));
    }
}

// Beside a whole final file, a cut copy under the temporary name is the player's unless it
// names another: a copy too short to name anyone is kept before the save writes over it; another
// player's is left as it is.
TEST_F(ProfileManagerFilesTest, ACutCopyBesideAWholeFileIsKeptUnlessItNamesAnotherPlayer)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("HQOfxorGm"), ProfileManager::GetProfileFileName("Ann"));
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::string final = folder.PlayerFile("Ann");
    const std::string temporary = folder.SideFile("Ann", "tmp");
    const std::string damaged = folder.SideFile("Ann", "damaged");
    const struct {
        const char* what;
        std::vector<uint8_t> copy;
        bool kept;
    } kCases[] = {
        {"five bytes, too short to name a player", Cut(AnnUpstairs(), 5), true},
        {"another player's copy cut short",
         Cut(fixtures::PlayerInTheCellar("HQOfxorGm").ToFileBytes(), 1500), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        folder.Clear();
        WriteAnnAndBob(ann);
        ASSERT_TRUE(tools::WriteFile(temporary, c.copy));

        ProfileManager manager;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.Init());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.kept ? "Velmora: " + temporary + ": damaged: not a whole player file; its bytes kept in " +
                               damaged + "; read from " + final + ", the whole copy of its last save\n"
                         : "");
        EXPECT_EQ(manager.GetCurrentProfile()->ToFileBytes(), ann);
        EXPECT_FALSE(manager.IsCurrentUnsaved());
        manager.GetCurrentProfile()->SetChapter("Garden");
        EXPECT_TRUE(manager.SaveAll());
        EXPECT_EQ(Read(final), manager.GetCurrentProfile()->ToFileBytes());
        EXPECT_EQ(Read(damaged), c.kept ? c.copy : std::vector<uint8_t>{});
        EXPECT_EQ(std::filesystem::exists(temporary), !c.kept);
        if (!c.kept) {
            EXPECT_EQ(Read(temporary), c.copy);
        }
    }
}

// A player's save replaces only what the player was last read from: a copy saved earlier in
// this game and put back after that is not written over.
TEST_F(ProfileManagerFilesTest, ASaveGoesOverOnlyWhatThePlayerWasLastReadFrom)
{
    WriteAnnAndBob(Profile("Ann").ToFileBytes());
    const std::string ann = folder.PlayerFile("Ann");
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    manager.GetCurrentProfile()->SetChapter("First");
    ASSERT_TRUE(manager.SaveAll());
    const std::vector<uint8_t> first = Read(ann);
    manager.GetCurrentProfile()->SetChapter("Second");
    ASSERT_TRUE(manager.SaveAll());
    const std::vector<uint8_t> second = Read(ann);

    ASSERT_TRUE(manager.SelectProfile("Bob"));
    ASSERT_TRUE(tools::WriteFile(ann, first));
    ASSERT_TRUE(manager.SelectProfile("Ann"));
    EXPECT_STREQ(manager.GetCurrentProfile()->GetChapter(), "First");
    ASSERT_TRUE(tools::WriteFile(ann, second));

    manager.GetCurrentProfile()->SetChapter("Third");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.SaveCurrentProfile());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ann +
                  ": not the bytes this game last read or wrote there; this game writes nothing there\n");
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{kAnnRefused});
    EXPECT_EQ(Read(ann), second);
}

namespace {

// What stands at path, as far as a save would change it.
std::string Standing(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::file_status status = fs::status(path);
    if (fs::is_directory(status)) {
        return "a folder";
    }
    return "a file of " + std::to_string(fs::file_size(path)) + " bytes, mode " +
           std::to_string(static_cast<int>(status.permissions()));
}

}  // namespace

// What stands where the list or a player's file was, since the game read it, is not written
// over, and the check says what it found there: a folder, whatever the case of its name, or a
// file it cannot read, with the reason.
TEST_F(ProfileManagerFilesTest, TheCheckBeforeASaveTellsWhatStandsThereInstead)
{
    namespace fs = std::filesystem;
    const std::string list = folder.ListFile();
    const std::string ann = folder.PlayerFile("Ann");
    const std::string notAFile = "not a regular file now (a folder, a FIFO or a device)";
    const struct {
        const char* what;
        std::function<void()> change;
        std::string path;  // as told
        std::string seen;
        std::string notice;
        // Root reads past a file's permissions.
        bool ownPermissionsOnly;
        // What the change left, to stand as it is.
        std::string at;
    } kCases[] = {
        {"a folder in the list's place",
         [&] {
             fs::remove(list);
             fs::create_directory(list);
         },
         list, notAFile, kListRefused, false, list},
        {"a folder in the list's place, named in capitals",
         [&] {
             fs::remove(list);
             fs::create_directory(folder.In("8013572.PLF"));
         },
         list, notAFile, kListRefused, false, folder.In("8013572.PLF")},
        // Not known to be changed: told as what was seen.
        {"Ann's file made mode 000", [&] { fs::permissions(ann, fs::perms::none); },
         ann, "cannot be read to be checked (Permission denied)",
         "Ann's saved progress cannot be read to be checked (Permission denied): this game does not "
         "save over it",
         true, ann},
        {"Ann's file grown to 2 GiB, past what is read",
         [&] { fs::resize_file(ann, uintmax_t{2} << 30); }, ann,
         "cannot be read to be checked (too large or cut short while read)",
         "Ann's saved progress cannot be read to be checked (too large or cut short while read): this "
         "game does not save over it",
         false, ann},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        folder.Clear();
        WriteAnnAndBob(fixtures::PlayerInTheCellar("Ann").ToFileBytes());
        ProfileManager manager;
        ASSERT_TRUE(manager.Init());
        c.change();
        const std::string before = Standing(c.at);

        manager.GetCurrentProfile()->SetChapter("Garden");
        testing::internal::CaptureStderr();
        {
            std::unique_ptr<fixtures::OwnPermissionsOnly> asOwner;
            if (c.ownPermissionsOnly) {
                asOwner = std::make_unique<fixtures::OwnPermissionsOnly>();
                std::vector<uint8_t> bytes;
                ASSERT_FALSE(platform::FileSystem().ReadWholeFile(c.at, &bytes));
            }
            EXPECT_FALSE(manager.SaveAll());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + c.path + ": " + c.seen + "; this game writes nothing there\n");
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{c.notice});
        EXPECT_EQ(Standing(c.at), before);
        EXPECT_EQ(manager.GetSaveError(), 0);
    }
}

// A list made by someone else where none stood when the game started is not written over, and
// said to be new, also after a save of the game's own that failed there.
TEST_F(ProfileManagerFilesTest, AListMadeWhereNoneStoodAtTheStartIsNotWrittenOver)
{
    const std::string list = folder.ListFile();
    const std::vector<uint8_t> made = ListBytes(0, {"Cy"});
    for (bool failedFirst : {false, true}) {
        SCOPED_TRACE(failedFirst ? "a save refused by the folder first" : "the first save");
        folder.Clear();
        ProfileManager manager;
        EXPECT_FALSE(manager.Init());
        if (failedFirst) {
            fixtures::RefusingFiles refusing;
            fixtures::FilesInUse use(&refusing);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(manager.CreateOrSelectProfile("Ann"));
            testing::internal::GetCapturedStderr();
            manager.TakeNotices();
            ASSERT_FALSE(std::filesystem::exists(list));
        }
        ASSERT_TRUE(tools::WriteFile(list, made));

        testing::internal::CaptureStderr();
        if (failedFirst) {
            EXPECT_FALSE(manager.SaveAll());
        } else {
            manager.CreateOrSelectProfile("Ann");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + list +
                      ": made since this game found no file there; this game writes nothing there\n");
        EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{kListRefused});
        EXPECT_EQ(Read(list), made);
        // The player's own file is saved all the same.
        EXPECT_EQ(Read(folder.PlayerFile("Ann")), manager.GetCurrentProfile()->ToFileBytes());
    }
}

// A delete whose list cannot be written tells why, even after a save the check refused: the
// reason is the list's, not the refused save's.
TEST_F(ProfileManagerFilesTest, ADeleteRefusedAfterARefusedSaveTellsItsOwnReason)
{
    WriteAnnAndBob(Profile("Ann").ToFileBytes());
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    // Another game's save of Ann.
    ASSERT_TRUE(tools::WriteFile(folder.PlayerFile("Ann"), fixtures::PlayerInTheCellar("Ann").ToFileBytes()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.SaveCurrentProfile());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{kAnnRefused});
    const std::vector<uint8_t> list = Read(folder.ListFile());
    const std::vector<uint8_t> bob = Read(folder.PlayerFile("Bob"));

    fixtures::RefusingFiles refusing;
    fixtures::FilesInUse use(&refusing);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.DeleteProfile("Bob"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + folder.PlayerFile("Bob") +
                  ": not deleted (Permission denied); the player stays in the list\n");
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{"Bob could not be deleted (Permission denied)"});
    EXPECT_EQ(manager.GetProfileCount(), 2);
    EXPECT_EQ(Read(folder.ListFile()), list);
    EXPECT_EQ(Read(folder.PlayerFile("Bob")), bob);
}

// A player's file another game saved since the start is not this game's to move aside: a delete
// leaves it at its name with that game's bytes, keeps the player listed, and says why.
TEST_F(ProfileManagerFilesTest, ADeleteLeavesAFileSavedElsewhereSinceAtItsName)
{
    WriteAnnAndBob(fixtures::PlayerInTheCellar("Ann").ToFileBytes());
    ProfileManager manager;
    ASSERT_TRUE(manager.Init());
    ASSERT_STREQ(manager.GetCurrentProfile()->GetName(), "Ann");
    const std::vector<uint8_t> theirs = AnnUpstairs();
    ASSERT_TRUE(tools::WriteFile(folder.PlayerFile("Ann"), theirs));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.DeleteProfile("Ann"));
    // Her last progress is not saved over it either.
    const std::string ann = folder.PlayerFile("Ann");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + ann + ": not the bytes this game last read or wrote there; this game writes nothing there\n"
              "Velmora: " + ann + ": not deleted (Ann's saved progress was changed outside this game); the player "
              "stays in the list\n");
    EXPECT_EQ(manager.TakeNotices(),
              (std::vector<std::string>{kAnnRefused, "Ann could not be deleted (Ann's saved progress was changed "
                                                     "outside this game)"}));
    EXPECT_EQ(Read(folder.PlayerFile("Ann")), theirs);
    EXPECT_FALSE(std::filesystem::exists(folder.SideFile("Ann", "deleted")));
    EXPECT_EQ(Read(folder.ListFile()), ListBytes(0, {"Ann", "Bob"}));
}
