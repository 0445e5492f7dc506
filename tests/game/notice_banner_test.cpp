// The banner of the game's messages on canvases of the test's own, frame by frame as the game
// runs it, read as drawn.
#include "game/notice_banner.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/save_notice.h"
#include "scenes/level.h"
#include "scenes/level_type.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "scenes/scene_file.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/harness/banner_watch.h"
#include "tests/harness/game_harness.h"
#include "tests/support/refusing_files.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_overlay.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

void NoAction() {}

constexpr const char* kNotice = "Your progress could not be saved (Permission denied)";

class NoticeBannerTest : public ui_test::UIFixture {
protected:
    // A game frame: the banner's turn, then the canvas's update.
    void Frame(UICanvas* place)
    {
        harness->Step();
        banner.Update(place, notice, false, 1.0f);
        place->Update(1.0f);
    }

    NoticeBanner banner;
    SaveNotice notice;
};

// Room for one canvas, made and freed by hand, so that the next one stands where the last
// stood: the display's canvas is often made in the memory the menu's just gave back.
struct CanvasRoom {
    UICanvas* Make(const char* group, const char* name)
    {
        return new (bytes) UICanvas(group, name, ui_test::kLevelUI, ui_test::kClueFont, 2000,
                                    300, 150);
    }
    void Free(UICanvas* canvas) { canvas->~UICanvas(); }

    alignas(UICanvas) unsigned char bytes[sizeof(UICanvas)];
};

}  // namespace

// The notice stands on the menu's canvas when the menu goes, and the display's canvas is made
// in the same memory, where the notice's id names one of the display's own banners. That
// banner is neither taken away nor taken for the notice, which is shown on the display in its
// turn, for its whole time.
TEST_F(NoticeBannerTest, ACanvasMadeWhereAFreedOneStoodIsNotTakenForIt)
{
    struct Case {
        const char* what;
        // The display's banner under the notice's id: one that stays, or one that fades.
        const char* own;
        bool fades;
        // A quote come after it, taking the place.
        bool quoteAfter;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {"a view's intro", "The view's intro", false, false,
         {"The view's intro", kNotice, "The view's intro"}},
        {"a quote", "A quote", true, false, {"A quote", kNotice}},
        {"a view's intro under a quote", "The view's intro", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = std::make_unique<CanvasRoom>();
        UICanvas* menu = room->Make("MAINMENU", "MainMenuCanvas");
        for (int i = 0; i < 3; ++i) {
            menu->AddButton(10, 100 + 70 * i, 200, 60, "Button", "MEDIUM", NoAction, 0);
        }
        notice.Post(kNotice);
        for (int frame = 0; frame < 30; ++frame) {
            Frame(menu);
        }
        const std::vector<DrawnBanner> onMenu = DrawnBanners(harness->GetRenderer(), menu);
        ASSERT_EQ(onMenu.size(), 1u);
        ASSERT_EQ(onMenu[0].alpha, 255);
        room->Free(menu);

        UICanvas* display = room->Make("GAMEHUD", "GAMEHUD_CANVAS");
        for (int id = 0; id + 1 < onMenu[0].id;) {
            id = display->AddButton(10, 700, 100, 60, "MENU", "ROUND", NoAction, 0);
        }
        const int own = c.fades ? display->AddTimedMessage(c.own, 1.2f) : display->AddMessage(c.own);
        ASSERT_EQ(own, onMenu[0].id);
        if (c.quoteAfter) {
            display->ReplaceTimedBanner("A quote", 1.2f);
        }
        Frame(display);
        ASSERT_TRUE(display->HasElement(own));
        EXPECT_FALSE(display->FindElement(own)->IsMarkedForRemoval());
        if (!c.quoteAfter) {
            BannerWatch watch(harness->GetRenderer(), [&] { Frame(display); },
                              [&] { return std::vector<UICanvas*>{display}; });
            watch.Frames(1500);
            EXPECT_EQ(watch.read, c.read);
            EXPECT_EQ(watch.overlaps, 0);
        }
        room->Free(display);
        banner = NoticeBanner{};
        notice = SaveNotice{};
    }
}

namespace {

LevelObject Thing(const char* internalName, const char* displayName, float x, float y)
{
    LevelObject thing;
    thing.active = 1;
    CopyString(thing.internalName, internalName);
    CopyString(thing.displayName, displayName);
    thing.x = x;
    thing.y = y;
    thing.width = LevelMatch::kHeldSize;
    thing.height = LevelMatch::kHeldSize;
    thing.u1 = 0.2f;
    thing.v1 = 0.2f;
    return thing;
}

// A view whose intro text stands across the top for the whole visit, and a link to another.
SceneFile View(const char* name, const char* intro, const char* linkTo)
{
    SceneFile view;
    view.type = static_cast<int32_t>(LevelType::Adventure);
    CopyString(view.levelName, name);
    CopyString(view.introText, intro);
    CopyString(view.backgroundPicture, "Back.png");
    Hotspot link;
    link.active = 1;
    link.kind = static_cast<int32_t>(HotspotKind::Link);
    link.direction = static_cast<int32_t>(LinkDirection::Forward);
    CopyString(link.firstText, linkTo);
    link.x = 412.0f;
    link.y = 300.0f;
    link.width = 200.0f;
    link.height = 200.0f;
    view.hotspots.push_back(link);
    return view;
}

// The sample's game with a Church chapter of the test's own, which the player's story stands
// at; the profiles folder refuses every save from the menu on, so the chapter's loading
// leaves a notice to be told.
class OwnChapterBannersTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
        if (capturing) {
            ::testing::internal::GetCapturedStderr();
        }
    }

    // The chapter's levels, the first begun on, each with its pictures.
    void PutChapter(const std::vector<SceneFile>& levels)
    {
        std::string text = std::string("Church DUMMY ") + levels[0].levelName + "\n";
        // Opaque all over, as big as the pictures a scene's objects are cut from.
        const std::vector<uint8_t> picture =
            tools::EncodePng(1024, 1024, std::vector<uint32_t>(1024 * 1024, 0xFF806040u));
        for (const SceneFile& level : levels) {
            const std::string rel = std::string("data/levels/Church/") + level.levelName + ".lvl";
            ASSERT_TRUE(data.Put(rel, EncodeSceneFile(level), false));
            text += "./" + rel + "\n";
            for (const char* name : {level.backgroundPicture, level.objectsPicture, level.extraPicture}) {
                if (name[0] != '\0') {
                    ASSERT_TRUE(data.Put(std::string("data/gfx/Church/") + level.levelName + "/" + name,
                                         picture, true));
                }
            }
        }
        ASSERT_TRUE(data.PutText("data/Chapters/Church.chp", text));
    }

    // From the start to the chapter's first level shown, the saves refused from the menu on.
    void StartTo(const char* firstLevel)
    {
        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", "Church"));
        fixtures::AddEndlessSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        watch = std::make_unique<BannerWatch>(*harness);
        ASSERT_TRUE(harness->ToMainMenu());
        refusing.SetBaseDir(data.Path());
        platform::Get().files = &refusing;
        ::testing::internal::CaptureStderr();
        capturing = true;
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(watch->Until([&] { return Current() && std::string(Current()->name) == firstLevel; }, 100));
    }

    Level* Current() { return harness->GetGame()->GetLevelManager()->GetCurrentLevel(); }

    // A player's click, every frame of it watched.
    void Click(float x, float y)
    {
        harness->MovePointerToLogical(x, y);
        watch->Frames(1);
        harness->SetButtons(platform::kMouseLeft);
        watch->Frames(1);
        harness->SetButtons(0);
        watch->Frames(1);
    }

    fixtures::SampleOverlay data;
    fixtures::TempDir profiles;
    fixtures::RefusingFiles refusing;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<BannerWatch> watch;
    bool capturing = false;
};

}  // namespace

