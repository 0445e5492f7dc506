/*
 * Checks the dialogs that canvas minigames share, on their own, with a bare level as owner and
 * actions that only note their names. Each test opens and closes dialogs, then reads the canvas
 * back as a list of element types, picture rectangles and button labels. Closing the solved window
 * or accepting the skip marks the owner completed, while the other ways out leave it as it was.
 * The dialogs keep a pointer to the owner and live on the harness, so they are built after both
 * and destroyed before them.
 */
#include "puzzles/canvas_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sprite_animation.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_window.h"
#include "scenes/level.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

constexpr uint32_t kWelldoneFrames = 777;

// The least a level needs to own the dialogs. Its name is the layer group in which the tests look
// for the canvas, and its completed flag shows whether a dialog finished it.
class OwnerLevel : public Level {
public:
    OwnerLevel() { SetName("MINIGAME"); }
    int Update(float /*dt*/) override { return 1; }
};

// A rectangle in whole pixels, x1 and y1 being the right and bottom edges. It stays all zero for
// an element without a picture.
struct Shown {
    UIElementType type;
    int x0;
    int y0;
    int x1;
    int y1;
};

class CanvasDialogsTest : public ui_test::UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The pictures and the sound have to exist before a test opens the solved window, which
        // uses them.
        WritePicture("data/gfx/Anim/Well.png", 1024, 768, 0xFFFFFFFFu);
        WritePicture("data/gfx/Anim/Done.png", 1024, 768, 0xFFFFFFFFu);
        WriteSound("data/sfx/Common/Welldone.ogg", kWelldoneFrames);
        // The list is static and outlives each test, so it would otherwise still hold the clicks
        // of the one before.
        actionsRun.clear();
        dialogs = std::make_unique<CanvasDialogs>(&owner, MakeActions());
        // The round buttons are elements of the canvas, so it has to be created first.
        dialogs->CreateCanvas();
        dialogs->AddMenuAndHintButtons();
    }

    void TearDown() override
    {
        // Destroyed before the base takes down the harness, because the dialogs remove their
        // layers from it on the way out.
        dialogs.reset();
        UIFixture::TearDown();
    }

    // The lambdas capture nothing, which is why the list they write to is static. None of them
    // closes a dialog, so a click here only records that it arrived.
    static CanvasDialogs::Actions MakeActions()
    {
        CanvasDialogs::Actions a;
        a.menu = [] { actionsRun.push_back("menu"); };
        a.hint = [] { actionsRun.push_back("hint"); };
        a.resume = [] { actionsRun.push_back("resume"); };
        a.skipYes = [] { actionsRun.push_back("yes"); };
        a.skipNo = [] { actionsRun.push_back("no"); };
        a.solvedClose = [] { actionsRun.push_back("close"); };
        return a;
    }

    // Every element still on the canvas after its removals went, with the rectangle of its
    // picture (windows and buttons) or its first line (texts).
    std::vector<Shown> Elements()
    {
        UICanvas* canvas = dialogs->GetCanvas();
        // Carries out pending removals without letting any time pass. Without it, elements of a
        // dialog just closed could still be counted.
        canvas->Update(0.0f);
        std::vector<Shown> shown;
        Layer* sprites = canvas->GetSpriteLayer();
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            UIElement* e = canvas->GetElementAt(i);
            int32_t sprite = -1;
            if (auto* b = dynamic_cast<UIButton*>(e)) {
                sprite = b->GetSpriteId();
            } else if (auto* w = dynamic_cast<UIWindow*>(e)) {
                sprite = w->GetSpriteId();
            }
            const SpriteVertex* v = sprite >= 0 ? sprites->GetSpriteVertices(sprite) : nullptr;
            if (v) {
                // Vertex 0 is the top left corner and vertex 4 the bottom right. The half pixel
                // offset is taken off before cutting to whole pixels: 10.5 becomes 10.
                shown.push_back(Shown{e->GetType(), static_cast<int>(v[0].x - 0.5f),
                                      static_cast<int>(v[0].y - 0.5f),
                                      static_cast<int>(v[4].x - 0.5f),
                                      static_cast<int>(v[4].y - 0.5f)});
            } else {
                // Texts have no sprite id here and are recorded by type alone; ExpectShown skips
                // their rectangle.
                shown.push_back(Shown{e->GetType(), 0, 0, 0, 0});
            }
        }
        return shown;
    }

    // In canvas order, buttons only; other elements and buttons without a label text are passed
    // over. It carries out no removals itself, so after closing a dialog call Elements first.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        UICanvas* canvas = dialogs->GetCanvas();
        for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
            auto* b = dynamic_cast<UIButton*>(canvas->GetElementAt(i));
            const FontText* t = b ? canvas->GetFontLayer()->FindText(b->GetLabelTextId()) : nullptr;
            if (t) {
                labels.push_back(t->text);
            }
        }
        return labels;
    }

    // True while a sound of that length is loaded, playing or not; Starts is what tells whether it
    // was played.
    bool HasSound(uint32_t frames)
    {
        for (platform::SoundHandle handle = 1; handle < 64; ++handle) {
            const platform::HeadlessSound::Buffer* b = harness->sound.Find(handle);
            if (b && b->frames == frames) {
                return true;
            }
        }
        return false;
    }

    // Declared before the dialogs that point to it, so that it is also destroyed after them.
    OwnerLevel owner;
    std::unique_ptr<CanvasDialogs> dialogs;
    static inline std::vector<std::string> actionsRun;
};

