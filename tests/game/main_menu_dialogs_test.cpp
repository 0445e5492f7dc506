#include <filesystem>

#include <gtest/gtest.h>

#include "game/main_menu.h"
#include "game/profile.h"
#include "tests/harness/banner_watch.h"
#include "tests/game/main_menu_fixture.h"
#include "tests/support/refusing_files.h"
#include "tests/support/refusing_renames.h"
#include "tests/support/sample_players.h"
#include "tests/support/shown_banners.h"

namespace {

using menu_test::kTypingFrames;
using menu_test::MainMenuFixture;

constexpr uint8_t kScanA = 30;
constexpr uint8_t kScanB = 48;
constexpr uint8_t kScanC = 46;
constexpr uint8_t kScanD = 32;
constexpr uint8_t kScanE = 18;
constexpr uint8_t kScanF = 33;
constexpr uint8_t kScanG = 34;
constexpr uint8_t kScanH = 35;
constexpr uint8_t kScanI = 23;
constexpr uint8_t kScanN = 49;
constexpr uint8_t kScanO = 24;
constexpr uint8_t kScanR = 19;
constexpr uint8_t kScan1 = 2;
constexpr uint8_t kScanSpace = 57;
constexpr uint8_t kScanBackspace = 14;
constexpr uint8_t kScanEnter = 28;
constexpr uint8_t kScanLeftShift = 42;
constexpr uint8_t kScanTab = 15;

// Button centres.
constexpr int kChangePlayer[] = {100 + 122, 363 + 30};
constexpr int kOk[] = {262 + 79, 540 + 30};
constexpr int kDelete[] = {437 + 79, 540 + 30};
constexpr int kNew[] = {612 + 79, 540 + 30};
constexpr int kCreate[] = {345 + 79, 408 + 30};
constexpr int kCancel[] = {515 + 79, 408 + 30};

class MainMenuDialogsTest : public MainMenuFixture {
protected:
    std::string CurrentName()
    {
        Profile* p = game->GetProfileManager()->GetCurrentProfile();
        return p ? p->GetName() : "";
    }
    int PlayerCount() { return game->GetProfileManager()->GetProfileCount(); }
    // The top of the highlight bar, or -1 without one.
    float BarTop()
    {
        Layer* bar = MenuLayer("ProfileNameHighlight");
        for (int32_t i = 0; bar && i < bar->GetUsedSlots(); ++i) {
            if (bar->GetSlot(i)->id >= 0) {
                return bar->GetSpriteVertices(bar->GetSlot(i)->id)[0].y - 0.5f;
            }
        }
        return -1.0f;
    }
};

}  // namespace

TEST_F(MainMenuDialogsTest, AtTheFirstStartTheNewPlayerDialogOpensAndEnterCreatesThePlayer)
{
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"Create", "Cancel"}));
    ASSERT_NE(MenuLayer("ProfileDialog"), nullptr);
    EXPECT_EQ(MenuLayer("ProfileDialog")->GetDepth(), 400);
    EXPECT_EQ(MenuLayer("MainMenuButtons"), nullptr);
    EXPECT_TRUE(HasText(MenuFont("MainMenuBigFont"), "Enter Your Name", 382.0f, 245.0f));
    FontLayer* typed = MenuFont("ProfileNameFont");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetDepth(), 433);
    EXPECT_TRUE(HasText(typed, "_", 460.0f, 335.0f));

    // With nobody to go back to, "Cancel" and an empty "Create" keep the dialog.
    Click(kCancel[0], kCancel[1]);
    Click(kCreate[0], kCreate[1]);
    EXPECT_TRUE(menu->IsNewPlayerOpen());

    for (uint8_t key : {kScanA, kScanB, kScanC}) {
        Tap(key);
    }
    EXPECT_STREQ(menu->GetTypedName(), "abc_");
    EXPECT_TRUE(HasText(typed, "abc_", 460.0f, 335.0f));
    Tap(kScanEnter);
    harness->Step();

    const std::string folder = game->GetProfileManager()->GetFolder();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/807794786.upf"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/8013572.plf"));
    EXPECT_EQ(CurrentName(), "abc");
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(MenuLayer("ProfileDialog"), nullptr);
    EXPECT_EQ(MenuFont("ProfileNameFont"), nullptr);
    EXPECT_EQ(ButtonLabels(),
              (std::vector<std::string>{"Start Game", "Options", "Exit", "Change Player"}));
    FontLayer* big = MenuFont("MainMenuBigFont");
    const float x = static_cast<float>(225 - big->GetTextWidth("abc") / 2);
    EXPECT_TRUE(HasText(big, "abc", x, 580.0f));
}

