/*
 * Plays the safe's twelve-key pad by pressing screen positions and checks what follows: the typed
 * text, the sounds started, the lit key pictures, the windows and the level reached. The fixture
 * writes the assets and loads the chapter, Enter() opens the level with or without the Telescope
 * level completed, and Type() turns digits into presses. Played() compares running totals with
 * those of its last call, so a test calls it beforehand to drop sounds it does not want to see.
 */
#include "puzzles/captain_safe.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/puzzle_solutions.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

using puzzle_test::Rect;

// Button1, Button2, Button3, Open and Wrong, told apart by their lengths.
constexpr std::array<uint32_t, 5> kSoundFrames{1101, 1102, 1103, 1104, 1105};
// Positions in kSoundFrames, which is how Played() reports sounds; 0 to 2 are the three key
// clicks.
constexpr int kOpen = 3;
constexpr int kWrong = 4;

class CaptainSafeTest : public puzzle_test::PuzzleFixture {
protected:
    // The sounds are written whatever withPictures says, since Played() needs them; the pictures
    // depend on the flag, so a derived fixture can leave them out and still follow the keypad by
    // ear.
    void WritePuzzleFiles() override
    {
        const char* names[] = {"Button1", "Button2", "Button3", "Open", "Wrong"};
        for (size_t i = 0; i < kSoundFrames.size(); ++i) {
            WriteSound(std::string("data/gfx/puzzles/CaptainSafe/") + names[i] + ".ogg",
                       kSoundFrames[i]);
        }
        if (withPictures) {
            ASSERT_TRUE(tools::WriteAsset(
                data / "data/gfx/puzzles/CaptainSafe/Background.jpg",
                tools::EncodeJpeg(64, 48, std::vector<uint32_t>(64 * 48, 0xFF404040u))));
            // The size is that of the whole pad, three columns of 92 by four rows of 94 pixels,
            // because each key shows its own part of this one picture.
            ASSERT_TRUE(tools::WriteAsset(
                data / "data/gfx/puzzles/CaptainSafe/Pressed.jpg",
                tools::EncodeJpeg(276, 376, std::vector<uint32_t>(276 * 376, 0xFFFFFFFFu))));
        }
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"C6L6V1", "C6L6V2", "Telescope"},
                    {"./data/levels/ControlRoom/CaptainSafe.lvl"});
    }

    // Completion is set before the level is entered, so the gate is open on arrival. Passing false
    // undoes nothing: a Telescope completed earlier stays completed. The result is null if the
    // level is of another class.
    CaptainSafe* Enter(bool telescopeSet = true)
    {
        if (telescopeSet) {
            manager->FindLevel("Telescope")->SetCompleted();
        }
        return dynamic_cast<CaptainSafe*>(PuzzleFixture::Enter("CaptainSafe"));
    }

    // The middle of a key, 1 to 12 row by row.
    void PressKey(int key)
    {
        // Keys count from 1, so 1 is taken off first. Key 5 gives row 1 and column 1, which is 92
        // + 46 = 138 right of kLeft and 94 + 47 = 141 below kTop.
        const int row = (key - 1) / 3;
        const int column = (key - 1) % 3;
        Press(CaptainSafe::kLeft + 92.0f * column + 46.0f, CaptainSafe::kTop + 94.0f * row + 47.0f);
        Release();
    }

    void Type(const std::string& digits)
    {
        for (char digit : digits) {
            // Only 0 needs a lookup, as the keys 1 to 9 carry their own numbers. The text must
            // hold digits alone; nothing here filters other characters.
            PressKey(digit == '0' ? CaptainSafe::kZeroKey : digit - '0');
        }
    }

    // The sounds set going since the last call, by index.
    std::vector<int> Played()
    {
        // Long enough for the last sound to have finished, so a replay counts as a start.
        harness->StepFrames(8);
        // The list is in index order, not in the order of playing, and a sound started twice
        // appears twice.
        std::vector<int> played;
        for (size_t i = 0; i < kSoundFrames.size(); ++i) {
            const int32_t starts = Starts(kSoundFrames[i]);
            for (int32_t n = seen[i]; n < starts; ++n) {
                played.push_back(static_cast<int>(i));
            }
            // Keeping the new total makes the next call report only later starts.
            seen[i] = starts;
        }
        return played;
    }

    int KeyAlpha(const CaptainSafe& safe, int key)
    {
        return SpriteAlpha(harness->FindLayer(CaptainSafe::kGroup, CaptainSafe::kPressedLayer),
                           safe.GetKeySprite(key));
    }

    bool withPictures = true;
    std::array<int32_t, 5> seen{};
};

