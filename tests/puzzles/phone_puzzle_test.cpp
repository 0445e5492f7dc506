/*
 * Dials a rotary telephone puzzle by pointer and checks its angles, timing, sounds, lamps and the
 * number it collects. The first two tests call the static geometry rules directly and need no
 * game. The others load the chapter through Load, press a finger hole, move the pointer a little
 * and tick until the dial has run to its stop and back, since a digit counts only once the dial is
 * home. Durations are worked out as ticks of 16 ms. A last fixture writes no pictures or sounds
 * and repeats the basics.
 */
#include "puzzles/phone_puzzle.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/puzzles/timed_puzzle_fixture.h"

namespace {

// The three lengths must differ from one another, because the harness tells the sounds apart by
// their number of frames alone.
constexpr uint32_t kDialFrames = 4101;
constexpr uint32_t kStop1Frames = 4102;
constexpr uint32_t kStop2Frames = 4103;

// The middle of each finger hole, by digit.
constexpr std::array<std::array<int32_t, 2>, 10> kHoleMiddles{{
    {549, 381}, {608, 277}, {586, 231}, {543, 202}, {497, 202},
    {454, 226}, {432, 270}, {432, 320}, {454, 361}, {499, 381},
}};

TEST(PhonePuzzleRules, FingerHolesCentreAndStopAngles)
{
    struct Case {
        int32_t x;
        int32_t y;
        int32_t hole;
    };
    // Edges belong to the hole: hole 1 takes x from 588 and reaches (628, 299), while one pixel
    // further out gives -1. The centre likewise runs from x 473 to 556, with 472 and 557 outside.
    for (const Case& c : {Case{588, 255, 1}, Case{628, 299, 1}, Case{587, 255, -1},
                          Case{628, 300, -1}, Case{565, 210, 2}, Case{524, 181, 3},
                          Case{517, 223, 4}, Case{433, 205, 5}, Case{411, 250, 6},
                          Case{454, 340, 7}, Case{475, 381, 8}, Case{522, 403, 9},
                          Case{570, 360, 0}, Case{528, 403, 0},
                          Case{473, 272, Phone_Puzzle::kCentre},
                          Case{556, 341, Phone_Puzzle::kCentre}, Case{472, 300, -1},
                          Case{557, 300, -1}}) {
        EXPECT_EQ(Phone_Puzzle::HoleAt(c.x, c.y), c.hole) << c.x << "," << c.y;
    }
    // Indexed by digit, in radians. The 0 comes first in the array but has the longest way to the
    // stop, 5.6, and the 1 the shortest, 0.65.
    const std::array<float, 10> stops{5.6f, 0.65f, 1.1f, 1.7f, 2.1f,
                                      2.6f, 3.35f, 4.0f, 4.7f, 5.15f};
    for (int32_t digit = 0; digit < 10; ++digit) {
        EXPECT_FLOAT_EQ(Phone_Puzzle::GetStopAngle(digit), stops[digit]) << digit;
    }
    // Both special values yield 0, so a caller may ask for a stop angle when no finger hole is
    // selected.
    EXPECT_FLOAT_EQ(Phone_Puzzle::GetStopAngle(Phone_Puzzle::kNoHole), 0.0f);
    EXPECT_FLOAT_EQ(Phone_Puzzle::GetStopAngle(Phone_Puzzle::kCentre), 0.0f);
}

TEST(PhonePuzzleRules, ThePointerAngleTurnsAboutTheStopCornerNotTheDialsMiddle)
{
    struct Case {
        int32_t x;
        int32_t y;
        float angle;
    };
    // The points lie around (570, 340). The angle is 0 to the left and grows clockwise: a quarter
    // turn above, a half turn to the right. Past that it is counted back from 6.28 rather than
    // from two pi, and the difference of about 0.003 is far more than the tolerance here.
    for (const Case& c : {Case{470, 340, 0.0f}, Case{570, 240, 1.5707964f},
                          Case{670, 340, 3.1415927f}, Case{570, 440, 6.28f - 1.5707964f},
                          Case{470, 440, 6.28f - 0.7853982f}}) {
        EXPECT_NEAR(Phone_Puzzle::PointerAngle(c.x, c.y), c.angle, 1e-5f) << c.x << "," << c.y;
    }
}

class PhonePuzzleTest : public puzzle_test::TimedPuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WritePictures({"data/gfx/Puzzles/Phone_puzzle/bg.png",
                       "data/gfx/Puzzles/Phone_puzzle/items.png"});
        WriteSound("data/sfx/Garden/Dial.ogg", kDialFrames);
        WriteSound("data/sfx/Garden/Stop1.ogg", kStop1Frames);
        WriteSound("data/sfx/Garden/Stop2.ogg", kStop2Frames);
    }

    Phone_Puzzle* Load()
    {
        // Loading is left to each test instead of the set-up, so a test has no telephone until it
        // calls this.
        LoadChapter({"C1L6V2", "C1L6V3"}, {"./data/levels/Garden/Phone_Puzzle.lvl"});
        return dynamic_cast<Phone_Puzzle*>(Enter("Phone_Puzzle"));
    }

    // Null when the pictures were not written, so lamp and sprite checks belong only in tests that
    // have them.
    Layer* Elements() { return game->GetRenderer()->FindLayer("Phone_Puzzle", "Elements"); }

    // The dial as it is drawn now.
    DrawnSprite DrawnDial(const Phone_Puzzle* phone)
    {
        DrawnSprite dial;
        // A dial that is not found fails the test here, but a default sprite is still returned and
        // later checks on it mean nothing.
        EXPECT_TRUE(FindDrawnSprite(game->GetRenderer(), "Phone_Puzzle", "Elements",
                                    phone->GetDialSprite(), &dial));
        return dial;
    }

    bool DialSounding()
    {
        const platform::HeadlessSound::Buffer* dial = harness->sound.FindByFrames(kDialFrames);
        // A sound that was never loaded counts as silent.
        return dial && dial->playing;
    }

    // Ticks until the dial stands still again; the ticks it took, or -1.
    int UntilAtRest(Phone_Puzzle* phone)
    {
        // The limit is 200 ticks, or 3200 ms. The longest run, digit 0, takes about 5.6 * 270 +
        // 5.6 * 200 = 2632 ms, so it fits with room to spare.
        return TicksUntil([phone] { return !phone->IsTurning(); }, 200);
    }

    // A finger in the hole, a small pull clockwise, and the dial left to run.
    void Dial(Phone_Puzzle* phone, int32_t digit)
    {
        const auto& hole = kHoleMiddles[digit];
        Press(static_cast<float>(hole[0]), static_cast<float>(hole[1]));
        // Confirms that the table of middles and the puzzle agree on the hole before the long run
        // begins.
        ASSERT_EQ(phone->GetSelectedHole(), digit);
        Point(static_cast<float>(hole[0]), static_cast<float>(hole[1] - 6));
        // The tick must come between the move and the release, so that the pull is seen while the
        // finger is still down.
        Tick(1);
        Release();
        // Waiting until the dial rests lets the next digit start from a dial at home. The -1 of a
        // dial that never stops fails here too.
        ASSERT_GT(UntilAtRest(phone), 0) << digit;
    }
};