TEST_F(MainMenuDialogsTest, TypingFollowsCapsLockAndShiftKeepsNineCharactersAndBackspaces)
{
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    struct Step {
        bool caps;
        bool shift;
        uint8_t key;
        const char* typed;
    };
    const Step kSteps[] = {
        {true, false, kScanA, "A_"},          // Caps Lock alone: upper case
        {true, true, kScanB, "Ab_"},          // both: lower case
        {false, true, kScanC, "AbC_"},        // Shift alone: upper case
        {true, true, kScan1, "AbC1_"},        // digits ignore both
        {true, false, kScanSpace, "AbC1 _"},  // so does the blank
        {false, false, kScanTab, "AbC1 _"},   // a key without a character
        {false, false, kScanBackspace, "AbC1_"},
        {false, false, kScanD, "AbC1d_"},
        {false, false, kScanE, "AbC1de_"},
        {false, false, kScanF, "AbC1def_"},
        {false, false, kScanG, "AbC1defg_"},
        {false, false, kScanH, "AbC1defgh_"},
        {false, false, kScanI, "AbC1defgh_"},  // a tenth character is dropped
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.typed);
        harness->input.capsLock = s.caps;
        harness->SetKey(kScanLeftShift, s.shift);
        harness->Step();
        Tap(s.key);
        harness->SetKey(kScanLeftShift, false);
        harness->Step();
        EXPECT_STREQ(menu->GetTypedName(), s.typed);
    }
    harness->input.capsLock = false;
    // Ten characters were taken, the blank included: the three sounds in turn.
    EXPECT_EQ(Starts(kTypingFrames[0]), 4);
    EXPECT_EQ(Starts(kTypingFrames[1]), 3);
    EXPECT_EQ(Starts(kTypingFrames[2]), 3);
    EXPECT_EQ(menu->GetTypingTurn(), 1);

    for (int i = 0; i < 12; ++i) {
        Tap(kScanBackspace);
    }
    EXPECT_STREQ(menu->GetTypedName(), "_");
    EXPECT_TRUE(HasText(MenuFont("ProfileNameFont"), "_", 460.0f, 335.0f));
    EXPECT_EQ(Texts(MenuFont("ProfileNameFont")).size(), 1u);
}

TEST_F(MainMenuDialogsTest, ALetterTakesTheShiftOfTheFrameItIsPressedIn)
{
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    struct Row {
        bool shiftBefore;
        bool shiftWith;
        const char* typed;
    };
    // Shift's code (42) comes after R's (19): the letter is reported first.
    const Row kRows[] = {
        {false, true, "R_"},   // pressed together in one frame
        {true, false, "Rr_"},  // released in the frame the letter is pressed
        {true, true, "RrR_"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.typed);
        harness->SetKey(kScanLeftShift, row.shiftBefore);
        harness->Step();
        harness->SetKey(kScanLeftShift, row.shiftWith);
        Tap(kScanR);
        harness->SetKey(kScanLeftShift, false);
        harness->Step();
        EXPECT_STREQ(menu->GetTypedName(), row.typed);
        EXPECT_TRUE(HasText(MenuFont("ProfileNameFont"), row.typed, 460.0f, 335.0f));
    }
}

TEST_F(MainMenuDialogsTest, TheTypingSoundsTakeTurnsAcrossDialogs)
{
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    // The sound each accepted character set going, by its number.
    auto typeAndHear = [&](uint8_t key) {
        int32_t before[3];
        for (int i = 0; i < 3; ++i) {
            before[i] = Starts(kTypingFrames[i]);
        }
        Tap(key);
        harness->StepFrames(4);  // each sound has ended before the next key
        int heard = -1;
        for (int i = 0; i < 3; ++i) {
            const int32_t added = Starts(kTypingFrames[i]) - before[i];
            EXPECT_LE(added, 1);
            if (added == 1) {
                EXPECT_EQ(heard, -1) << "two sounds for one key";
                heard = i;
            }
        }
        return heard;
    };
    EXPECT_EQ(typeAndHear(kScanA), 0);
    EXPECT_EQ(typeAndHear(kScanB), 1);
    // Keys that type nothing take no turn.
    EXPECT_EQ(typeAndHear(kScanTab), -1);
    EXPECT_EQ(typeAndHear(kScanBackspace), -1);
    EXPECT_EQ(typeAndHear(kScanC), 2);
    EXPECT_EQ(typeAndHear(kScanD), 0);
    Tap(kScanEnter);
    harness->Step();
    ASSERT_FALSE(menu->IsNewPlayerOpen());

    // The next dialog of the same menu goes on with the next sound.
    Click(kChangePlayer[0], kChangePlayer[1]);
    Click(kNew[0], kNew[1]);
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    EXPECT_EQ(typeAndHear(kScanE), 1);
    EXPECT_EQ(typeAndHear(kScanF), 2);
}

TEST_F(MainMenuDialogsTest, ASixthListedPlayerIsNeitherDrawnNorSelectable)
{
    SeedPlayers({"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"});
    StartToMenu();
    ASSERT_EQ(PlayerCount(), 6);
    ASSERT_EQ(CurrentName(), "Fay");
    MainMenu* menu = Menu();
    Click(kChangePlayer[0], kChangePlayer[1]);
    ASSERT_TRUE(menu->IsChangePlayerOpen());
    const std::vector<menu_test::FoundText> texts = Texts(MenuFont("MainMenuBigFont"));
    ASSERT_EQ(texts.size(), 5u);
    const char* const kNames[] = {"Ann", "Bob", "Cid", "Dee", "Eve"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[static_cast<size_t>(i)].text, kNames[i]);
        EXPECT_EQ(texts[static_cast<size_t>(i)].y, 294.0f + 46.0f * i);
    }
    // The current player is the sixth: no row is highlighted.
    EXPECT_EQ(BarTop(), -1.0f);

    // A click on the sixth row's place stores row 5, which selects nobody.
    Click(500, 300 + 46 * 5 + 10, 2);
    EXPECT_EQ(menu->GetSelectedRow(), 5);
    EXPECT_EQ(CurrentName(), "Fay");
    Click(kOk[0], kOk[1]);
    EXPECT_TRUE(menu->IsChangePlayerOpen());
    Click(kDelete[0], kDelete[1]);
    EXPECT_EQ(PlayerCount(), 6);
}

