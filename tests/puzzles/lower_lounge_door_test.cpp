#include "puzzles/lower_lounge_door.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/puzzle_solutions.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

using puzzle_test::Rect;

class LowerLoungeDoorTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        ASSERT_TRUE(tools::WriteAsset(
            data / "data/gfx/puzzles/LowerLoungeDoor/LLD_Background.png",
            tools::EncodePng(64, 48, std::vector<uint32_t>(64 * 48, 0xFF404040u))));
        // The sheet is left out when the flag is off, which gives the derived fixture a puzzle
        // whose plates have no picture while the background stays.
        if (withPlates) {
            ASSERT_TRUE(tools::WriteAsset(
                data / "data/gfx/puzzles/LowerLoungeDoor/Plates.png",
                tools::EncodePng(50, 60, std::vector<uint32_t>(50 * 60, 0xFFA0A0A0u))));
        }
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"C2BL1V1", "DoorLockSolved"}, {"./data/levels/LodgeGround/LowerLoungeDoor.lvl"});
    }

    LowerLoungeDoor* Enter()
    {
        // The cast gives null when the scene entered is not this puzzle, so a test that goes on to
        // use the pointer relies on the entry having worked.
        return dynamic_cast<LowerLoungeDoor*>(PuzzleFixture::Enter("LowerLoungeDoor"));
    }

    // The pointer at a point, then one update of the puzzle.
    void MoveTo(int x, int y)
    {
        // The update must follow the pointer move, since the tests read plate positions straight
        // after this call.
        Point(static_cast<float>(x), static_cast<float>(y));
        Tick(1);
        pointerX = x;
        pointerY = y;
    }

    void Grab(int x, int y)
    {
        // No update runs here, so what a test reads after a Grab is the effect of the press alone.
        Press(static_cast<float>(x), static_cast<float>(y));
        pointerX = x;
        pointerY = y;
    }

    // The pointer moved by (dx, dy) in straight steps of at most five pixels, one a frame.
    void Drag(int dx, int dy)
    {
        // The loop counts pointer travel, not plate travel, so it ends even when the plate refuses
        // to move. Drag(7, -3) makes two moves, (5, -3) and then (2, 0); Drag(0, -20) makes four
        // of -5.
        while (dx != 0 || dy != 0) {
            const int sx = std::abs(dx) < 5 ? dx : (dx > 0 ? 5 : -5);
            const int sy = std::abs(dy) < 5 ? dy : (dy > 0 ? 5 : -5);
            MoveTo(pointerX + sx, pointerY + sy);
            dx -= sx;
            dy -= sy;
        }
    }

    const RectDrag::Piece& Plate(const LowerLoungeDoor& door, int index)
    {
        return *door.GetPlates().Get(index);
    }

    Layer* PlatesLayer()
    {
        return harness->FindLayer(LowerLoungeDoor::kGroup, LowerLoungeDoor::kPlatesLayer);
    }

    // Plays the slides of the solution from first to last, checking where each plate stops.
    void Slide(LowerLoungeDoor& door, const puzzle_solutions::DoorSlide& slide)
    {
        // The start is checked first because each slide builds on where the earlier ones left the
        // plates. A failed ASSERT returns only from this helper, and the caller goes on.
        ASSERT_EQ(Plate(door, slide.plate).x, slide.fromX) << slide.plate;
        ASSERT_EQ(Plate(door, slide.plate).y, slide.fromY) << slide.plate;
        Grab(slide.pressX, slide.pressY);
        ASSERT_EQ(door.GetPlates().GetDragged(), slide.plate);
        // The pointer travels exactly as far as the plate should, so one refused step on the way
        // would leave the plate short of its goal.
        Drag(slide.toX - slide.fromX, slide.toY - slide.fromY);
        // The cursor has to be read before the release, which brings it back.
        EXPECT_STREQ(game->GetCursorState(), "HIDDEN") << slide.plate;
        Release();
        EXPECT_EQ(Plate(door, slide.plate).x, slide.toX) << slide.plate;
        EXPECT_EQ(Plate(door, slide.plate).y, slide.toY) << slide.plate;
    }

    // Read while the picture files are written, so a derived fixture has to change it before that
    // step.
    bool withPlates = true;
    // The last point given to MoveTo or Grab, from which Drag measures its steps. Release leaves
    // it as it is.
    int pointerX = 0;
    int pointerY = 0;
};