TEST_F(PhonePuzzleTest, AHoleTurnedRunsToTheStopAndBackAndTakesTheDigit)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    Press(543, 202);
    ASSERT_EQ(phone->GetSelectedHole(), 3);
    // Six pixels up from hole 3 change the pointer angle by only about 0.008, yet that is enough
    // to set the dial going forwards.
    Point(543, 196);
    Tick(1);
    ASSERT_TRUE(phone->IsTurning());
    // 270 ms per radian to the stop, 1.7 radians from hole 3; then 200 ms per radian back.
    int forward = 0;
    // The start of the stop sound marks the arrival. The bound of 100 ticks ends the loop if it
    // never comes.
    while (Starts(kStop1Frames) == 0 && forward < 100) {
        Tick(1);
        ++forward;
    }
    // 1.7 * 270 = 459 ms, about 29 ticks; the tolerance allows one and a half ticks either way.
    EXPECT_NEAR(forward * 16, 459, 24);
    EXPECT_EQ(Starts(kDialFrames), 1);
    // At the finger stop the dial stands turned on screen and its whirr gives way to the click.
    const DrawnSprite atStop = DrawnDial(phone);
    EXPECT_NEAR(atStop.angle, 1.7f, 0.06f);
    // The picture spans 381 to 652 and 163 to 433. Turning about its own middle keeps that centre
    // in place, although pointer angles are measured about another point.
    EXPECT_FLOAT_EQ(atStop.CentreX(), (381.0f + 652.0f) / 2.0f);
    EXPECT_FLOAT_EQ(atStop.CentreY(), (163.0f + 433.0f) / 2.0f);
    EXPECT_FALSE(DialSounding()) << "the run to the stop is over";
    EXPECT_EQ(phone->GetDialled(0), -1) << "no digit before the dial is back";
    // On the way back the dial turns home and whirrs again, a second start of its sound.
    Tick(5);
    EXPECT_TRUE(DialSounding());
    EXPECT_EQ(Starts(kDialFrames), 2);
    const float returning = DrawnDial(phone).angle;
    EXPECT_GT(returning, 0.1f);
    EXPECT_LT(returning, atStop.angle);
    // The five ticks already spent are added back. The whole return is 1.7 * 200 = 340 ms, about
    // 21 ticks.
    const int back = UntilAtRest(phone) + 5;
    EXPECT_NEAR(back * 16, 330, 32);
    EXPECT_EQ(Starts(kStop2Frames), 1);
    EXPECT_FALSE(DialSounding());
    EXPECT_FLOAT_EQ(DrawnDial(phone).angle, 0.0f);
    EXPECT_EQ(phone->GetDialled(0), 3);
    EXPECT_EQ(phone->GetEnteredCount(), 1);
    // Which lamp lights depends on the first digit of the solution, so the check holds whether or
    // not that is 3.
    const bool right = puzzle_solutions::kPhoneDigits[0] == 3;
    EXPECT_EQ(SpriteAlpha(Elements(), phone->GetGreenLamp(0)), right ? 255 : 0);
    EXPECT_EQ(SpriteAlpha(Elements(), phone->GetRedLamp(0)), right ? 0 : 255);
}