TEST_F(CaptainSafeTest, APointFindsItsKeyAndTheEdgesBeyondTheKeypadFindNone)
{
    struct Case {
        int x;
        int y;
        int key;
    };
    // The pad begins at 477, 251 and ends before 753, 627. A key owns its left and top edges but
    // not the right and bottom ones: x 568 is 91 in, still column 0, while 569 is 92 in and column
    // 1. At 661, 345 column 2 and row 1 give 1 * 3 + 2 + 1 = 6.
    for (const Case& c : {Case{477, 251, 1}, Case{568, 344, 1}, Case{569, 251, 2},
                          Case{661, 345, 6}, Case{600, 500, 8}, Case{500, 600, 10},
                          Case{600, 600, 11}, Case{752, 626, 12}, Case{753, 626, 0},
                          Case{752, 627, 0}, Case{476, 300, 0}, Case{500, 250, 0}}) {
        EXPECT_EQ(CaptainSafe::KeyAt(c.x, c.y), c.key) << c.x << "," << c.y;
    }
}

TEST_F(CaptainSafeTest, EachKeyHasItsPressedPictureHiddenAtRest)
{
    CaptainSafe* safe = Enter();
    ASSERT_NE(safe, nullptr);
    Layer* pressed = harness->FindLayer(CaptainSafe::kGroup, CaptainSafe::kPressedLayer);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(LiveSprites(pressed), 12);
    EXPECT_EQ(LiveSprites(harness->FindLayer(CaptainSafe::kGroup, CaptainSafe::kBackgroundLayer)),
              1);
    struct Case {
        int key;
        Rect rect;
        float u0;
        float v0;
    };
    // Key 12 is in column 2 and row 3, so its part of the picture starts at 2 * 92 = 184 of 276
    // across and 3 * 94 = 282 of 376 down.
    for (const Case& c : {Case{1, {477, 251, 569, 345}, 0.0f, 0.0f},
                          Case{6, {661, 345, 753, 439}, 184.0f / 276, 94.0f / 376},
                          Case{12, {661, 533, 753, 627}, 184.0f / 276, 282.0f / 376}}) {
        const Rect rect = SpriteRect(pressed, safe->GetKeySprite(c.key));
        EXPECT_FLOAT_EQ(rect.x0, c.rect.x0) << c.key;
        EXPECT_FLOAT_EQ(rect.y0, c.rect.y0) << c.key;
        EXPECT_FLOAT_EQ(rect.x1, c.rect.x1) << c.key;
        EXPECT_FLOAT_EQ(rect.y1, c.rect.y1) << c.key;
        const SpriteVertex* v = pressed->GetSpriteVertices(safe->GetKeySprite(c.key));
        EXPECT_NEAR(v[0].u, c.u0, 1e-5) << c.key;
        EXPECT_NEAR(v[0].v, c.v0, 1e-5) << c.key;
        EXPECT_EQ(KeyAlpha(*safe, c.key), 0) << c.key;
    }
}