TEST_F(MainMenuDialogsTest, ARowClickSelectsItsPlayerAtOnceWithinTheRowArea)
{
    SeedPlayers({"Ann", "Bob"});
    StartToMenu();
    ASSERT_EQ(CurrentName(), "Bob");
    // A click in the row area of the main page selects nobody.
    Click(500, 320, 2);
    EXPECT_EQ(Menu()->GetSelectedRow(), -1);
    EXPECT_EQ(CurrentName(), "Bob");

    Click(kChangePlayer[0], kChangePlayer[1]);
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"OK", "Delete", "New"}));
    EXPECT_EQ(menu->GetSelectedRow(), 1);
    EXPECT_EQ(BarTop(), 349.0f);
    FontLayer* big = MenuFont("MainMenuBigFont");
    EXPECT_TRUE(HasText(big, "Ann", 340.0f, 294.0f));
    EXPECT_TRUE(HasText(big, "Bob", 340.0f, 340.0f));
    EXPECT_EQ(MenuLayer("ProfileBase")->GetDepth(), 431);
    EXPECT_EQ(MenuLayer("ProfileNameHighlight")->GetDepth(), 430);

    // The volumes of the player chosen before carry over to the one chosen now.
    game->GetSoundManager()->SetGroupVolume(1, 55);
    const struct {
        int x;
        int y;
        int row;
        const char* current;
    } kClicks[] = {
        {500, 300, 0, "Ann"}, {500, 351, 1, "Bob"}, {500, 350, 0, "Ann"},
        {289, 320, 0, "Ann"},  // left of the rows
        {746, 360, 0, "Ann"},  // right of them
        {500, 392, 1, "Bob"},  // the last pixel of two rows
        {500, 304, 0, "Ann"},
        {500, 393, 0, "Ann"},  // below them
    };
    for (const auto& c : kClicks) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Click(c.x, c.y, 2);
        EXPECT_EQ(menu->GetSelectedRow(), c.row);
        EXPECT_EQ(CurrentName(), c.current);
        EXPECT_EQ(BarTop(), static_cast<float>(303 + 46 * c.row));
    }
    uint32_t music = 0, effects = 0, voice = 0;
    game->GetProfileManager()->GetCurrentProfile()->GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 55u);

    Click(kOk[0], kOk[1]);
    EXPECT_FALSE(menu->IsChangePlayerOpen());
    EXPECT_EQ(MenuLayer("ProfileNameHighlight"), nullptr);
    EXPECT_EQ(MenuLayer("ProfileBase"), nullptr);
    const float x = static_cast<float>(225 - big->GetTextWidth("Ann") / 2);
    EXPECT_TRUE(HasText(big, "Ann", x, 580.0f));
}

TEST_F(MainMenuDialogsTest, FivePlayersRefuseNewAndDeletingTheHighlightedOneRefusesOk)
{
    SeedPlayers({"Ann", "Bob", "Cid", "Dee", "Eve"});
    StartToMenu();
    MainMenu* menu = Menu();
    Click(kChangePlayer[0], kChangePlayer[1]);
    ASSERT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(menu->GetSelectedRow(), 4);

    Click(kNew[0], kNew[1]);
    EXPECT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_FALSE(menu->IsNewPlayerOpen());

    Click(kDelete[0], kDelete[1]);
    EXPECT_EQ(PlayerCount(), 4);
    EXPECT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(menu->GetSelectedRow(), -1);
    EXPECT_EQ(BarTop(), -1.0f);
    EXPECT_EQ(Texts(MenuFont("MainMenuBigFont")).size(), 4u);
    // The deleted player stays current until another is chosen; "OK" waits for a row.
    EXPECT_EQ(CurrentName(), "Eve");
    Click(kOk[0], kOk[1]);
    EXPECT_TRUE(menu->IsChangePlayerOpen());

    Click(500, 300 + 46 + 10, 2);
    EXPECT_EQ(CurrentName(), "Bob");
    Click(kOk[0], kOk[1]);
    EXPECT_FALSE(menu->IsChangePlayerOpen());

    // Four players: "New" opens the new-player dialog, and "Cancel" goes back.
    Click(kChangePlayer[0], kChangePlayer[1]);
    Click(kNew[0], kNew[1]);
    EXPECT_TRUE(menu->IsNewPlayerOpen());
    EXPECT_FALSE(menu->IsChangePlayerOpen());
    Click(kCancel[0], kCancel[1]);
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(menu->GetSelectedRow(), 1);
}

TEST_F(MainMenuDialogsTest, OkChoosesOnlyARowClickedInTheOpenDialog)
{
    SeedPlayers({"Ann", "Bob", "Cid"});
    StartToMenu();
    MainMenu* menu = Menu();
    Click(kChangePlayer[0], kChangePlayer[1]);
    ASSERT_EQ(menu->GetSelectedRow(), 2);
    Click(kDelete[0], kDelete[1]);
    ASSERT_EQ(PlayerCount(), 2);
    // A click on the new-player dialog's picture, over where the rows lie, then back.
    Click(kNew[0], kNew[1]);
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    Click(500, 320, 2);
    Click(kCancel[0], kCancel[1]);
    ASSERT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(menu->GetSelectedRow(), -1);
    EXPECT_EQ(BarTop(), -1.0f);
    Click(kOk[0], kOk[1]);
    EXPECT_TRUE(menu->IsChangePlayerOpen());
    EXPECT_EQ(CurrentName(), "Cid");
}