void ExpectShown(const std::vector<Shown>& got, const std::vector<Shown>& want)
{
    // Stops here on a different count, as the loop would otherwise read past the end of the
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << "element " << i;
        // Only the presence and the place in the order matter for a text.
        if (want[i].type != UIElementType::Text) {
            EXPECT_EQ(got[i].x0, want[i].x0) << "element " << i;
            EXPECT_EQ(got[i].y0, want[i].y0) << "element " << i;
            EXPECT_EQ(got[i].x1, want[i].x1) << "element " << i;
            EXPECT_EQ(got[i].y1, want[i].y1) << "element " << i;
        }
    }
}

constexpr UIElementType kButton = UIElementType::Button;
constexpr UIElementType kWindow = UIElementType::Window;
constexpr UIElementType kText = UIElementType::Text;

TEST_F(CanvasDialogsTest, TheCanvasLivesInTheOwnersGroupWithItsRoundButtons)
{
    ASSERT_NE(harness->FindLayer("MINIGAME", "CanvasLayer_LevelCollectCanvas"), nullptr);
    EXPECT_EQ(harness->FindLayer("MINIGAME", "CanvasLayer_LevelCollectCanvas")->GetDepth(), 1500);
    // Both round buttons are 75 pixels square, MENU at the top left and HINT at the bottom right.
    ExpectShown(Elements(), {{kButton, 10, 10, 85, 85}, {kButton, 718, 515, 793, 590}});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"MENU", "HINT"}));
}