TEST_F(CaptainSafeTest, OnlyTheEightDigitsAloneThenEnterOpenTheSafe)
{
    CaptainSafe* safe = Enter();
    const std::string combination = puzzle_solutions::kSafeCombination;
    ASSERT_EQ(combination.size(), 8u);
    // Two of these contain the whole combination with one digit too many, which shows that the
    // text is compared as a whole and not searched. The empty one shows that a bare Enter counts
    // as wrong too.
    for (const std::string& wrong : {"9" + combination, combination + "9",
                                     combination.substr(0, 7), std::string()}) {
        Type(wrong);
        Played();
        PressKey(CaptainSafe::kEnterKey);
        EXPECT_EQ(Played(), std::vector<int>{kWrong}) << wrong;
        EXPECT_STREQ(safe->GetTypedText(), "") << wrong;
        EXPECT_EQ(safe->GetDialogWindow(), 0) << wrong;
    }
    Type(combination + "5");
    PressKey(CaptainSafe::kClearKey);
    EXPECT_STREQ(safe->GetTypedText(), "");
    Type(combination);
    EXPECT_EQ(safe->GetTypedText(), combination);
    // The wrong enters' light has gone out.
    Tick(30);
    Played();
    PressKey(CaptainSafe::kEnterKey);
    EXPECT_EQ(Played(), std::vector<int>{kOpen});
    EXPECT_NE(safe->GetDialogWindow(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Text, CaptainSafe::kSolved));
    // The enter key that opened the safe does not light.
    EXPECT_EQ(KeyAlpha(*safe, CaptainSafe::kEnterKey), 0);
    // Opened, the keypad is inert.
    PressKey(1);
    // Solving leaves the typed text standing, unlike a wrong Enter, so an accepted key would show
    // as a ninth digit.
    EXPECT_EQ(safe->GetTypedText(), combination);
}

// A wrong Enter starts a fresh code: the right one typed straight after it opens the safe.
TEST_F(CaptainSafeTest, TheRightCodeRightAfterAWrongEnterOpensTheSafe)
{
    CaptainSafe* safe = Enter();
    const std::string combination = puzzle_solutions::kSafeCombination;
    // Nine digits can never equal an eight-digit combination, so this is wrong even for one that
    // reads the same backwards.
    Type(std::string(combination.rbegin(), combination.rend()) + "1");
    PressKey(CaptainSafe::kEnterKey);
    Type(combination);
    EXPECT_EQ(safe->GetTypedText(), combination);
    Played();
    PressKey(CaptainSafe::kEnterKey);
    EXPECT_EQ(Played(), std::vector<int>{kOpen});
    EXPECT_TRUE(HasElement(UIElementType::Text, CaptainSafe::kSolved));
}

TEST_F(CaptainSafeTest, DigitsRotateTheThreeClicksAndClearOrAWrongEnterBuzzWithoutAdvancing)
{
    CaptainSafe* safe = Enter();
    Played();
    Type("123");
    EXPECT_EQ(Played(), (std::vector<int>{0, 1, 2}));
    Type("4");
    EXPECT_EQ(Played(), std::vector<int>{0});
    PressKey(CaptainSafe::kClearKey);
    EXPECT_EQ(Played(), std::vector<int>{kWrong});
    PressKey(CaptainSafe::kEnterKey);
    EXPECT_EQ(Played(), std::vector<int>{kWrong});
    // Four digits have gone round the three clicks once and one further, so the counter is at 1
    // and the two buzzes left it there; the next digit therefore plays index 1.
    EXPECT_EQ(safe->GetKeySoundCounter(), 1);
    Type("0");
    EXPECT_EQ(Played(), std::vector<int>{1});
    EXPECT_STREQ(safe->GetTypedText(), "0");
}

TEST_F(CaptainSafeTest, APressedKeyLightsForAboutTwentyFrames)
{
    CaptainSafe* safe = Enter();
    PressKey(5);
    EXPECT_TRUE(safe->IsKeyLit(5));
    EXPECT_EQ(KeyAlpha(*safe, 5), 255);
    // Lit after 19 ticks and dark after 22, which leaves a little room around the twenty.
    Tick(19);
    EXPECT_EQ(KeyAlpha(*safe, 5), 255);
    Tick(3);
    EXPECT_FALSE(safe->IsKeyLit(5));
    EXPECT_EQ(KeyAlpha(*safe, 5), 0);
}