TEST_F(MainMenuDialogsTest, CreatingAnExistingNameSelectsThatPlayer)
{
    SeedPlayers({"Ann", "Bob"});
    StartToMenu();
    MainMenu* menu = Menu();
    Click(kChangePlayer[0], kChangePlayer[1]);
    Click(kNew[0], kNew[1]);
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    harness->SetKey(kScanLeftShift, true);
    Tap(kScanA);
    harness->SetKey(kScanLeftShift, false);
    harness->Step();
    Tap(kScanN);
    Tap(kScanN);
    EXPECT_STREQ(menu->GetTypedName(), "Ann_");
    Click(kCreate[0], kCreate[1]);
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(PlayerCount(), 2);
    EXPECT_EQ(CurrentName(), "Ann");

    // A new name is added to the list.
    Click(kChangePlayer[0], kChangePlayer[1]);
    Click(kNew[0], kNew[1]);
    Tap(kScanB);
    Tap(kScanO);
    Tap(kScanEnter);
    harness->Step();
    EXPECT_EQ(PlayerCount(), 3);
    EXPECT_EQ(CurrentName(), "bo");
    EXPECT_TRUE(HasText(MenuFont("MainMenuBigFont"), "bo",
                        static_cast<float>(225 - MenuFont("MainMenuBigFont")->GetTextWidth("bo") / 2),
                        580.0f));
}

// In a profiles folder that cannot be written the new player is not held in the dialog: the
// player plays on unsaved, and the menu says why, once.
TEST_F(MainMenuDialogsTest, AFolderThatCannotBeWrittenLetsANewPlayerInAndSaysWhy)
{
    StartToMenu();
    fixtures::RefusingFiles refusing;
    refusing.SetBaseDir(data->Path());
    platform::Get().files = &refusing;
    MainMenu* menu = Menu();
    ASSERT_TRUE(harness->StepUntil([&] { return menu->GetCoverAlpha() <= 0.0f; }, 300));
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    for (uint8_t key : {kScanA, kScanB, kScanC}) {
        Tap(key);
    }
    Tap(kScanEnter);
    harness->StepFrames(5);

    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(ButtonLabels(),
              (std::vector<std::string>{"Start Game", "Options", "Exit", "Change Player"}));
    FontLayer* big = MenuFont("MainMenuBigFont");
    EXPECT_TRUE(HasText(big, "abc", static_cast<float>(225 - big->GetTextWidth("abc") / 2), 580.0f));
    std::vector<fixtures::ShownBanner> told = fixtures::ShownBanners(menu->GetCanvas());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Your progress could not be saved (Permission denied)");
    EXPECT_EQ(told[0].alpha, 255);
    EXPECT_TRUE(std::filesystem::is_empty(game->GetProfileManager()->GetFolder()));

    // A second player, by "Create": let in as well, and the same cause is not told again.
    harness->StepFrames(700);
    Click(kChangePlayer[0], kChangePlayer[1]);
    Click(kNew[0], kNew[1]);
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    Tap(kScanB);
    Tap(kScanO);
    Click(kCreate[0], kCreate[1]);
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(CurrentName(), "bo");
    EXPECT_EQ(PlayerCount(), 2);
    EXPECT_TRUE(fixtures::ShownBanners(menu->GetCanvas()).empty());
    // The shutdown saves while the refusing files are still in use.
    const std::string folder = game->GetProfileManager()->GetFolder();
    harness->Close();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

namespace {

// A player's file left in the profiles folder with no list naming the player.
std::vector<uint8_t> WriteUnlistedPlayer(const std::string& profilesRoot, const char* name)
{
    const std::vector<uint8_t> bytes = fixtures::PlayerInTheCellar(name).ToFileBytes();
    EXPECT_TRUE(tools::WriteFile(profilesRoot + "/appdata/Velmora/TAVEXO/Profiles/" +
                                     ProfileManager::GetProfileFileName(name) + ".upf",
                                 bytes));
    return bytes;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    platform::FileSystem().ReadWholeFile(path, &bytes);
    return bytes;
}

}  // namespace

// The list is lost but the player's file is there: typing the name again brings the player
// back at the chapter they reached, and their file stays as it was.
TEST_F(MainMenuDialogsTest, TypingALostPlayersNameAgainKeepsTheirProgress)
{
    const std::vector<uint8_t> stored = WriteUnlistedPlayer(profiles.Path(), "ann");
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    for (uint8_t key : {kScanA, kScanN, kScanN}) {
        Tap(key);
    }
    Tap(kScanEnter);
    harness->Step();

    EXPECT_FALSE(menu->IsNewPlayerOpen());
    FontLayer* big = MenuFont("MainMenuBigFont");
    EXPECT_TRUE(HasText(big, "ann", static_cast<float>(225 - big->GetTextWidth("ann") / 2), 580.0f));
    EXPECT_EQ(PlayerCount(), 1);
    // "Start Game" resumes the cellar chapter, the fifth of the story.
    EXPECT_EQ(game->GetStoryIndex(), 4);
    const std::string folder = game->GetProfileManager()->GetFolder();
    const std::string file = folder + "/" + ProfileManager::GetProfileFileName("ann") + ".upf";
    EXPECT_EQ(ReadBytes(file), stored);
    EXPECT_EQ(ReadBytes(file).size(), 3126u);
    EXPECT_TRUE(fixtures::ShownBanners(menu->GetCanvas()).empty());
}

// Two names share a file name: the second is refused with the reason shown, the dialog keeps
// the typed name, and the first player's file is not touched.
TEST_F(MainMenuDialogsTest, ANameWhoseFilePlaceIsTakenIsRefusedAndTheDialogSaysWhy)
{
    ASSERT_EQ(ProfileManager::GetProfileFileName("agmblau"),
              ProfileManager::GetProfileFileName("wgivwoz"));
    const std::vector<uint8_t> stored = WriteUnlistedPlayer(profiles.Path(), "agmblau");
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(harness->StepUntil([&] { return menu->GetCoverAlpha() <= 0.0f; }, 300));
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    const uint8_t kScanW = 17, kScanV = 47, kScanZ = 44;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "Enter" : "Create");
        if (attempt == 0) {
            for (uint8_t key : {kScanW, kScanG, kScanI, kScanV, kScanW, kScanO, kScanZ}) {
                Tap(key);
            }
            Tap(kScanEnter);
        } else {
            Click(kCreate[0], kCreate[1]);
        }
        harness->StepFrames(5);
        EXPECT_TRUE(menu->IsNewPlayerOpen());
        EXPECT_STREQ(menu->GetTypedName(), "wgivwoz_");
        EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"Create", "Cancel"}));
        std::vector<fixtures::ShownBanner> told = fixtures::ShownBanners(menu->GetCanvas());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text, "That name cannot be used: another player's file has its place");
        EXPECT_EQ(told[0].alpha, 255);
    }
    const std::string folder = game->GetProfileManager()->GetFolder();
    EXPECT_EQ(ReadBytes(folder + "/" + ProfileManager::GetProfileFileName("agmblau") + ".upf"),
              stored);
    EXPECT_FALSE(std::filesystem::exists(folder + "/8013572.plf"));
    EXPECT_EQ(PlayerCount(), 0);

    // Another name is let in, and the reason goes with the dialog.
    Tap(kScanBackspace);
    Tap(kScanEnter);
    harness->Step();
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(CurrentName(), "wgivwo");
    EXPECT_TRUE(fixtures::ShownBanners(menu->GetCanvas()).empty());
    EXPECT_EQ(ReadBytes(folder + "/" + ProfileManager::GetProfileFileName("agmblau") + ".upf"),
              stored);
}