TEST_F(LowerLoungeDoorTest, ThePlatesLieAsLaidWithTheirPicturesAndOnlyTheFourthOverTheKeyhole)
{
    LowerLoungeDoor* door = Enter();
    ASSERT_NE(door, nullptr);
    const RectDrag& plates = door->GetPlates();
    ASSERT_EQ(plates.GetCount(), 13);
    EXPECT_EQ(LiveSprites(PlatesLayer()), 13);
    EXPECT_EQ(LiveSprites(harness->FindLayer(LowerLoungeDoor::kGroup,
                                             LowerLoungeDoor::kBackgroundLayer)),
              1);
    struct Case {
        int index;
        int x;
        int y;
        int w;
        int h;
        float u0;
        float v0;
        float u1;
        float v1;
    };
    // The texture ranges follow from plate sizes on a sheet of 500 by 600 units: plate 0 is 400 by
    // 50, so it spans 0.8 in u and 1/12 in v. Plates 10 and 12 have the same size and share one
    // cut of the sheet.
    for (const Case& c : {Case{0, 373, 101, 400, 50, 0.2f, 1.0f / 3, 1.0f, 5.0f / 12},
                          Case{1, 520, 361, 50, 200, 0.0f, 2.0f / 3, 0.1f, 1.0f},
                          Case{2, 521, 309, 200, 50, 0.2f, 0.0f, 0.6f, 1.0f / 12},
                          Case{3, 465, 309, 50, 300, 0.0f, 0.0f, 0.1f, 0.5f},
                          Case{10, 473, 205, 300, 50, 0.2f, 1.0f / 6, 0.8f, 0.25f},
                          Case{12, 372, 257, 300, 50, 0.2f, 1.0f / 6, 0.8f, 0.25f}}) {
        const RectDrag::Piece& p = Plate(*door, c.index);
        EXPECT_EQ(p.x, c.x) << c.index;
        EXPECT_EQ(p.y, c.y) << c.index;
        EXPECT_EQ(p.w, c.w) << c.index;
        EXPECT_EQ(p.h, c.h) << c.index;
        EXPECT_EQ(p.axis, LowerLoungeDoor::kUndecided) << c.index;
        const Rect rect = SpriteRect(PlatesLayer(), p.sprite);
        EXPECT_FLOAT_EQ(rect.x0, c.x) << c.index;
        EXPECT_FLOAT_EQ(rect.y1, c.y + c.h) << c.index;
        // Vertices 0 and 4 are opposite corners, holding the least and the greatest u and v, so
        // these two are enough to fix the whole cut.
        const SpriteVertex* v = PlatesLayer()->GetSpriteVertices(p.sprite);
        EXPECT_NEAR(v[0].u, c.u0, 1e-5) << c.index;
        EXPECT_NEAR(v[0].v, c.v0, 1e-5) << c.index;
        EXPECT_NEAR(v[4].u, c.u1, 1e-5) << c.index;
        EXPECT_NEAR(v[4].v, c.v1, 1e-5) << c.index;
    }
    // No two plates touch, and every one is in the frame.
    for (int i = 0; i < plates.GetCount(); ++i) {
        const RectDrag::Piece& p = Plate(*door, i);
        EXPECT_GE(p.x, 260);
        EXPECT_LE(p.x + p.w, 775);
        EXPECT_GE(p.y, 100);
        EXPECT_LE(p.y + p.h, 615);
        // Starting at i + 1 compares each pair once and never a plate with itself.
        for (int j = i + 1; j < plates.GetCount(); ++j) {
            EXPECT_FALSE(RectDrag::Touch(p, Plate(*door, j))) << i << " and " << j;
        }
        // A set holding just this plate makes AnyTouches answer for it alone; asked of the full
        // set, it could not tell which plate covers the keyhole.
        RectDrag alone;
        alone.Add(p);
        EXPECT_EQ(alone.AnyTouches(LowerLoungeDoor::kKeyhole), i == 3) << i;
    }
    EXPECT_FALSE(door->IsKeyholeClear());
}