// While the dial runs by itself, fingers in other holes change neither its course nor the digit.
TEST_F(PhonePuzzleTest, OtherHolesPressedWhileTheDialRunsTakeNoDigit)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    Press(543, 202);
    Point(543, 196);
    Tick(1);
    ASSERT_TRUE(phone->IsTurning());
    // Three rounds of four ticks are 192 ms, well inside the 459 ms run to the stop, so each press
    // meets a moving dial.
    for (const int32_t digit : {5, 8, 0}) {
        Press(static_cast<float>(kHoleMiddles[digit][0]),
              static_cast<float>(kHoleMiddles[digit][1]));
        Release();
        Tick(4);
    }
    ASSERT_GT(UntilAtRest(phone), 0);
    EXPECT_EQ(phone->GetDialled(0), 3);
    EXPECT_EQ(phone->GetEnteredCount(), 1);
}

TEST_F(PhonePuzzleTest, APressReleasedWithoutATurnTakesNoDigitAndIsSilent)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    Press(543, 202);
    Tick(1);
    Release();
    Tick(3);
    EXPECT_FALSE(phone->IsTurning());
    EXPECT_EQ(phone->GetSelectedHole(), Phone_Puzzle::kNoHole);
    EXPECT_EQ(phone->GetDialled(0), -1);
    // The three counts are added, so a start of any of the sounds fails the check.
    EXPECT_EQ(Starts(kDialFrames) + Starts(kStop1Frames) + Starts(kStop2Frames), 0);
}

TEST_F(PhonePuzzleTest, FiveDigitsWithAWrongOneShowTheirLampsThenClearAndTheCentreClearsToo)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    std::array<int32_t, 5> number{};
    for (int32_t i = 0; i < 5; ++i) {
        number[i] = puzzle_solutions::kPhoneDigits[i];
    }
    // The step of one always gives a different digit, and the remainder wraps 9 to 0 so that it
    // stays a valid hole.
    number[2] = (number[2] + 1) % 10;
    for (int32_t digit : number) {
        Dial(phone, digit);
    }
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(SpriteAlpha(Elements(), phone->GetGreenLamp(i)), i == 2 ? 0 : 255) << i;
        EXPECT_EQ(SpriteAlpha(Elements(), phone->GetRedLamp(i)), i == 2 ? 255 : 0) << i;
    }
    EXPECT_TRUE(phone->IsClearing());
    EXPECT_TRUE(Dialog().empty());
    // Presses wait for the clearing.
    Press(543, 202);
    EXPECT_EQ(phone->GetSelectedHole(), Phone_Puzzle::kNoHole);
    Release();
    // Fourteen ticks are 224 ms, just past the 200 ms for which the lamps stay lit.
    Tick(14);
    EXPECT_FALSE(phone->IsClearing()) << "200 ms after the fifth digit";
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(phone->GetDialled(i), -1);
        EXPECT_EQ(SpriteAlpha(Elements(), phone->GetGreenLamp(i)), 0);
        EXPECT_EQ(SpriteAlpha(Elements(), phone->GetRedLamp(i)), 0);
    }

    Dial(phone, number[0]);
    // This point is inside the centre, which empties the number after a single digit through the
    // same clearing delay.
    Press(510, 300);
    Release();
    EXPECT_TRUE(phone->IsClearing());
    Tick(14);
    EXPECT_EQ(phone->GetDialled(0), -1);
    EXPECT_EQ(phone->GetEnteredCount(), 0);
}