// The cabin's match scene answers the cat set down on its place with a line on its own canvas,
// while the failed save's notice stands on the display's: the notice makes way, the two are
// never drawn at once, and the notice comes back after the scene's line.
TEST_F(OwnChapterBannersTest, AMatchScenesLineAndTheNoticeAreNeverDrawnTogether)
{
    SceneFile cabin;
    cabin.type = static_cast<int32_t>(LevelType::Match);
    CopyString(cabin.levelName, LevelMatch::kCabinScene);
    CopyString(cabin.backgroundPicture, "Background.png");
    CopyString(cabin.objectsPicture, "Objects.png");
    CopyString(cabin.extraPicture, "Placed.png");
    cabin.objects = {Thing("cat", "Cat", 50.0f, 50.0f), Thing("stand", "Stand", 50.0f, 320.0f)};
    cabin.targets = {Thing("Place", "cat", 450.0f, 50.0f), Thing("Place", "stand", 450.0f, 320.0f)};
    ASSERT_NO_FATAL_FAILURE(PutChapter({cabin}));
    ASSERT_NO_FATAL_FAILURE(StartTo(LevelMatch::kCabinScene));
    ASSERT_TRUE(watch->Until([&] { return watch->read.size() == 1u; }, 60));
    watch->Frames(60);

    auto* scene = dynamic_cast<LevelMatch*>(Current());
    ASSERT_NE(scene, nullptr);
    // The cat picked up by its middle and set down on its place, carried at the carried
    // picture's size: its corner lies where the place's does.
    Click(178.0f, 178.0f);
    Click(578.0f, 178.0f);
    ASSERT_EQ(scene->GetMatchedCount(), 1);
    EXPECT_TRUE(watch->UntilGone(120, 2000));
    EXPECT_EQ(watch->read, (std::vector<std::string>{kNotice, "Meow..Purrr...", kNotice}));
    EXPECT_EQ(watch->overlaps, 0);
}

// A view's intro stands for the whole visit: the notice waits a few seconds behind it, then
// the intro makes way until the notice has gone. A notice taken off by the next view's intro
// comes back there the same way, so it never waits for ever however many views have intros.
TEST_F(OwnChapterBannersTest, AViewsIntroMakesWayForTheNoticeAfterAWhile)
{
    ASSERT_NO_FATAL_FAILURE(PutChapter({View("Porch", "The porch of the chapel", "Nave"),
                                        View("Nave", "The nave, cold and dim", "Porch")}));
    ASSERT_NO_FATAL_FAILURE(StartTo("Porch"));
    ASSERT_TRUE(watch->Until([&] { return watch->read.size() == 2u; }, 400));
    // The intro has been read for about three seconds when the notice takes its place.
    watch->Frames(120);
    Click(512.0f, 400.0f);
    ASSERT_TRUE(watch->Until([&] { return std::string(Current()->name) == "Nave"; }, 100));
    ASSERT_TRUE(watch->Until([&] { return watch->read.size() == 5u; }, 1500));
    watch->Frames(300);
    EXPECT_EQ(watch->read, (std::vector<std::string>{"The porch of the chapel", kNotice,
                                                     "The nave, cold and dim", kNotice,
                                                     "The nave, cold and dim"}));
    EXPECT_EQ(watch->overlaps, 0);
}
