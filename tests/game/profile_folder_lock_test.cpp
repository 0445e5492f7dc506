// Two games on one profiles folder: the first holds the folder and goes on saving; the second
// says so on standard error and in a banner, plays, and writes nothing there.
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
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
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
    ASSERT_TRUE(harness.SkipLogos());
    ASSERT_TRUE(harness.StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    ASSERT_TRUE(harness.StepUntil([&] { return game->GetMainMenu()->GetCoverAlpha() <= 0.0f; }, 300));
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