// What was wrong with the players' files shows on the menu in a banner, at the start or as
// the player is chosen, and standard error names the file; what the file held is kept.
TEST_F(MainMenuDialogsTest, WhatIsWrongWithAPlayersFileIsShownOnTheMenu)
{
    const std::string folder = profiles.Path() + "/appdata/Velmora/TAVEXO/Profiles";
    auto playerFile = [&](const char* name, const char* suffix = "") {
        return folder + "/" + ProfileManager::GetProfileFileName(name) + suffix + ".upf";
    };
    // The index, then each name in its 11 bytes.
    auto list = [](uint8_t index, const std::vector<std::string>& names) {
        std::vector<uint8_t> bytes = {index, 0, 0, 0};
        for (const std::string& name : names) {
            std::vector<uint8_t> record(11, 0);
            std::copy(name.begin(), name.end(), record.begin());
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        return bytes;
    };
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    const std::vector<uint8_t> cut(ann.begin(), ann.begin() + 1500);
    const std::vector<uint8_t> other = fixtures::PlayerInTheCellar("2n3mnwl").ToFileBytes();
    const struct {
        const char* what;
        std::vector<uint8_t> list;
        std::vector<uint8_t> file;  // in Ann's place, or in 9zi2nlu's
        const char* player;
        int chosenRow;  // -1: told at the start
        bool namePage;
        const char* banner;
        std::string keptIn;
    } kCases[] = {
        {"a damaged file", list(0, {"Ann"}), cut, "Ann", -1, false,
         "Ann's progress was damaged: what could be read goes on, the rest is kept",
         playerFile("Ann", "_damaged")},
        {"another player's file, at the start", list(1, {"2n3mnwl", "9zi2nlu"}), other, "9zi2nlu", -1,
         false, "9zi2nlu's file holds another player: this game is not saved", playerFile("9zi2nlu")},
        {"another player's file, chosen", list(1, {"9zi2nlu", "2n3mnwl"}), other, "9zi2nlu", 0, false,
         "9zi2nlu's file holds another player: this game is not saved", playerFile("9zi2nlu")},
        {"an empty list", {}, ann, "Ann", -1, true,
         "The list of players was lost: type your name again to go on", folder + "/8013572.plf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(profiles.Path() + "/appdata");
        ASSERT_TRUE(tools::WriteFile(folder + "/8013572.plf", c.list));
        ASSERT_TRUE(tools::WriteFile(playerFile(c.player), c.file));
        const std::vector<uint8_t> kept = c.keptIn == folder + "/8013572.plf" ? c.list : c.file;
        testing::internal::CaptureStderr();
        StartToMenu();
        MainMenu* menu = Menu();
        const bool shown = harness->StepUntil([&] { return menu->GetCoverAlpha() <= 0.0f; }, 300);
        if (c.chosenRow >= 0) {
            Click(kChangePlayer[0], kChangePlayer[1]);
            Click(500, 305 + 46 * c.chosenRow, 2);
        }
        harness->Step();
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(shown);
        const std::string named = c.namePage ? folder + "/8013572.plf" : playerFile(c.player);
        EXPECT_NE(told.find("Velmora: " + named + ": "), std::string::npos) << told;
        EXPECT_EQ(menu->IsNewPlayerOpen(), c.namePage);
        EXPECT_EQ(CurrentName(), c.namePage ? "" : c.player);
        std::vector<fixtures::ShownBanner> banners = fixtures::ShownBanners(menu->GetCanvas());
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].text, c.banner);
        harness->Close();
        harness.reset();
        EXPECT_EQ(ReadBytes(c.keptIn), kept);
    }
}