TEST_F(LowerLoungeDoorTest, APlateStopsOneStepShortOfTouchingAnotherOrLeavingTheFrame)
{
    LowerLoungeDoor* door = Enter();
    // Plate 3 lies 6 pixels right of plate 4 and 2 left of plate 5. Edges that would meet
    // are refused, so it stands between x 516 and 522.
    Grab(600, 334);
    // Plate index 2 is 200 wide, so at x 522 its right edge is 722, one short of the neighbour at
    // 723. The next pixel would make the edges meet.
    MoveTo(601, 334);
    EXPECT_EQ(Plate(*door, 2).x, 522);
    MoveTo(602, 334);
    MoveTo(603, 334);
    EXPECT_EQ(Plate(*door, 2).x, 522);
    // The refused steps left the noted pointer at 601: the way back is measured from there.
    MoveTo(598, 334);
    EXPECT_EQ(Plate(*door, 2).x, 519);
    // A fast pointer: the step of -5 would touch plate 4, and the lead it builds keeps the
    // step refused until the pointer comes back.
    MoveTo(593, 334);
    MoveTo(590, 334);
    EXPECT_EQ(Plate(*door, 2).x, 519);
    // The noted pointer is still 598, so 595 counts as -3 and takes the plate from 519 to 516. One
    // pixel more would give 515, the right edge of the plate at 465 with width 50.
    MoveTo(595, 334);
    EXPECT_EQ(Plate(*door, 2).x, 516);
    MoveTo(594, 334);
    EXPECT_EQ(Plate(*door, 2).x, 516);
    EXPECT_EQ(Plate(*door, 2).y, 309);
    Release();
    // Letting go also forgets the direction of the drag, so the next grab can choose either one.
    EXPECT_EQ(Plate(*door, 2).axis, LowerLoungeDoor::kUndecided);

    // Plate 6 at x 262: the fast step of -5 would leave the frame; single pixels reach 260.
    Grab(287, 202);
    MoveTo(282, 202);
    EXPECT_EQ(Plate(*door, 5).x, 262);
    // The refused step left the noted pointer at 287. So 286 gives x 261, 285 gives 260, and 284
    // would give 259, outside the frame.
    MoveTo(286, 202);
    MoveTo(285, 202);
    EXPECT_EQ(Plate(*door, 5).x, 260);
    MoveTo(284, 202);
    EXPECT_EQ(Plate(*door, 5).x, 260);
    Release();
    // The sprite has to end where the piece does, or the picture would drift from the plate that
    // is tested for touching.
    EXPECT_EQ(SpriteRect(PlatesLayer(), Plate(*door, 5).sprite).x0, 260.0f);

    // A diagonal pointer moves vertically: plate 5 goes up 4, then down 4, never sideways.
    Grab(748, 463);
    // Both offsets are -4, a tie between the directions. The y goes from 313 to 309 and x stays at
    // 723.
    MoveTo(744, 459);
    EXPECT_EQ(Plate(*door, 4).x, 723);
    EXPECT_EQ(Plate(*door, 4).y, 309);
    MoveTo(748, 463);
    EXPECT_EQ(Plate(*door, 4).y, 313);
    Release();
}

TEST_F(LowerLoungeDoorTest, AHeldPlateHidesTheCursorForTheWholeDragAndAPressBesideThePlatesDoesNot)
{
    LowerLoungeDoor* door = Enter();
    // x 240 is left of the frame, which begins at 260, so no plate can lie under this point.
    MoveTo(240, 400);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    Grab(240, 400);
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    Release();

    // The plate's edge is not the plate.
    Grab(262, 202);
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
    Release();
    Grab(263, 202);
    EXPECT_EQ(door->GetPlates().GetDragged(), 5);
    EXPECT_STREQ(game->GetCursorState(), "HIDDEN");
    // Every pointer move shows the band's cursor; the drag hides it again before the next
    // frame is drawn.
    for (int y = 205; y <= 215; y += 5) {
        MoveTo(263, y);
        EXPECT_STREQ(game->GetCursorState(), "HIDDEN") << y;
    }
    Release();
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
}

TEST_F(LowerLoungeDoorTest, UnderADialogNoPlateIsTakenOrMovedButAReleaseStillLetsGo)
{
    LowerLoungeDoor* door = Enter();
    door->OpenPauseMenu();
    Grab(748, 463);
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
    Release();
    door->ClosePauseMenu();

    Grab(748, 463);
    ASSERT_EQ(door->GetPlates().GetDragged(), 4);
    // The dialog opens while the plate is already held, the case in which a drag is under way and
    // must stand still without getting stuck.
    door->RequestHint();
    Drag(0, -20);
    EXPECT_EQ(Plate(*door, 4).y, 313);
    Release();
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
}