TEST_F(CanvasDialogsTest, EachDialogStandsWhereItBelongsAndClosesToTheButtonsAlone)
{
    const std::vector<Shown> buttons{{kButton, 10, 10, 85, 85}, {kButton, 718, 515, 793, 590}};
    struct Case {
        const char* name;
        // Member pointers let one loop open and close either dialog the same way.
        void (CanvasDialogs::*open)();
        void (CanvasDialogs::*close)();
        std::vector<Shown> added;
        std::vector<std::string> labels;
    };
    // Only what the dialog adds is listed, in creation order; the round buttons stay in front of
    // it. Both use the same window of 335 x 205. The skip offer's buttons are 45 high but only 40
    // apart, so Yes and No share the rows from 340 to 345.
    const Case cases[] = {
        {"pause",
         &CanvasDialogs::ShowPauseMenu,
         &CanvasDialogs::ClosePauseMenu,
         {{kWindow, 232, 205, 567, 410},
          {kButton, 278, 250, 522, 295},
          {kButton, 278, 310, 522, 355}},
         {"MENU", "HINT", "Resume Game", "Quit to Main Menu"}},
        {"skip",
         &CanvasDialogs::ShowSkipOffer,
         &CanvasDialogs::CloseSkipOffer,
         {{kWindow, 232, 205, 567, 410},
          {kText, 0, 0, 0, 0},
          {kButton, 278, 300, 522, 345},
          {kButton, 278, 340, 522, 385}},
         {"MENU", "HINT", "Yes", "No"}},
    };
    for (const Case& c : cases) {
        (dialogs.get()->*c.open)();
        EXPECT_TRUE(dialogs->IsDialogOpen()) << c.name;
        std::vector<Shown> want = buttons;
        want.insert(want.end(), c.added.begin(), c.added.end());
        ExpectShown(Elements(), want);
        EXPECT_EQ(Labels(), c.labels) << c.name;
        (dialogs.get()->*c.close)();
        EXPECT_FALSE(dialogs->IsDialogOpen()) << c.name;
        EXPECT_EQ(dialogs->GetFirstButtonId(), 0) << c.name;
        // Back to the two buttons, which is also the clean state the next case starts from.
        ExpectShown(Elements(), buttons);
        // Resuming or declining must not count as solving the game.
        EXPECT_FALSE(owner.completed) << c.name;
    }
}

// While one dialog is open, the others return without effect. For the solved window that includes
// its sound and animation, which must not start behind a window that never appeared.
TEST_F(CanvasDialogsTest, ADialogOpenBlocksEveryOther)
{
    dialogs->ShowSkipOffer();
    // The id is kept to show that the first window is still the one open, not a new one with the
    // same look.
    const int32_t window = dialogs->GetWindowId();
    dialogs->ShowPauseMenu();
    dialogs->ShowSolved("Done");
    EXPECT_EQ(dialogs->GetWindowId(), window);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"MENU", "HINT", "Yes", "No"}));
    EXPECT_EQ(dialogs->GetWelldoneSound(), 0);
    EXPECT_EQ(dialogs->GetWellAnimation(), nullptr);
}

TEST_F(CanvasDialogsTest, TheSolvedWindowPlaysTheWelldoneOnceAndCloseCompletesTheOwner)
{
    dialogs->ShowSolved("All five words are there.");
    // Here the text comes after the Close button, unlike the skip offer, where it comes before the
    // buttons.
    ExpectShown(Elements(), {{kButton, 10, 10, 85, 85},
                             {kButton, 718, 515, 793, 590},
                             {kWindow, 97, 105, 702, 450},
                             {kButton, 321, 440, 479, 485},
                             {kText, 0, 0, 0, 0}});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"MENU", "HINT", "Close"}));
    auto* text = dynamic_cast<UIText*>(dialogs->GetCanvas()->FindElement(dialogs->GetTextId()));
    ASSERT_NE(text, nullptr);
    const FontText* line = dialogs->GetCanvas()->GetFontLayer()->FindText(text->GetLineTextId(0));
    ASSERT_NE(line, nullptr);
    // rfind from position 0 tests for a prefix. Only the beginning is compared, as the message may
    // be broken into several lines.
    EXPECT_EQ(std::string(line->text).rfind("All five", 0), 0u);

    for (const char* name : {"WelldoneAnimationLayer1", "WelldoneAnimationLayer2"}) {
        Layer* layer = harness->FindLayer("MINIGAME", name);
        ASSERT_NE(layer, nullptr) << name;
        // Far above the canvas at 1500, so the animation plays over the window.
        EXPECT_EQ(layer->GetDepth(), 2500) << name;
    }
    ASSERT_NE(dialogs->GetWellAnimation(), nullptr);
    ASSERT_NE(dialogs->GetDoneAnimation(), nullptr);
    Layer* well = harness->FindLayer("MINIGAME", "WelldoneAnimationLayer1");
    Layer* done = harness->FindLayer("MINIGAME", "WelldoneAnimationLayer2");
    EXPECT_FLOAT_EQ(Left(well, dialogs->GetWellAnimation()->GetSprite()), 300.0f);
    EXPECT_FLOAT_EQ(Left(done, dialogs->GetDoneAnimation()->GetSprite()), 400.0f);
    // Two ticks a frame.
    const int32_t frame = dialogs->GetWellAnimation()->GetFrame();
    dialogs->Update(1.0f);
    dialogs->Update(1.0f);
    // Two updates of one tick move it on by exactly one frame.
    EXPECT_EQ(dialogs->GetWellAnimation()->GetFrame(), frame + 1);
    EXPECT_EQ(Starts(kWelldoneFrames), 1);
    EXPECT_NE(dialogs->GetWelldoneSound(), 0);

    dialogs->CloseSolved();
    EXPECT_TRUE(owner.completed);
    EXPECT_FALSE(dialogs->IsDialogOpen());
    // Zero means no sound is held any more; the check at the end confirms that its buffer is gone
    // as well.
    EXPECT_EQ(dialogs->GetWelldoneSound(), 0);
    ExpectShown(Elements(), {{kButton, 10, 10, 85, 85}, {kButton, 718, 515, 793, 590}});
    // The animations play on while the chapter fades out.
    EXPECT_NE(dialogs->GetWellAnimation(), nullptr);
    EXPECT_FALSE(HasSound(kWelldoneFrames));
}