// A name refused while a message for the player shows waits for the banners' place: never
// two lines over each other. A try made again before its reason showed is told once, and a
// reason still waiting when the dialog closes is not shown on the page after it.
TEST_F(MainMenuDialogsTest, ARefusalWaitsForTheBannerShowingAndGoesWithTheDialog)
{
    // The player list is lost: the menu says so as the new-player dialog opens.
    const std::string folder = profiles.Path() + "/appdata/Velmora/TAVEXO/Profiles";
    ASSERT_TRUE(tools::WriteFile(folder + "/8013572.plf", {}));
    ASSERT_TRUE(tools::WriteFile(folder + "/" + ProfileManager::GetProfileFileName("Ann") + ".upf",
                                 fixtures::PlayerInTheCellar("Ann").ToFileBytes()));
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu->IsNewPlayerOpen());

    // Every frame is read as drawn; each banner shown is written down once.
    BannerWatch watch(*harness);
    std::vector<std::string>& read = watch.read;
    auto press = [&](uint8_t key) {
        harness->SetKey(key, true);
        watch.Frames(1);
        harness->SetKey(key, false);
        watch.Frames(1);
    };
    ASSERT_TRUE(watch.Until([&] { return !read.empty(); }, 300));
    ASSERT_EQ(read.size(), 1u);
    const std::string notice = read[0];
    const std::string refusal = "That name cannot be used: it has nothing to show";
    ASSERT_NE(notice, refusal);

    // Two tries of a name of blanks while the notice shows, then the notice's time runs out.
    press(kScanSpace);
    press(kScanEnter);
    watch.Frames(20);
    press(kScanEnter);
    EXPECT_TRUE(watch.UntilGone(200));
    EXPECT_TRUE(menu->IsNewPlayerOpen());
    EXPECT_EQ(read, (std::vector<std::string>{notice, refusal}));

    // Refused again, and again while that reason shows; then a name is let in before the
    // second reason's turn has come.
    read.clear();
    press(kScanEnter);
    watch.Frames(20);
    press(kScanEnter);
    press(kScanBackspace);
    press(kScanB);
    press(kScanO);
    press(kScanEnter);
    EXPECT_TRUE(watch.UntilGone(200));
    EXPECT_FALSE(menu->IsNewPlayerOpen());
    EXPECT_EQ(CurrentName(), "bo");
    EXPECT_EQ(read, std::vector<std::string>{refusal});
}

TEST_F(MainMenuDialogsTest, ANameOfBlanksIsRefusedAndTheDialogStaysOpen)
{
    StartToMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(harness->StepUntil([&] { return menu->GetCoverAlpha() <= 0.0f; }, 300));
    ASSERT_TRUE(menu->IsNewPlayerOpen());
    Tap(kScanSpace);
    Tap(kScanSpace);
    Tap(kScanEnter);
    harness->StepFrames(5);
    EXPECT_TRUE(menu->IsNewPlayerOpen());
    EXPECT_STREQ(menu->GetTypedName(), "  _");
    std::vector<fixtures::ShownBanner> told = fixtures::ShownBanners(menu->GetCanvas());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "That name cannot be used: it has nothing to show");
    EXPECT_EQ(PlayerCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(game->GetProfileManager()->GetFolder()));
}

class MainMenuBannersTest : public MainMenuDialogsTest {
protected:
    std::string ProfilesFolder() { return profiles.Path() + "/appdata/Velmora/TAVEXO/Profiles"; }
    std::string PlayerFile(const char* name, const char* suffix = "")
    {
        return ProfilesFolder() + "/" + ProfileManager::GetProfileFileName(name) + suffix + ".upf";
    }

    // Each banner as it comes to full sight over that many frames; the same text shown twice
    // counts twice.
    std::vector<std::string> BannersRead(int frames)
    {
        BannerWatch watch(*harness);
        watch.Frames(frames);
        return watch.read;
    }

    void UntilBannersGone() { EXPECT_TRUE(BannerWatch(*harness).UntilGone(120, 3000)); }

    // The banners read from the click on the player's row to the dialog's close by "OK".
    std::vector<std::string> ChooseRow(int row)
    {
        Click(kChangePlayer[0], kChangePlayer[1]);
        Click(500, 305 + 46 * row, 0);
        std::vector<std::string> read = BannersRead(400);
        Click(kOk[0], kOk[1]);
        return read;
    }
};