TEST_F(PhonePuzzleTest, TheRightNumberOpensThePhoneAndCloseMovesTheGardenOn)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(HasElement(UIElementType::Message, Phone_Puzzle::kEntryText));
    for (int32_t digit : puzzle_solutions::kPhoneDigits) {
        // Checked before each digit, so the dialog can only have come from the fifth.
        ASSERT_TRUE(Dialog().empty());
        Dial(phone, digit);
    }
    ASSERT_TRUE(HasElement(UIElementType::Text, phone->GetSolvedMessage()));
    EXPECT_EQ(phone->GetRightCount(), 5);
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C1L6V3");
    EXPECT_EQ(Retargets("C1L6V3"), std::vector<std::string>{"C1L6V2>C1L6V3"});
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "Phone_Puzzle");
    EXPECT_FALSE(HasElement(UIElementType::Message, Phone_Puzzle::kEntryText));
    EXPECT_FALSE(Elements()->IsVisible());
}

TEST_F(PhonePuzzleTest, DigitsSurviveLeavingAndTheBannerComesBackOnEachEntry)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    EXPECT_STREQ(phone->backScene, "C1L6V2");
    EXPECT_TRUE(Elements()->IsVisible());
    Dial(phone, 7);
    Enter("C1L6V2");
    EXPECT_FALSE(HasElement(UIElementType::Message, Phone_Puzzle::kEntryText));
    // Leaving clears the banner's handle as well as its message, so the next entry can put up a
    // new one.
    EXPECT_EQ(phone->GetEntryBanner(), 0);
    EXPECT_FALSE(Elements()->IsVisible());
    Enter("Phone_Puzzle");
    EXPECT_TRUE(HasElement(UIElementType::Message, Phone_Puzzle::kEntryText));
    EXPECT_EQ(phone->GetDialled(0), 7);
}

TEST_F(PhonePuzzleTest, ASmallPullBackwardsThenAReleaseRunsNearlyAFullTurnBackAndTakesTheDigit)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    Press(543, 202);
    // Four pixels left turns the dial about 0.028 backwards: too little to set it going.
    Point(539, 202);
    Tick(1);
    ASSERT_FALSE(phone->IsTurning());
    EXPECT_NEAR(phone->GetDialAngle(), -0.028f, 0.005f);
    Release();
    Tick(1);
    EXPECT_NEAR(phone->GetDialAngle(), 6.28f - 0.028f, 0.005f) << "counted from the far side";
    const int back = UntilAtRest(phone);
    // The time matches the 340 ms of hole 3's stop angle, not the 1250 ms or so that 6.25 radians
    // would need at 200 ms each. The added one is the tick after the release.
    EXPECT_NEAR((back + 1) * 16, 340, 32);
    EXPECT_EQ(phone->GetDialled(0), 3);
}

// Without its pictures and sounds the telephone still dials, and the skip still moves on.
class PhonePuzzleBareTest : public PhonePuzzleTest {
protected:
    // Writing nothing leaves the layer and the sounds absent, while the loading and dialling
    // helpers are inherited unchanged.
    void WritePuzzleFiles() override {}
};

TEST_F(PhonePuzzleBareTest, WithoutPicturesOrSoundsTheDialStillWorksAndTheSkipMovesOn)
{
    Phone_Puzzle* phone = Load();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(Elements(), nullptr);
    Dial(phone, 4);
    EXPECT_EQ(phone->GetDialled(0), 4);
    // The skip is asked for with one digit entered, so it must work without a complete number.
    phone->RequestHint();
    Puzzle::OnSkipYesButton();
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C1L6V3");
}

}  // namespace