// Accepting closes the offer and completes the owner in one go. The sound, the animation and its
// layers all belong to the solved window, so none of them may appear.
TEST_F(CanvasDialogsTest, AcceptingTheSkipCompletesWithoutTheSolvedWindow)
{
    dialogs->ShowSkipOffer();
    dialogs->AcceptSkip();
    EXPECT_TRUE(owner.completed);
    EXPECT_FALSE(dialogs->IsDialogOpen());
    EXPECT_EQ(dialogs->GetWelldoneSound(), 0);
    EXPECT_EQ(dialogs->GetWellAnimation(), nullptr);
    EXPECT_EQ(harness->FindLayer("MINIGAME", "WelldoneAnimationLayer1"), nullptr);
}

TEST_F(CanvasDialogsTest, TheButtonsRunTheOwnersActionsWhenClicked)
{
    Route(dialogs->GetCanvas());
    // A press held for one frame, then a release and thirty more frames, which gives the button
    // time to run its action before the next click.
    auto click = [&](int x, int y) {
        MoveTo(x, y);
        harness->SetButtons(platform::kMouseLeft);
        Frame(dialogs->GetCanvas());
        harness->SetButtons(0);
        for (int i = 0; i < 30; ++i) {
            Frame(dialogs->GetCanvas());
        }
    };
    // The middle of MENU, which spans 10 to 85 both ways; the next click is the middle of HINT.
    click(47, 47);
    click(755, 552);
    dialogs->ShowSkipOffer();
    // Yes spans 300 to 345 and No 340 to 385. 322 and 370 keep clear of the rows they share, so
    // each click can only mean one button.
    click(400, 322);
    click(400, 370);
    // Neither click closed the offer, since the actions only record, and an open offer would block
    // the pause menu.
    dialogs->CloseSkipOffer();
    dialogs->ShowPauseMenu();
    click(400, 272);
    dialogs->ClosePauseMenu();
    dialogs->ShowSolved("Well");
    click(400, 462);
    // The exact list also shows that no click ran an action twice or reached a second button.
    EXPECT_EQ(actionsRun,
              (std::vector<std::string>{"menu", "hint", "yes", "no", "resume", "close"}));
}

// Destroyed with the solved window still open, the worst case: the canvas layer and both animation
// layers must leave the owner's group, although nothing closed the dialog first.
TEST_F(CanvasDialogsTest, GoingAwayTakesTheCanvasAndTheWelldoneLayersAlong)
{
    dialogs->ShowSolved("Well");
    dialogs.reset();
    for (const char* name : {"CanvasLayer_LevelCollectCanvas", "WelldoneAnimationLayer1",
                             "WelldoneAnimationLayer2"}) {
        EXPECT_EQ(harness->FindLayer("MINIGAME", name), nullptr) << name;
    }
}

}  // namespace