// A damaged player chosen again and again is told about once a start.
TEST_F(MainMenuBannersTest, AFaultOfAPlayersFileIsShownOnceAStart)
{
    SeedPlayers({"Ann", "Bob"});
    const std::vector<uint8_t> ann = fixtures::PlayerInTheCellar("Ann").ToFileBytes();
    ASSERT_TRUE(tools::WriteFile(PlayerFile("Ann"), {ann.begin(), ann.begin() + 1500}));
    StartToMenu();
    ASSERT_TRUE(harness->StepUntil([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 300));
    ASSERT_EQ(CurrentName(), "Bob");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ChooseRow(0), std::vector<std::string>{
                                "Ann's progress was damaged: what could be read goes on, the rest is kept"});
    EXPECT_EQ(CurrentName(), "Ann");
    // Its banner goes on over the next pages for its time; later choices say nothing.
    UntilBannersGone();
    for (int again = 0; again < 2; ++again) {
        EXPECT_TRUE(ChooseRow(1).empty());
        EXPECT_TRUE(ChooseRow(0).empty());
    }
    EXPECT_EQ(CurrentName(), "Ann");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: " + PlayerFile("Ann") +
                  ": damaged: not a whole player file; read as far as it goes, its bytes kept in " +
                  PlayerFile("Ann", "_damaged") + "\n");
}

// A banner standing when the page is made again (a dialog opens or closes) goes on on the new
// page for the time it had left, rather than going unread with the old one; then it is gone.
TEST_F(MainMenuBannersTest, ABannerStandingWhenThePageChangesGoesOnForItsTime)
{
    SeedPlayers({"Ann", "Bob"});
    const std::vector<uint8_t> bob = fixtures::PlayerInTheCellar("Bob").ToFileBytes();
    ASSERT_TRUE(tools::WriteFile(PlayerFile("Bob"), {bob.begin(), bob.begin() + 1500}));
    testing::internal::CaptureStderr();
    StartToMenu();
    const std::string notice =
        "Bob's progress was damaged: what could be read goes on, the rest is kept";
    auto standing = [&] {
        const std::vector<fixtures::ShownBanner> shown = fixtures::ShownBanners(Menu()->GetCanvas());
        EXPECT_LE(shown.size(), 1u);
        return !shown.empty() && shown[0].text == notice && shown[0].alpha == 255;
    };
    ASSERT_TRUE(harness->StepUntil(standing, 600));
    harness->StepFrames(30);
    Click(kChangePlayer[0], kChangePlayer[1]);
    ASSERT_TRUE(Menu()->IsChangePlayerOpen());
    harness->StepFrames(150);
    EXPECT_TRUE(standing());
    Click(kOk[0], kOk[1]);
    ASSERT_FALSE(Menu()->IsChangePlayerOpen());
    harness->StepFrames(150);
    EXPECT_TRUE(standing());
    UntilBannersGone();
    for (int frame = 0; frame < 600; ++frame) {
        harness->Step();
        ASSERT_FALSE(standing()) << "shown again " << frame << " frames after it had gone";
    }
    testing::internal::GetCapturedStderr();
}

// A click on a row chooses its player, so a delete on the page is of the current player: it is
// told as done and nothing else, nothing of hers is saved again, and the page stays until
// another player is chosen, by a row and OK or by New, and that player saves.
TEST_F(MainMenuBannersTest, ADeleteOnThePageIsToldAsDoneAndTheNextPlayerChosenSaves)
{
    for (const bool byNew : {false, true}) {
        SCOPED_TRACE(byNew ? "New" : "a row and OK");
        std::filesystem::remove_all(profiles.Path() + "/appdata");
        SeedPlayers({"Ann", "Bob"});
        const std::vector<uint8_t> ann = ReadBytes(PlayerFile("Ann"));
        StartToMenu();
        ASSERT_TRUE(harness->StepUntil([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 300));
        testing::internal::CaptureStderr();
        Click(kChangePlayer[0], kChangePlayer[1]);
        ASSERT_EQ(Menu()->GetSelectedRow(), 1);
        Click(500, 305, 0);
        ASSERT_EQ(CurrentName(), "Ann");
        Click(kDelete[0], kDelete[1], 0);
        EXPECT_EQ(BannersRead(600), std::vector<std::string>{"Ann was deleted"});
        EXPECT_EQ(PlayerCount(), 1);
        FontLayer* big = MenuFont("MainMenuBigFont");
        EXPECT_TRUE(HasText(big, "Bob", 340.0f, 294.0f));
        EXPECT_FALSE(HasText(big, "Ann", 340.0f, 294.0f));
        // No row chosen: "OK" keeps the page.
        Click(kOk[0], kOk[1]);
        ASSERT_TRUE(Menu()->IsChangePlayerOpen());
        std::string next = "Bob";
        if (byNew) {
            Click(kNew[0], kNew[1]);
            Tap(kScanC);
            Tap(kScanI);
            Click(kCreate[0], kCreate[1]);
            next = "ci";
        } else {
            Click(500, 305, 2);
            Click(kOk[0], kOk[1]);
        }
        EXPECT_FALSE(Menu()->IsChangePlayerOpen());
        EXPECT_FALSE(Menu()->IsNewPlayerOpen());
        ASSERT_EQ(CurrentName(), next);
        EXPECT_TRUE(BannersRead(300).empty());
        game->GetProfileManager()->GetCurrentProfile()->SetChapter("Garden");
        harness->Close();
        harness.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Velmora: " + PlayerFile("Ann") + ": deleted; the file kept in " +
                      PlayerFile("Ann", "_deleted") + "\n");
        EXPECT_FALSE(std::filesystem::exists(PlayerFile("Ann")));
        EXPECT_EQ(ReadBytes(PlayerFile("Ann", "_deleted")), ann);
        // The next start goes on with the player chosen, as saved.
        StartToMenu();
        EXPECT_EQ(CurrentName(), next);
        EXPECT_STREQ(game->GetProfileManager()->GetCurrentProfile()->GetChapter(), "Garden");
        EXPECT_EQ(PlayerCount(), byNew ? 2 : 1);
        harness->Close();
        harness.reset();
    }
}