TEST_F(CaptainSafeTest, UntilTheTelescopeIsSetTheKeypadAndTheSkipAreDeadAndABannerSaysWhy)
{
    CaptainSafe* safe = Enter(false);
    EXPECT_FALSE(safe->IsGateOpen());
    EXPECT_TRUE(HasElement(UIElementType::Message, CaptainSafe::kGateMessage));
    Played();
    Type("12");
    EXPECT_STREQ(safe->GetTypedText(), "");
    EXPECT_TRUE(Played().empty());
    safe->RequestHint();
    EXPECT_EQ(safe->GetDialogWindow(), 0);
    // The band still leads back, and the banner goes with the puzzle.
    Press(500, 700);
    EXPECT_STREQ(manager->GetRequestedLevel(), "C6L6V1");
    // The press only records the request; the change of level comes about during these ticks.
    Tick(200);
    EXPECT_STREQ(CurrentName(), "C6L6V1");
    Hud()->Update(1.0f);
    EXPECT_FALSE(HasElement(UIElementType::Message, CaptainSafe::kGateMessage));

    safe = Enter(true);
    EXPECT_TRUE(safe->IsGateOpen());
    EXPECT_EQ(safe->GetGateBanner(), 0);
    EXPECT_FALSE(HasElement(UIElementType::Message, CaptainSafe::kGateMessage));
    Type("12");
    EXPECT_STREQ(safe->GetTypedText(), "12");
    safe->RequestHint();
    EXPECT_NE(safe->GetDialogWindow(), 0);
}

TEST_F(CaptainSafeTest, UnderThePauseMenuOrTheSkipOfferTheKeypadDoesNotReact)
{
    using Open = void (CaptainSafe::*)();
    for (Open open : {static_cast<Open>(&CaptainSafe::OpenPauseMenu),
                      static_cast<Open>(&CaptainSafe::RequestHint)}) {
        CaptainSafe* safe = Enter();
        (safe->*open)();
        Type("7");
        EXPECT_STREQ(safe->GetTypedText(), "");
        EXPECT_FALSE(safe->IsKeyLit(7));
        safe->CloseDialog();
    }
}

TEST_F(CaptainSafeTest, TheTypedTextStopsAtItsBoundKeepsAcrossVisitsAndClearsOnEnter)
{
    CaptainSafe* safe = Enter();
    Type("42");
    Enter("C6L6V1");
    safe = Enter();
    EXPECT_STREQ(safe->GetTypedText(), "42");
    // With the two digits already there, 522 are offered. The bound has to lie below that for the
    // keys past it to be tried; the last place is kept for the terminating null.
    Type(std::string(520, '3'));
    EXPECT_EQ(std::string(safe->GetTypedText()).size(), CaptainSafe::kTypedSize - 1);
    PressKey(CaptainSafe::kEnterKey);
    EXPECT_STREQ(safe->GetTypedText(), "");
}

TEST_F(CaptainSafeTest, ClosingTheOpenedSafeLeadsIntoItsNewViewAndIsLogged)
{
    CaptainSafe* safe = Enter();
    Type(puzzle_solutions::kSafeCombination);
    PressKey(CaptainSafe::kEnterKey);
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_TRUE(safe->completed);
    EXPECT_STREQ(CurrentName(), "C6L6V2");
    EXPECT_EQ(Retargets("C6L6V2"), std::vector<std::string>{"C6L6V1>C6L6V2"});
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "CaptainSafe");
}

class CaptainSafeWithoutPicturesTest : public CaptainSafeTest {
protected:
    void WritePuzzleFiles() override
    {
        // Has to come before the base call, which reads the flag.
        withPictures = false;
        CaptainSafeTest::WritePuzzleFiles();
    }
};

TEST_F(CaptainSafeWithoutPicturesTest, TheKeypadStillOpensTheSafe)
{
    CaptainSafe* safe = Enter();
    ASSERT_NE(safe, nullptr);
    Type(puzzle_solutions::kSafeCombination);
    PressKey(CaptainSafe::kEnterKey);
    EXPECT_NE(safe->GetDialogWindow(), 0);
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C6L6V2");
}

}  // namespace