TEST_F(LowerLoungeDoorTest, LeavingLetsGoOfTheHeldPlateAndThePlatesKeepTheirPlaces)
{
    LowerLoungeDoor* door = Enter();
    EXPECT_NE(door->GetEntryBanner(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Message, LowerLoungeDoor::kEntryText));
    Grab(748, 463);
    Drag(0, -20);
    ASSERT_EQ(Plate(*door, 4).y, 293);
    // The release is lost, as under the fade a press in the band starts.
    PuzzleFixture::Enter("C2BL1V1");
    EXPECT_EQ(door->GetPlates().GetDragged(), -1);
    EXPECT_EQ(Plate(*door, 4).axis, LowerLoungeDoor::kUndecided);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    EXPECT_EQ(door->GetEntryBanner(), 0);
    // The HUD is given a second to run before the message is looked for, so that a closing banner
    // has time to go.
    Hud()->Update(1.0f);
    EXPECT_FALSE(HasElement(UIElementType::Message, LowerLoungeDoor::kEntryText));

    door = Enter();
    // No Grab comes before this drag. If the puzzle still held the plate from the earlier visit,
    // it would move from 293 to 273.
    Drag(0, -20);
    EXPECT_EQ(Plate(*door, 4).y, 293);
    EXPECT_TRUE(HasElement(UIElementType::Message, LowerLoungeDoor::kEntryText));
    EXPECT_STREQ(door->backScene, "C2BL1V1");
}

TEST_F(LowerLoungeDoorTest, TheElevenSlidesUncoverTheKeyholeAndOnlyTheLastReleaseOpensTheLock)
{
    LowerLoungeDoor* door = Enter();
    const auto& slides = puzzle_solutions::kDoorSlides;
    // The bound stops one short of the end, as the last slide is played by hand below in two
    // parts.
    for (size_t i = 0; i + 1 < slides.size(); ++i) {
        Slide(*door, slides[i]);
        ASSERT_EQ(door->GetDialogWindow(), 0) << "after slide " << i + 1;
    }
    // The last slide in two: with the plate's edge on the keyhole's edge it still covers it.
    const puzzle_solutions::DoorSlide& last = slides.back();
    // At this x the plate's right edge equals the keyhole's left edge. Meeting edges count as
    // touching, so the keyhole is still covered and this release must not solve.
    const int edge = LowerLoungeDoor::kKeyhole.x - Plate(*door, last.plate).w;
    Grab(last.pressX, last.pressY);
    Drag(edge - last.fromX, 0);
    Release();
    ASSERT_EQ(Plate(*door, last.plate).x, edge);
    EXPECT_FALSE(door->IsKeyholeClear());
    EXPECT_EQ(door->GetDialogWindow(), 0);

    // The press point has to shift by as much as the plate has already moved, so that it falls on
    // the same spot of the plate.
    Grab(last.pressX + edge - last.fromX, last.pressY);
    Drag(last.toX - edge, 0);
    EXPECT_EQ(door->GetDialogWindow(), 0) << "only a release solves";
    Release();
    EXPECT_EQ(Plate(*door, last.plate).x, last.toX);
    EXPECT_TRUE(door->IsKeyholeClear());
    EXPECT_NE(door->GetDialogWindow(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Text, LowerLoungeDoor::kSolved));
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");

    // The log size is taken before the close button, so the check below proves that closing adds
    // exactly one entry.
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_TRUE(door->completed);
    EXPECT_STREQ(CurrentName(), "DoorLockSolved");
    EXPECT_EQ(Retargets("C2BL1V1"), std::vector<std::string>{"LowerLoungeDoor>DoorLockSolved"});
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "LowerLoungeDoor");
}

class LowerLoungeDoorWithoutPlatesTest : public LowerLoungeDoorTest {
protected:
    void WritePuzzleFiles() override
    {
        // The flag has to be cleared before the base writes the files; afterwards the sheet would
        // already be there.
        withPlates = false;
        LowerLoungeDoorTest::WritePuzzleFiles();
    }
};

TEST_F(LowerLoungeDoorWithoutPlatesTest, TheUnseenPlatesStillCoverTheKeyholeAndTheSkipStillWorks)
{
    LowerLoungeDoor* door = Enter();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(PlatesLayer(), nullptr);
    EXPECT_EQ(door->GetPlates().GetCount(), 13);
    // This release comes while the keyhole is covered, so it must not open the solved dialog.
    Click(600, 400);
    EXPECT_FALSE(door->IsKeyholeClear());
    EXPECT_EQ(door->GetDialogWindow(), 0);
    // Dragged without a picture, a plate still moves.
    Grab(748, 463);
    Drag(0, -10);
    Release();
    EXPECT_EQ(Plate(*door, 4).y, 303);

    // The skip opens the same solved dialog with the keyhole still covered, and closing it leads
    // to the same scene as a true solution.
    door->RequestHint();
    Puzzle::OnSkipYesButton();
    EXPECT_NE(door->GetDialogWindow(), 0);
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "DoorLockSolved");
}

}  // namespace