// A delete whose file cannot be moved aside, or whose list cannot be written, is refused: the
// row stays, and the banner says why and nothing else (the player's progress was saved). Where
// the list naming the player again cannot be written either, the banner says the saved list
// lacks them until the next save, and leaving writes it whole again.
TEST_F(MainMenuBannersTest, ADeleteThatCannotMoveTheFileKeepsTheRowAndSaysWhy)
{
    // The list file as written: its current index, then a record of eleven bytes a name.
    auto listOf = [](uint8_t index, const std::vector<std::string>& names) {
        std::vector<uint8_t> bytes = {index, 0, 0, 0};
        for (const std::string& name : names) {
            bytes.insert(bytes.end(), name.begin(), name.end());
            bytes.insert(bytes.end(), 11 - name.size(), 0);
        }
        return bytes;
    };
    enum class Refused { Move, List, MoveThenListAgain };
    const std::string notDeleted = "Ann could not be deleted (Permission denied)";
    const struct {
        const char* what;
        Refused refused;
        std::string banner;
        bool listAgainTold;
        std::vector<uint8_t> list;  // on disk until the game is left
    } kCases[] = {
        {"the file cannot be moved aside", Refused::Move, notDeleted, false, listOf(0, {"Ann", "Bob"})},
        {"the list cannot be written", Refused::List, notDeleted, false, listOf(1, {"Ann", "Bob"})},
        {"the file cannot be moved, nor the list written again", Refused::MoveThenListAgain,
         notDeleted + ", and the saved list of players lacks Ann until the next save (Permission denied)",
         true, listOf(0, {"Bob"})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(profiles.Path() + "/appdata");
        SeedPlayers({"Ann", "Bob"});
        ASSERT_EQ(ReadBytes(ProfilesFolder() + "/8013572.plf"), listOf(1, {"Ann", "Bob"}));
        const std::vector<uint8_t> ann = ReadBytes(PlayerFile("Ann"));
        StartToMenu();
        fixtures::RefusingRenames files;
        int listRenames = 0;
        files.refuses = [&](const std::string&, const std::string& to) {
            const bool toList = to == ProfilesFolder() + "/8013572.plf";
            listRenames += toList;
            const bool toSide = to.find("_deleted") != std::string::npos;
            switch (c.refused) {
            case Refused::Move:
                return toSide;
            case Refused::List:
                return toList;
            case Refused::MoveThenListAgain:
                return toSide || (toList && listRenames == 2);
            }
            return false;
        };
        files.SetBaseDir(data->Path());
        platform::Get().files = &files;
        ASSERT_TRUE(harness->StepUntil([&] { return Menu()->GetCoverAlpha() <= 0.0f; }, 300));
        Click(kChangePlayer[0], kChangePlayer[1]);
        Click(500, 305, 2);
        ASSERT_EQ(Menu()->GetSelectedRow(), 0);
        testing::internal::CaptureStderr();
        Click(kDelete[0], kDelete[1], 0);
        EXPECT_EQ(BannersRead(600), std::vector<std::string>{c.banner});
        std::string told = "Velmora: " + PlayerFile("Ann") +
                           ": not deleted (Permission denied); the player stays in the list\n";
        if (c.listAgainTold) {
            told += "Velmora: " + ProfilesFolder() +
                    "/8013572.plf: could not be written again with Ann in it (Permission denied); it "
                    "lacks the player until the next save\n";
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), told);
        EXPECT_TRUE(Menu()->IsChangePlayerOpen());
        FontLayer* big = MenuFont("MainMenuBigFont");
        EXPECT_TRUE(HasText(big, "Ann", 340.0f, 294.0f));
        EXPECT_TRUE(HasText(big, "Bob", 340.0f, 340.0f));
        EXPECT_EQ(PlayerCount(), 2);
        EXPECT_EQ(ReadBytes(ProfilesFolder() + "/8013572.plf"), c.list);
        EXPECT_EQ(ReadBytes(PlayerFile("Ann")), ann);
        // Leaving writes the list with both players, Ann the one chosen.
        files.refuses = nullptr;
        harness->Close();
        harness.reset();
        EXPECT_EQ(ReadBytes(ProfilesFolder() + "/8013572.plf"), listOf(0, {"Ann", "Bob"}));
        EXPECT_EQ(ReadBytes(PlayerFile("Ann")), ann);
    }
}
