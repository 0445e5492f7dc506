/*
 * Runs adventure views against a harness with no real window, using small pictures, tones and one
 * item file written to a temporary folder. A test fills a scene structure in memory, has it
 * encoded to disk, builds a view from that path, then drives it with pointer positions, clicks and
 * ticks. Results are read from sprite vertices, layer depths, the canvas, the profile's progress
 * log and the lines a recording chapter collects. The chapter and inventory pointers are static to
 * the view class, so they are set before a view exists and cleared after the last one is gone. The
 * closing fixture swaps the recording chapter for the game's own level manager.
 */
#include "scenes/adventure/level_adventure.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_window.h"
#include "engine/video_layer.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/adventure/ambient_animations.h"
#include "scenes/chapter_host.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/scenes/level_manager_fixture.h"
#include "tests/support/scoped_game_seam.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

// Used to compare angles modulo a full turn, as the expected rotations may exceed two pi.
constexpr float kPi = 3.14159265f;

// A bare level whose type the test picks. It serves as a current level that is not an adventure
// view, to check that the static button callbacks look at what is current.
class ViewLevel : public Level {
public:
    explicit ViewLevel(LevelType levelType) { type = levelType; }
    int Update(float /*dt*/) override { return 0; }
};

// Writes down what the view asks of the chapter, one line per call.
class FakeChapter : public NullChapterHost {
public:
    // Tip 1 alone has a stored state here; other tips report 0, and a state set for them is
    // dropped.
    int GetTutorialTipState(int tip) override { return tip == 1 ? tipOne : 0; }
    void ShowTutorialTip(int tip) override { calls.push_back("tip " + std::to_string(tip)); }
    void SetTutorialTipState(int tip, int state) override
    {
        if (tip == 1) {
            tipOne = state;
        }
    }
    Level* GetCurrentLevel() override { return current; }
    // The recorded line holds the transition, the target and the back scene in that order, so a
    // faded trip from Plain to Hall reads "go Hall Plain".
    void GoToLevel(const char* levelName, const char* backScene, TransitionMode mode) override
    {
        calls.push_back(std::string(mode == TransitionMode::Fade ? "go " : "go at once ") +
                        levelName + " " + backScene);
    }
    // The sound is recorded by its enum number, so reordering CommonSound changes the strings the
    // tests expect.
    void PlayCommonSound(CommonSound sound) override
    {
        calls.push_back("sound " + std::to_string(static_cast<int>(sound)));
    }
    UICanvas* GetHudCanvas() override { return canvas; }

    // Compares whole lines, so counting "tip 1" would not pick up "tip 10".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls) {
            // The comparison yields 0 or 1, which is added directly.
            n += c == call;
        }
        return n;
    }

    std::vector<std::string> calls;
    // Not owned. It stays null unless a test sets it, and the static resume callback finds its
    // view through it.
    Level* current = nullptr;
    int tipOne = 0;
    UICanvas* canvas = nullptr;
};

// Builds one hotspot record. The direction code chooses arrow, indicator, cursor and sound, so
// tests vary it separately from the kind.
Hotspot Spot(HotspotKind kind, int32_t direction, const char* first, float x, float y, float w,
             float h, bool active = true)
{
    Hotspot spot;
    spot.active = active ? 1 : 0;
    spot.kind = static_cast<int32_t>(kind);
    spot.direction = direction;
    CopyString(spot.firstText, first);
    spot.x = x;
    spot.y = y;
    spot.width = w;
    spot.height = h;
    return spot;
}

// The level name does three jobs: it names the .lvl file, the layer group in the renderer and the
// picture folder under data/gfx/Garden. Two live views of one name would therefore meet in the
// same layer group.
SceneFile View(const char* name)
{
    SceneFile scene;
    scene.type = static_cast<int32_t>(LevelType::Adventure);
    CopyString(scene.levelName, name);
    CopyString(scene.backgroundPicture, "Back.png");
    return scene;
}

// Alpha sits in the top byte of the colour: 0xFF000000 gives 255 / 255 = 1.
float AlphaOf(uint32_t color)
{
    return static_cast<float>(color >> 24) / 255.0f;
}

}  // namespace

// Owns the harness, canvas, inventory and views of one test. Make writes and builds a view, Point
// and Click feed it input, Run advances it, and the remaining helpers read back what it did.
class LevelAdventureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All of these are 16 x 16 and filled with all bits set, so opaque white. Any alpha below
        // 1 seen later comes from the view and not from the picture.
        for (const char* picture :
             {"data/gfx/Common/UI/LevelUI.png", "data/gfx/Common/UI/MessageUI.png",
              "data/gfx/Common/Fonts/ClueFont.png", "data/gfx/Particles/Glowing.png",
              "data/gfx/Particles/Star_Yellow.png", "data/gfx/Inventory/Inventory.png",
              "data/gfx/Inventory/AnnaLetter.png", "data/gfx/Anim/Flag1.png",
              "data/gfx/Anim/Sheet.png", "data/gfx/Garden/C1L1V1/Back.png",
              "data/gfx/Garden/C1L1V1/Overlay.png", "data/gfx/Garden/Strip/Back.png",
              "data/gfx/Garden/Strip/Strip.png", "data/gfx/Garden/C1L3V2/Back.png",
              "data/gfx/Garden/Plain/Back.png"}) {
            ASSERT_TRUE(tools::WriteAsset(
                data / picture, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
        // Three fields split by spaces. The second is the name the item is looked up by, as the
        // FindItem check further down confirms.
        const std::string letter = "Anna's_Letter AnnaLetter ./data/gfx/Inventory/AnnaLetter.png";
        std::filesystem::create_directories(data / "data/inventory");
        ASSERT_TRUE(tools::WriteAsset(data / "data/inventory/AnnaLetter.ivn",
                                      std::vector<uint8_t>(letter.begin(), letter.end()), false));
        // 4410 frames is the 0.2 s tone the chapter end test waits for, which makes 22050 frames a
        // second.
        ASSERT_TRUE(fixtures::WriteToneOgg(data / "data/sfx/Common/ChapterEnd.ogg", 4410));
        ASSERT_TRUE(
            fixtures::WriteToneOgg(data / "data/gfx/Garden/C1L3V2/Story.avi.ogg", 4410));

        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        // The width is 1024 plus twice the 3 in the metrics. The tests need a scale of exactly 1,
        // asserted below, because they compare vertices with scene coordinates directly.
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->graphics.desktopWidth = 1024;
        harness->graphics.desktopHeight = 768;
        // The flag must already be set when SetUp runs, so a derived fixture sets it in its
        // constructor.
        harness->graphics.refuseHardware = software;
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown has to cope with members that were not created yet.
        ASSERT_TRUE(harness->Start());
        renderer = harness->GetRenderer();
        ASSERT_EQ(renderer->IsHardware(), !software);
        ASSERT_EQ(renderer->GetScale(), 1.0f);
        // The views take their arrows, indicators and wrong click marks from layers in the shared
        // LEVELMANAGER group. No level manager runs in this fixture, so any layer not there yet is
        // added here, before the first view is built.
        for (const char* layer : {"ArrowForwardLayer", "ArrowLeftLayer", "IndicatorParticlesLayer",
                                  "WrongClickAnimationLayer"}) {
            if (!renderer->FindLayer("LEVELMANAGER", layer)) {
                ASSERT_EQ(renderer->AddLayer("LEVELMANAGER", layer, "./data/gfx/Anim/Sheet.png"),
                          0);
            }
        }
        // The progress log belongs to the current profile, so milestones and found items need one
        // selected before a view runs.
        ASSERT_TRUE(game()->GetProfileManager()->CreateOrSelectProfile("Tester"));
        canvas = std::make_unique<UICanvas>("GAMEHUD", "GAMEHUD_CANVAS",
                                            "./data/gfx/Common/UI/LevelUI.png",
                                            "./data/gfx/Common/Fonts/ClueFont.png", 2000, 300,
                                            150);
        // The chapter holds a plain pointer while the fixture keeps ownership, so the canvas must
        // outlive the views that reach it through the chapter.
        chapter.canvas = canvas.get();
        inventory = std::make_unique<Inventory>(&chapter);
        inventory->LoadAllItems();
        ASSERT_NE(inventory->FindItem("AnnaLetter"), nullptr);
        // Static to the class: it applies to all views at once and must come before the first
        // Make.
        LevelAdventure::SetChapter(&chapter, inventory.get());
    }

    // Tears down in reverse order of use. Views go first, while the renderer, canvas and chapter
    // they refer to still exist; then the static pointers are cleared so that the next test cannot
    // see this one's objects; the harness that owns the game goes last.
    void TearDown() override
    {
        views.clear();
        LevelAdventure::SetChapter(nullptr, nullptr);
        inventory.reset();
        canvas.reset();
        harness.reset();
    }

    Game* game() { return harness->GetGame(); }
    Profile* profile() { return game()->GetProfileManager()->GetCurrentProfile(); }

    // Writes the scene file and builds the view as the factory does: hidden at first.
    LevelAdventure& Make(const SceneFile& scene, const char* chapterName = "Garden")
    {
        const std::string rel = std::string("data/levels/") + scene.levelName + ".lvl";
        const std::vector<uint8_t> bytes = EncodeSceneFile(scene);
        EXPECT_TRUE(tools::WriteAsset(data / rel, bytes, false));
        // The scene file must be on disk by now, because the view is built from its path and tests
        // read arrows and hotspots before entering it.
        views.push_back(std::make_unique<LevelAdventure>(chapterName, ("./" + rel).c_str()));
        // The vector holds pointers, so this reference survives further calls to Make. It dies
        // with views.clear().
        LevelAdventure& view = *views.back();
        view.SetType(static_cast<int>(LevelType::Adventure));
        view.OnLeave();
        return view;
    }

    // The step after the move lets the mouse take over the new position, which the view's handlers
    // then read.
    void Point(int x, int y)
    {
        harness->MovePointer(x, y);
        harness->Step();
    }

    // Calls the handler on the given view directly, so it gets the click whether or not the
    // chapter names it as current.
    void Click(LevelAdventure& view, int x, int y)
    {
        Point(x, y);
        view.OnLeftButton(game()->GetMouse(), 1);
    }

    // One tick is an update of 1.0. The harness clock does not move here, so sounds and movies
    // timed by that clock make no progress during a Run.
    void Run(LevelAdventure& view, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            view.Update(1.0f);
        }
    }

    // The canvas element after removals went through, or null.
    UIElement* Element(int32_t id)
    {
        // A step of zero processes pending removals without advancing fades or timers.
        canvas->Update(0.0f);
        return canvas->FindElement(id);
    }

    // Counts one kind of event only, so an item found does not disturb the number.
    int Milestones()
    {
        int n = 0;
        for (const ProgressEvent& event : profile()->GetProgressLog()) {
            n += event.kind == ProgressEventKind::Milestone;
        }
        return n;
    }

    // In the quads read here, vertex 0 is the upper left corner, 1 the upper right and 4 the lower
    // right. Positions carry half a pixel, which is why the tests subtract 0.5 before comparing.
    const SpriteVertex* Vertices(const SpriteAnimation* animation)
    {
        return animation->GetLayer()->GetSpriteVertices(animation->GetSprite());
    }

    bool software = false;
    // The two folders are declared before the harness, so they are destroyed after it and its
    // files stay in place while it exists.
    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Renderer* renderer = nullptr;
    FakeChapter chapter;
    std::unique_ptr<UICanvas> canvas;
    std::unique_ptr<Inventory> inventory;
    std::vector<std::unique_ptr<LevelAdventure>> views;
};

TEST_F(LevelAdventureTest, TheFactoryBuildsAViewFromATypeFourFile)
{
    SceneFile scene = View("C1L1V1");
    const std::vector<uint8_t> bytes = EncodeSceneFile(scene);
    ASSERT_TRUE(tools::WriteAsset(data / "data/levels/C1L1V1.lvl", bytes, false));
    SceneFactory factory;
    RegisterLevelAdventure(factory);
    // The caller owns what ends up in this list. The created level is expected to be in it, since
    // deleting the list's entries must make its layers disappear.
    std::vector<Level*> levels;
    Level* level = factory.CreateLevel("Garden", "./data/levels/C1L1V1.lvl", levels);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(dynamic_cast<LevelAdventure*>(level), nullptr);
    EXPECT_EQ(level->type, LevelType::Adventure);
    EXPECT_STREQ(level->name, "C1L1V1");
    Layer* background = renderer->FindLayer("C1L1V1", "LevelBackgroundLayer");
    ASSERT_NE(background, nullptr);
    // Smaller depths lie further back here: background 100, overlay 200, ambient animation 310,
    // and the movie layer of a later test at 5000.
    EXPECT_EQ(background->GetDepth(), 100);
    EXPECT_FALSE(background->IsVisible());
    EXPECT_EQ(renderer->FindLayer("C1L1V1", "OverlayLayer")->GetDepth(), 200);
    EXPECT_EQ(renderer->FindLayer("C1L1V1", "LevelAnimation2")->GetDepth(), 310);
    for (Level* made : levels) {
        delete made;
    }
    // A view has to remove its own layers when destroyed. Tests that build several views under one
    // name rely on it.
    EXPECT_EQ(renderer->FindLayer("C1L1V1", "LevelBackgroundLayer"), nullptr);
    EXPECT_EQ(renderer->FindLayer("C1L1V1", "OverlayLayer"), nullptr);
}

// Each view's ambient animation as a player sees it once the view is shown: the first frame
// of its sheet at its place, at its alpha, above the view's pictures. The places come from the
// table the sample builder keeps the labels clear of.
TEST_F(LevelAdventureTest, EachAmbientAnimationIsDrawnAtItsPlaceWithItsFrameAndAlpha)
{
    for (const AmbientAnimation& a : kAmbientAnimations) {
        SCOPED_TRACE(a.view);
        // Drops the leading "./" so that the rest can be joined to the temporary folder:
        // "./data/a.png" becomes "data/a.png".
        const std::string sheet = std::string(a.sheet).substr(2);
        ASSERT_TRUE(tools::WriteAsset(
            data / sheet, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        LevelAdventure& view = Make(View(a.view));
        // The animation is drawn only while its view is shown, so the view is entered and given
        // one tick before the sprites are read.
        view.OnEnter();
        Run(view, 1);
        const std::vector<DrawnSprite> drawn = DrawnSprites(renderer, a.view, "LevelAnimation2");
        ASSERT_EQ(drawn.size(), 1u);
        const DrawnSprite& s = drawn[0];
        const float frame = static_cast<float>(a.frameSize);
        EXPECT_EQ(s.picture, a.sheet);
        EXPECT_EQ(s.depth, 310);
        EXPECT_FLOAT_EQ(s.x0, a.x);
        EXPECT_FLOAT_EQ(s.y0, a.y);
        EXPECT_FLOAT_EQ(s.Width(), frame);
        EXPECT_FLOAT_EQ(s.Height(), frame);
        EXPECT_FLOAT_EQ(s.angle, 0.0f);
        // Frames are cut from the sheet as if it were 1024 x 768.
        EXPECT_FLOAT_EQ(s.u0, 0.0f);
        // For a frame of 256 this means 256 / 1024 = 0.25 across and 256 / 768, about 0.333, down,
        // whatever the real size of the sheet on disk.
        EXPECT_FLOAT_EQ(s.u1, frame / 1024.0f);
        EXPECT_FLOAT_EQ(s.v1, frame / 768.0f);
        // The fish and the sparks show through, the others are opaque.
        EXPECT_EQ(s.alpha, a.alpha < 1.0f ? 127 : 255);
        view.OnLeave();
        // The view still exists at this point, so the empty result comes from hiding and not from
        // destruction.
        EXPECT_TRUE(DrawnSprites(renderer, a.view, "LevelAnimation2").empty());
    }
}

TEST_F(LevelAdventureTest, EachDirectionCodeGetsItsArrowLayerAndRotation)
{
    struct Case {
        int32_t code;
        const char* layer;  // null: no arrow
        float rotation;
    };
    // Angles are in radians and may pass a full turn: 7.07 - 6.283 = 0.787, about 45 degrees. The
    // forward picture serves codes 1, 11 and 12, the left picture 2 to 8. Code 10 gets no arrow
    // because a close-up is marked by an indicator instead.
    const Case cases[] = {
        {1, "LEVELMANAGER_ArrowForwardLayer", 0.0f},
        {11, "LEVELMANAGER_ArrowForwardLayer", 7.07f},
        {12, "LEVELMANAGER_ArrowForwardLayer", 5.5f},
        {2, "LEVELMANAGER_ArrowLeftLayer", 2.355f},
        {3, "LEVELMANAGER_ArrowLeftLayer", 3.141f},
        {4, "LEVELMANAGER_ArrowLeftLayer", 3.927f},
        {5, "LEVELMANAGER_ArrowLeftLayer", 4.712f},
        {6, "LEVELMANAGER_ArrowLeftLayer", 5.5f},
        {7, "LEVELMANAGER_ArrowLeftLayer", 0.0f},
        {8, "LEVELMANAGER_ArrowLeftLayer", 7.07f},
        {0, nullptr, 0.0f},
        {9, nullptr, 0.0f},
        {10, nullptr, 0.0f},
        {13, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        // The code is part of the name, so each view has its own layer group. That matters because
        // the cases without an arrow leave the loop body before views.clear().
        SceneFile scene = View(("Arrow" + std::to_string(c.code)).c_str());
        scene.hotspots.push_back(Spot(HotspotKind::Link, c.code, "Next", 100, 200, 60, 40));
        LevelAdventure& view = Make(scene);
        view.OnEnter();
        if (!c.layer) {
            EXPECT_EQ(view.GetArrowCount(), 0) << c.code;
            continue;
        }
        ASSERT_EQ(view.GetArrowCount(), 1) << c.code;
        const SpriteAnimation* arrow = view.GetArrow(0);
        EXPECT_STREQ(arrow->GetLayer()->GetKey(), c.layer) << c.code;
        // The arrow carries a pointer to its hotspot, which ties the sprite to the link it belongs
        // to.
        EXPECT_EQ(arrow->GetUserData(), view.GetHotspot(0));
        const SpriteVertex* v = Vertices(arrow);
        ASSERT_NE(v, nullptr);
        // Centred on the hotspot, turned about that centre.
        EXPECT_NEAR((v[0].x + v[4].x) / 2.0f - 0.5f, 130.0f, 1e-3f) << c.code;
        // The middle of two opposite corners is the centre at any rotation. The hotspot spans 200
        // to 240 downwards, so the centre is 220.
        EXPECT_NEAR((v[0].y + v[4].y) / 2.0f - 0.5f, 220.0f, 1e-3f) << c.code;
        // The top edge runs from vertex 0 to vertex 1, so its direction is the angle the arrow was
        // turned by.
        const float turned = std::atan2(v[1].y - v[0].y, v[1].x - v[0].x);
        // atan2 stays within half a turn either way while the table does not. The remainder
        // removes whole turns, so 7.07 matches a measured 0.787.
        EXPECT_NEAR(std::remainder(turned - c.rotation, 2.0f * kPi), 0.0f, 1e-3f) << c.code;
        views.clear();
    }
}

TEST_F(LevelAdventureTest, AViewHoldsTenArrowsAndAnEleventhLinkStillTravels)
{
    SceneFile scene = View("Plain");
    for (int i = 0; i < 11; ++i) {
        // Hotspots are 70 wide at steps of 80, so none overlap and a click in the middle of one
        // can mean no other.
        scene.hotspots.push_back(
            Spot(HotspotKind::Link, 1, ("To" + std::to_string(i)).c_str(), 80.0f * i, 0, 70, 70));
    }
    LevelAdventure& view = Make(scene);
    // The limit applies to arrow sprites alone. The eleventh hotspot remains in the scene and is
    // still hit by the click at x = 835, inside its 800 to 870.
    EXPECT_EQ(view.GetArrowCount(), 10);
    Click(view, 80 * 10 + 35, 35);
    EXPECT_EQ(chapter.Count("go To10 Plain"), 1);
}

TEST_F(LevelAdventureTest, IndicatorsAndEntranceSparklesArePlacedFromTheirHotspots)
{
    SceneFile scene = View("Plain");
    // The odd width and the fraction are chosen to tell cutting from rounding at each stage of the
    // placement.
    scene.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Chest", 100.7f, 200, 51, 40));
    // Direction 10 turns a link into a close-up, which gets an indicator like an item spot does.
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "CloseUp", 300, 300, 100, 100));
    // Inactive on purpose: the entrance still gets its sparkles.
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Hall", 10.9f, 20.6f, 50, 50,
                                  false));
    LevelAdventure& view = Make(scene);
    ASSERT_EQ(view.GetAnimationCount(), 2);
    EXPECT_STREQ(view.GetAnimation(0)->GetLayer()->GetKey(),
                 "LEVELMANAGER_IndicatorParticlesLayer");
    ParticleSystem* particles = game()->GetParticleSystem();
    const Emitter* glowing = particles->FindEmitter(view.GetEntranceEmitter(0));
    const Emitter* star = particles->FindEmitter(view.GetEntranceEmitter(1));
    ASSERT_NE(glowing, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(glowing->GetType(), 1);
    // The hotspot's 10.9 is cut to 10, not rounded to 11. The vertical origin of 100 is 80 below
    // the cut 20.
    EXPECT_FLOAT_EQ(glowing->GetOriginX(), 10.0f);
    EXPECT_FLOAT_EQ(glowing->GetOriginY(), 100.0f);
    EXPECT_FLOAT_EQ(star->GetAreaWidth(), 200.0f);
    EXPECT_FLOAT_EQ(star->GetAreaHeight(), 80.0f);
    // Emitters are created with the view but stay hidden until it is entered, and are hidden again
    // when it is left.
    EXPECT_FALSE(glowing->IsVisible());
    view.OnEnter();
    EXPECT_TRUE(particles->FindEmitter(view.GetEntranceEmitter(0))->IsVisible());
    // Past the random start delay the indicators stand at trunc(centre) - (57, 64).
    Run(view, 120);
    const SpriteVertex* item = Vertices(view.GetAnimation(0));
    // Centre x is 100.7 + 25.5 = 126.2, cut to 126, less 57 gives 69. Centre y is 200 + 20 = 220,
    // less 64 gives 156.
    EXPECT_FLOAT_EQ(item[0].x - 0.5f, 69.0f);
    EXPECT_FLOAT_EQ(item[0].y - 0.5f, 156.0f);
    const SpriteVertex* closeUp = Vertices(view.GetAnimation(1));
    // The close-up's centre is 350 on both axes, so 350 - 57 = 293 and 350 - 64 = 286.
    EXPECT_FLOAT_EQ(closeUp[0].x - 0.5f, 293.0f);
    EXPECT_FLOAT_EQ(closeUp[0].y - 0.5f, 286.0f);
    view.OnLeave();
    EXPECT_FALSE(particles->FindEmitter(view.GetEntranceEmitter(1))->IsVisible());
}

TEST_F(LevelAdventureTest, ASecondEntranceStopsTheFirstPairInsteadOfOrphaningIt)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Hall", 10, 20, 50, 50));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Attic", 500, 20, 50, 50));
    ParticleSystem* particles = game()->GetParticleSystem();
    const int32_t before = particles->GetEmitterCount();
    LevelAdventure& view = Make(scene);
    // Two entrances make two pairs. The replaced pair is stopped but still in the list at this
    // moment, so all four count.
    EXPECT_EQ(particles->GetEmitterCount(), before + 4);
    int stopped = 0;
    for (int32_t i = 0; i < particles->GetEmitterCount(); ++i) {
        const Emitter* emitter = particles->GetEmitterAt(i);
        const bool held = emitter->GetId() == view.GetEntranceEmitter(0) ||
                          emitter->GetId() == view.GetEntranceEmitter(1);
        // Looks at type 1 alone, and expects those the view does not hold to be stopped. This
        // works as long as nothing else in the harness creates running emitters of that type.
        if (emitter->GetType() == 1) {
            EXPECT_EQ(emitter->IsStopped(), !held);
            stopped += emitter->IsStopped();
        }
    }
    EXPECT_EQ(stopped, 2);
    // The pair still held belongs to the second entrance, at x = 500.
    EXPECT_FLOAT_EQ(particles->FindEmitter(view.GetEntranceEmitter(0))->GetOriginX(), 500.0f);
}

TEST_F(LevelAdventureTest, ClicksHitTheFirstActiveHotspotStrictlyInside)
{
    SceneFile scene = View("Plain");
    // First in the list and covering the same area as the next one, so it would win if inactive
    // hotspots were not skipped.
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Hidden", 100, 100, 200, 200, false));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "First", 100, 100, 200, 200));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "Second", 100, 100, 400, 400));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    struct Case {
        int x, y;
        const char* expect;  // null: a wrong click
    };
    // A hit needs left < x < left + width, and the same for y. At x = 300 the first link, spanning
    // 100 to 300, is already left, while the second reaches to 500. The edges at 100 belong to
    // both links, so those clicks miss altogether.
    const Case cases[] = {
        {100, 150, nullptr},  // the left edge
        {101, 150, "go First Plain"},
        {299, 299, "go First Plain"},
        {300, 150, "go Second Plain"},
        {150, 100, nullptr},  // the top edge
        {600, 150, nullptr},
    };
    for (const Case& c : cases) {
        chapter.calls.clear();
        const int32_t animations = view.GetAnimationCount();
        Click(view, c.x, c.y);
        if (c.expect) {
            // The trip is the last line recorded, because the click sound comes before it.
            EXPECT_EQ(chapter.calls.back(), c.expect) << c.x << "," << c.y;
            EXPECT_EQ(view.GetAnimationCount(), animations);
            continue;
        }
        // A miss makes one sound and nothing else: no travel and no tooltip sound.
        ASSERT_EQ(chapter.calls.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(chapter.calls[0], "sound 1");
        ASSERT_EQ(view.GetAnimationCount(), animations + 1);
        const SpriteAnimation* miss = view.GetAnimation(animations);
        EXPECT_STREQ(miss->GetLayer()->GetKey(), "LEVELMANAGER_WrongClickAnimationLayer");
        view.Update(1.0f);
        const SpriteVertex* v = Vertices(miss);
        ASSERT_NE(v, nullptr);
        // The mark's upper left corner stands 50 left of and 50 above the pointer: a click at
        // 600,150 gives 550,100.
        EXPECT_FLOAT_EQ(v[0].x - 0.5f, static_cast<float>(c.x - 50));
        EXPECT_FLOAT_EQ(v[0].y - 0.5f, static_cast<float>(c.y - 50));
    }
}

TEST_F(LevelAdventureTest, FinishedWrongClicksAreDroppedSoTheListNeverFills)
{
    LevelAdventure& view = Make(View("Plain"));
    view.OnEnter();
    Point(500, 500);
    for (int i = 0; i < 1200; ++i) {
        view.OnLeftButton(game()->GetMouse(), 1);
        view.Update(1.0f);
    }
    // A one-shot of a 1024 x 768 sheet lasts 48 ticks: only the running ones stay.
    EXPECT_LE(view.GetAnimationCount(), 49);
    // Guards the upper limit above: a view that added no marks at all would pass that one too.
    EXPECT_GT(view.GetAnimationCount(), 0);
    EXPECT_EQ(chapter.Count("sound 1"), 1200);
}

TEST_F(LevelAdventureTest, LinksEntrancesAndSpotsDoWhatTheirKindSays)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "Drawer", 0, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Back", 100, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 3, "East", 200, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Hall", 300, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::InfoSpot, 0, "", 400, 0, 100, 100));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    // The sound depends on the direction for links: 8 for a close-up, 9 for code 0, 4 for an
    // arrow. An entrance shares 4, and an info spot sounds 7 without travelling. Within a click
    // the sound comes first.
    const std::vector<std::vector<std::string>> expected = {
        {"sound 8", "go Drawer Plain"}, {"sound 9", "go Back Plain"},
        {"sound 4", "go East Plain"},   {"sound 4", "go Hall Plain"},
        {"sound 7"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        chapter.calls.clear();
        // Hotspots are 100 wide and side by side, so i = 2 clicks at 250, the middle of the third.
        Click(view, static_cast<int>(i) * 100 + 50, 50);
        EXPECT_EQ(chapter.calls, expected[i]) << i;
    }
    // The last click was on an info spot with empty text: it makes its sound but opens no tooltip.
    EXPECT_EQ(view.GetTooltip(), 0);
}

TEST_F(LevelAdventureTest, TooltipsOpenRightOfThePointerUnlessTheyWouldLeaveTheScreen)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::InfoSpot, 0, "A rusty gate", 0, 0, 1024, 700));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    struct Case {
        int px;
        float x;
    };
    // To the right the tooltip stands 40 past the pointer: 700 gives 740 and 727 gives 767. From
    // 728 on it flips to the left by 316: 728 gives 412 and 750 gives 434. The neighbours 727 and
    // 728 pin down the switch.
    for (const Case& c : {Case{750, 434.0f}, Case{700, 740.0f}, Case{727, 767.0f},
                          Case{728, 412.0f}}) {
        Click(view, c.px, 300);
        // Element also lets the previous tooltip's removal go through, which the count of messages
        // after the loop depends on.
        auto* tip = dynamic_cast<UIMessage*>(Element(view.GetTooltip()));
        ASSERT_NE(tip, nullptr) << c.px;
        EXPECT_FLOAT_EQ(tip->GetX(), c.x) << c.px;
        EXPECT_FLOAT_EQ(tip->GetY(), 300.0f - UIMessage::kPointRaise);
    }
    // One tooltip at a time.
    int messages = 0;
    // The intro message has the same element type, so it is left out by its id.
    for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
        messages += canvas->GetElementAt(i)->GetType() == UIElementType::Message &&
                    canvas->GetElementAt(i)->GetId() != view.GetIntroMessage();
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(chapter.Count("sound 7"), 4);
    view.OnLeave();
    // Leaving the view takes its tooltip off the shared canvas, where it would otherwise show over
    // the next view.
    EXPECT_EQ(Element(view.GetTooltip()), nullptr);
}

TEST_F(LevelAdventureTest, TheBackStripScrollsAndWraps)
{
    struct Case {
        float speed;
        int ticks;
        float first;   // left edge of tile 1
        float second;  // left edge of tile 2
    };
    // A positive speed starts tile 1 at -800, others at 800. Tile 2 lies 800 to the right while
    // tile 1 is left of 0, else 800 to the left: -798 gives 2, and 0 gives -800. The overshoot is
    // shown for one tick: at speed 2, tick 801 has 802, and tick 802 starts over from -800 and
    // steps to -798. At speed -4, -804 is followed by 800 - 4 = 796.
    const Case cases[] = {
        {2.0f, 1, -798.0f, 2.0f},   {2.0f, 400, 0.0f, -800.0f}, {2.0f, 801, 802.0f, 2.0f},
        {2.0f, 802, -798.0f, 2.0f}, {0.0f, 5, 800.0f, 0.0f},    {-4.0f, 401, -804.0f, -4.0f},
        {-4.0f, 402, 796.0f, -4.0f},
    };
    for (const Case& c : cases) {
        SceneFile scene = View("Strip");
        CopyString(scene.backAnimPicture, "Strip.png");
        scene.backAnimSpeed = c.speed;
        scene.backAnimY = 100;
        LevelAdventure& view = Make(scene);
        ASSERT_TRUE(view.IsBackAnimOn());
        Layer* layer = renderer->FindLayer("Strip", "LevelBackAnimLayer1");
        ASSERT_NE(layer, nullptr);
        // One above the background's 100, so the strip covers the background but stays behind the
        // overlay at 200.
        EXPECT_EQ(layer->GetDepth(), 101);
        Run(view, c.ticks);
        const SpriteVertex* first = layer->GetSpriteVertices(view.GetBackAnimSprite(0));
        const SpriteVertex* second = layer->GetSpriteVertices(view.GetBackAnimSprite(1));
        EXPECT_FLOAT_EQ(first[0].x - 0.5f, c.first) << c.speed << " " << c.ticks;
        EXPECT_FLOAT_EQ(second[0].x - 0.5f, c.second) << c.speed << " " << c.ticks;
        EXPECT_FLOAT_EQ(first[0].y - 0.5f, 100.0f);
        // A tile is 300 high, from 100 to 400.
        EXPECT_FLOAT_EQ(first[4].y - 0.5f, 400.0f);
        // The picture holds two tiles one above the other: tile 1 ends at half its height and tile
        // 2 begins there. GetVScale is applied to the expected value because texture coordinates
        // are scaled per layer.
        EXPECT_FLOAT_EQ(first[4].v, 0.5f * layer->GetVScale());
        EXPECT_FLOAT_EQ(second[0].v, 0.5f * layer->GetVScale());
        // The next case uses the same level name, so this view and its layers must be gone first.
        views.clear();
    }
}

// The mouse reports a move before it stores the new position: the view adds the move, so a
// pointer that jumps onto a link in one move and rests there lights its arrow, and one that
// jumps off it puts the arrow out.
TEST_F(LevelAdventureTest, AMoveReportedDuringThePollCountsWhereThePointerWent)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "North", 100, 100, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "Near", 400, 100, 100, 100));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    Point(700, 600);
    // The stored position is still 700,600, where there is no hotspot. Adding the move gives
    // 150,150, inside North, so the arrow can light only if the view adds it.
    view.OnMouseMove(game()->GetMouse(), 150 - 700, 150 - 600);
    EXPECT_TRUE(view.IsArrowHighlighted());
    // Now the position is really stored, so the next move starts from 150,150.
    Point(150, 150);
    // 150 + 300 = 450 is off North and on Near, a close-up, which has its own cursor.
    view.OnMouseMove(game()->GetMouse(), 450 - 150, 0);
    EXPECT_FALSE(view.IsArrowHighlighted());
    EXPECT_STREQ(game()->GetCursorState(), "INVESTIGATE");
}

TEST_F(LevelAdventureTest, AnArrowFadesInOverTwentyTicksAndVanishesWhenThePointerLeaves)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "North", 100, 100, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 2, "West", 400, 100, 100, 100));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    Point(150, 150);
    // A move of zero makes the view look again at the position already stored.
    view.OnMouseMove(game()->GetMouse(), 0, 0);
    EXPECT_TRUE(view.IsArrowHighlighted());
    // An arrow link keeps the normal cursor, since the lit arrow is the sign that one can travel.
    EXPECT_STREQ(game()->GetCursorState(), "NORMAL");
    // The fade adds 0.05 a tick: 0.95 after 19 ticks, 1 after 20.
    Run(view, 19);
    EXPECT_LT(view.GetArrowAlpha(), 0.99f);
    view.Update(1.0f);
    EXPECT_NEAR(view.GetArrowAlpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(AlphaOf(Vertices(view.GetArrow(0))[0].color), 1.0f, 0.01f);
    // The view keeps one alpha for its arrows, but it is applied to the arrow under the pointer
    // only. The other stays clear.
    EXPECT_EQ(AlphaOf(Vertices(view.GetArrow(1))[0].color), 0.0f);

    Point(700, 600);
    view.OnMouseMove(game()->GetMouse(), 0, 0);
    EXPECT_FALSE(view.IsArrowHighlighted());
    view.Update(1.0f);
    // The sprite disappears on the first tick after leaving, while the stored alpha takes longer
    // and is checked to reach 0 ten ticks after the pointer left.
    EXPECT_EQ(AlphaOf(Vertices(view.GetArrow(0))[0].color), 0.0f);
    Run(view, 9);
    EXPECT_NEAR(view.GetArrowAlpha(), 0.0f, 1e-5f);
}

TEST_F(LevelAdventureTest, TheCursorFollowsTheFirstActiveHotspotUnderThePointer)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "Drawer", 0, 0, 100, 100, false));
    // An info spot with a link's close-up code: the cursor follows the direction code and not the
    // kind.
    scene.hotspots.push_back(Spot(HotspotKind::InfoSpot, 10, "Odd", 0, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Back", 100, 0, 100, 100));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    struct Case {
        int x;
        const char* state;
    };
    // At 50 the inactive link is passed over and the info spot decides. At 150 the link has code
    // 0, and at 400 there is no hotspot, so both give the normal cursor.
    for (const Case& c : {Case{50, "INVESTIGATE"}, Case{150, "NORMAL"}, Case{400, "NORMAL"}}) {
        Point(c.x, 50);
        view.UpdateCursor();
        EXPECT_STREQ(game()->GetCursorState(), c.state) << c.x;
    }
}

TEST_F(LevelAdventureTest, ThePauseWindowSitsMidScreenAndStopsClicks)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "Drawer", 0, 0, 1024, 768));
    LevelAdventure& view = Make(scene);
    // The static button callbacks have no view of their own and reach this one through the
    // chapter's current level.
    chapter.current = &view;
    view.OnEnter();
    view.OpenPauseMenu();
    ASSERT_TRUE(view.IsPauseOpen());
    // Gives the window time to finish opening before its corners are measured.
    for (int i = 0; i < 60; ++i) {
        canvas->Update(1.0f);
    }
    auto* window = dynamic_cast<UIWindow*>(canvas->FindElement(view.GetPauseWindow()));
    ASSERT_NE(window, nullptr);
    const SpriteVertex* w = canvas->GetSpriteLayer()->GetSpriteVertices(window->GetSpriteId());
    ASSERT_NE(w, nullptr);
    // The window is 425 x 300. Vertically (768 - 300) / 2 = 234 exactly, and horizontally (1024 -
    // 425) / 2 = 299.5, seen as 300.
    EXPECT_FLOAT_EQ(w[0].x - 0.5f, 300.0f);
    EXPECT_FLOAT_EQ(w[0].y - 0.5f, 234.0f);
    EXPECT_FLOAT_EQ(w[4].x - 0.5f, 725.0f);
    EXPECT_FLOAT_EQ(w[4].y - 0.5f, 534.0f);
    EXPECT_NE(canvas->FindElement(view.GetResumeButton()), nullptr);
    EXPECT_NE(canvas->FindElement(view.GetQuitButton()), nullptr);

    // The pointer is over the screen-wide close-up link, so a normal cursor and no recorded calls
    // show that the open pause window blocks both hover and clicks.
    Point(500, 300);
    view.OnMouseMove(game()->GetMouse(), 0, 0);
    EXPECT_STREQ(game()->GetCursorState(), "NORMAL");
    chapter.calls.clear();
    view.OnLeftButton(game()->GetMouse(), 1);
    EXPECT_TRUE(chapter.calls.empty());
    const int32_t pauseWindow = view.GetPauseWindow();
    view.OpenPauseMenu();
    // Opening twice keeps the same window. A second one would leave the first on the canvas with
    // no id to remove it by.
    EXPECT_EQ(view.GetPauseWindow(), pauseWindow);

    // A resume that runs once another kind of level is current leaves the view alone.
    ViewLevel puzzle(LevelType::MiniGame);
    chapter.current = &puzzle;
    LevelAdventure::OnResumeGameButton();
    EXPECT_TRUE(view.IsPauseOpen());
    // The callback also has to accept that there is no current level at all.
    chapter.current = nullptr;
    LevelAdventure::OnResumeGameButton();
    EXPECT_TRUE(view.IsPauseOpen());
    // Quitting still quits.
    {
        // Counts quit requests for the length of this block, so the test can check the button
        // without ending the harness's game.
        fixtures::ScopedGameSeam seam;
        seam.CountQuits();
        chapter.current = &puzzle;
        LevelAdventure::OnQuitToMainMenuButton();
        EXPECT_EQ(seam.Quits(), 1);
    }
    EXPECT_TRUE(view.IsPauseOpen());

    chapter.current = &view;
    LevelAdventure::OnResumeGameButton();
    EXPECT_FALSE(view.IsPauseOpen());
    EXPECT_EQ(Element(pauseWindow), nullptr);
    // The ids go back to 0 on resume, which marks the pause menu as closed and lets it open again.
    EXPECT_EQ(view.GetResumeButton(), 0);
    Click(view, 500, 300);
    EXPECT_EQ(chapter.calls.back(), "go Drawer Plain");
}

TEST_F(LevelAdventureTest, TheChapterEndLinkCompletesTheViewWhenItsSoundHasPlayed)
{
    SceneFile scene = View("Plain");
    // The target name "ChapterEnd" is special: the click starts the ending instead of travelling
    // to a level of that name.
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "ChapterEnd", 0, 0, 1024, 768));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    SoundManager* sounds = game()->GetSoundManager();
    const int32_t loaded = sounds->GetSoundCount();
    Click(view, 500, 300);
    ASSERT_TRUE(view.IsChapterEnding());
    const int32_t sound = view.GetChapterEndSound();
    EXPECT_GT(sound, 0);
    EXPECT_EQ(sounds->GetSoundCount(), loaded + 1);
    // Once the ending has begun, a further click and the pause menu are ignored, so the sound is
    // not loaded twice and completion is not interrupted.
    Click(view, 500, 300);
    view.OpenPauseMenu();
    EXPECT_EQ(view.GetChapterEndSound(), sound);
    EXPECT_FALSE(view.IsPauseOpen());
    EXPECT_TRUE(chapter.calls.empty());
    // The clock has not moved, so the sound is still playing and the view must not be complete
    // yet.
    view.Update(1.0f);
    EXPECT_FALSE(view.completed);
    // The tone lasts 0.2 s.
    harness->clock.Advance(500);
    // Completion is noticed in Update and not at the moment the sound ends. The same tick releases
    // the sound, bringing the count back to its start.
    view.Update(1.0f);
    EXPECT_TRUE(view.completed);
    EXPECT_EQ(sounds->GetSoundCount(), loaded);
}

TEST_F(LevelAdventureTest, TheFirstEntryMoviePlaysOnceAndIsLoggedOnceWhenItHasEnded)
{
    harness->movies.Add("./data/gfx/Garden/Plain/Story.avi", {64, 48, 3, 40});
    SceneFile scene = View("Plain");
    CopyString(scene.initialMovie, "Story.avi");
    LevelAdventure& view = Make(scene);
    // The scene file holds a bare name. The view adds the folder built from chapter and level
    // name.
    EXPECT_STREQ(view.GetMovieFile(), "./data/gfx/Garden/Plain/Story.avi");
    view.OnEnter();
    ASSERT_NE(view.GetMovieLayer(), nullptr);
    EXPECT_EQ(view.GetMovieLayer()->GetDepth(), 5000);
    // OnEnter waits for a first picture, so the movie layer does not appear empty.
    EXPECT_TRUE(view.GetMovieLayer()->HasFirstFrame());
    EXPECT_STREQ(game()->GetCursorState(), "HIDDEN");
    // The milestone is written when the movie has ended, so leaving the game halfway does not
    // count it as seen.
    EXPECT_EQ(Milestones(), 0);
    Click(view, 500, 300);
    view.OpenPauseMenu();
    EXPECT_TRUE(chapter.calls.empty());
    EXPECT_FALSE(view.IsPauseOpen());

    int ticks = 0;
    // The limit turns a movie that does not end into a failed check below and not into an endless
    // loop.
    while (view.GetMovieLayer() && ticks < 1000) {
        harness->clock.Advance(20);
        view.Update(1.0f);
        ++ticks;
    }
    EXPECT_EQ(view.GetMovieLayer(), nullptr);
    EXPECT_EQ(renderer->FindLayer("Plain", "AdventureInitialMovie"), nullptr);
    ASSERT_EQ(Milestones(), 1);
    EXPECT_STREQ(profile()->GetProgressLog().back().textA, "InitialMoviePlayed");
    EXPECT_STREQ(profile()->GetProgressLog().back().textB, "Plain");

    view.OnLeave();
    // Entering the same view again neither replays the movie nor logs it a second time.
    view.OnEnter();
    EXPECT_EQ(view.GetMovieLayer(), nullptr);
    EXPECT_EQ(Milestones(), 1);
    EXPECT_FALSE(view.completed);

    // A movie the log records as seen is not played at all.
    SceneFile seen = View("C1L3V2");
    CopyString(seen.initialMovie, "Story.avi");
    LevelAdventure& other = Make(seen);
    // The view does not read the log itself here: it is told, and this must happen before OnEnter,
    // where the movie would start.
    other.SetInitialMovieAllowed(false);
    other.OnEnter();
    EXPECT_EQ(other.GetMovieLayer(), nullptr);
    EXPECT_EQ(Milestones(), 1);
    // C1L3V2 is the view that gives the letter when its movie is over. With the movie not played,
    // the item stays as loaded.
    EXPECT_EQ(inventory->FindItem("AnnaLetter")->GetState(), InventoryItemState::Loaded);
}

TEST_F(LevelAdventureTest, TheGiftFliesFromMidScreenOnceTheMovieHasFadedOut)
{
    harness->movies.Add("./data/gfx/Garden/C1L3V2/Story.avi", {64, 48, 2, 40});
    SceneFile scene = View("C1L3V2");
    CopyString(scene.initialMovie, "Story.avi");
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    ASSERT_NE(view.GetMovieLayer(), nullptr);
    EXPECT_GT(view.GetMovieSound(), 0);
    // Advances the clock along with the ticks, because the movie runs on the clock and the view
    // reacts in Update.
    while (!view.GetMovieLayer()->IsFinished()) {
        harness->clock.Advance(40);
        view.Update(1.0f);
    }
    // The fade takes 0.05 a tick: the movie is gone at the 20th.
    Run(view, 19);
    ASSERT_NE(view.GetMovieLayer(), nullptr);
    InventoryItem* letter = inventory->FindItem("AnnaLetter");
    // After 19 ticks the fade has reached 0.95, so the movie layer is still there and the gift
    // must wait.
    EXPECT_EQ(letter->GetState(), InventoryItemState::Loaded);
    view.Update(1.0f);
    EXPECT_EQ(view.GetMovieLayer(), nullptr);
    EXPECT_EQ(view.GetMovieSound(), 0);
    EXPECT_EQ(letter->GetState(), InventoryItemState::PickedUp);
    // The flight starts from a rectangle of 512 x 384, half the screen each way, centred on
    // 512,384: 256 to 768 across and 192 to 576 down.
    EXPECT_FLOAT_EQ(letter->GetX0(), 256.0f);
    EXPECT_FLOAT_EQ(letter->GetY0(), 192.0f);
    EXPECT_FLOAT_EQ(letter->GetX1(), 768.0f);
    EXPECT_FLOAT_EQ(letter->GetY1(), 576.0f);
    EXPECT_TRUE(letter->IsViaCentre());
    // -1 means no trail, so the item has its particle trail from the start of the flight.
    EXPECT_NE(letter->GetTrail(), -1);
    EXPECT_EQ(chapter.Count("sound 10"), 1);
    // The gift first, then the milestone: a resume between them cannot happen.
    const std::vector<ProgressEvent>& log = profile()->GetProgressLog();
    // The size is unsigned, so log.size() - 2 below would wrap round on a shorter log. The
    // assertion stops the test first.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].kind, ProgressEventKind::ItemFound);
    EXPECT_STREQ(log[log.size() - 2].textA, "AnnaLetter");
    EXPECT_EQ(log.back().kind, ProgressEventKind::Milestone);

    int ticks = 0;
    // The view has done its part. The flight to the bar is driven by the inventory's own updates,
    // with a limit so that a stuck item fails the test.
    while (letter->GetState() != InventoryItemState::InBar && ticks < 2000) {
        inventory->Update(1.0f);
        ++ticks;
    }
    EXPECT_EQ(letter->GetState(), InventoryItemState::InBar);
}

// The soundtracks that are speech follow the voice volume, the others the effects volume.
TEST_F(LevelAdventureTest, AMovieSoundtrackPlaysInTheGroupOfItsView)
{
    struct Case {
        const char* view;
        uint32_t frames;
        int32_t group;
    };
    SoundManager* sounds = game()->GetSoundManager();
    // The two groups get different volumes, so the volume of a playing sound shows which group it
    // is in.
    sounds->SetGroupVolume(3, 40);
    sounds->SetGroupVolume(4, 90);
    // The frame count doubles as the key for finding a sound in the harness. 5001, 5002 and the
    // references at 5101 and 5102 are all different, so each lookup has one match.
    for (const Case& c : {Case{"C1L3V2", 5001, 4}, Case{"Plain", 5002, 3}}) {
        const std::string folder = std::string("data/gfx/Garden/") + c.view + "/";
        ASSERT_TRUE(fixtures::WriteToneOgg(data / (folder + "Talk.avi.ogg"), c.frames));
        ASSERT_TRUE(fixtures::WriteToneOgg(data / (folder + "Same.ogg"), c.frames + 100));
        harness->movies.Add("./" + folder + "Talk.avi", {64, 48, 3, 40});
        SceneFile scene = ::View(c.view);
        CopyString(scene.initialMovie, "Talk.avi");
        LevelAdventure& view = Make(scene);
        view.OnEnter();
        ASSERT_GT(view.GetMovieSound(), 0) << c.view;
        // Loads a second tone straight into the expected group. Comparing volumes with it avoids
        // repeating the volume formula here.
        sounds->LoadSound(("./" + folder + "Same.ogg").c_str(), c.group);
        const auto* soundtrack = harness->sound.FindByFrames(c.frames);
        const auto* reference = harness->sound.FindByFrames(c.frames + 100);
        ASSERT_NE(soundtrack, nullptr);
        ASSERT_NE(reference, nullptr);
        EXPECT_TRUE(soundtrack->playing) << c.view;
        EXPECT_EQ(soundtrack->volume, reference->volume) << c.view;
    }
    // If both groups ended at the same volume, the comparisons in the loop would prove nothing.
    EXPECT_NE(harness->sound.FindByFrames(5001)->volume, harness->sound.FindByFrames(5002)->volume);
}

TEST_F(LevelAdventureTest, AMovieThatCannotPlayCountsAsOverAndTheGiftIsStillGiven)
{
    struct Case {
        const char* what;
        bool inTable;
        bool stalled;
    };
    // The first case runs before any movie is registered under this path. The second registers one
    // that opens but delivers no picture.
    for (const Case& c : {Case{"missing", false, false}, Case{"stalled", true, true}}) {
        if (c.inTable) {
            platform::HeadlessMovieSpec spec;
            spec.stalled = c.stalled;
            harness->movies.Add("./data/gfx/Garden/C1L3V2/Story.avi", spec);
        }
        SceneFile scene = View("C1L3V2");
        CopyString(scene.initialMovie, "Story.avi");
        LevelAdventure& view = Make(scene);
        const uint32_t before = harness->clock.GetTicks();
        view.OnEnter();
        // The wait for a first picture ends within a second, the stop's own wait apart.
        EXPECT_LE(harness->clock.GetTicks() - before, 1000u + VideoLayer::kStopWaitMs) << c.what;
        // All of this has happened inside OnEnter, without an Update: the movie layer is dropped,
        // the cursor is back, the gift is given and the milestone logged.
        EXPECT_EQ(view.GetMovieLayer(), nullptr) << c.what;
        EXPECT_STREQ(game()->GetCursorState(), "NORMAL") << c.what;
        EXPECT_EQ(inventory->FindItem("AnnaLetter")->GetState(), InventoryItemState::PickedUp)
            << c.what;
        EXPECT_EQ(Milestones(), 1) << c.what;
        // The second case uses the same level name, log and letter, so the view is destroyed and
        // both are reset for it to begin in the same state.
        views.clear();
        profile()->ResetProgress();
        inventory->ResetItems();
    }
}

TEST_F(LevelAdventureTest, AMovieNameTooLongForItsPathGivesNoMovie)
{
    SceneFile scene = View("Plain");
    // With the 24 characters of "./data/gfx/Garden/Plain/" in front, the path comes to 274.
    CopyString(scene.initialMovie, std::string(250, 'm').c_str());
    LevelAdventure& view = Make(scene);
    // The path is left empty and not cut short, as a cut path could name a different file.
    EXPECT_STREQ(view.GetMovieFile(), "");
    view.OnEnter();
    EXPECT_EQ(view.GetMovieLayer(), nullptr);
    // Such a view has no movie at all, so no milestone is logged. This differs from a movie that
    // was found by name but could not play, which counts as over.
    EXPECT_EQ(Milestones(), 0);
}

TEST_F(LevelAdventureTest, TheFirstViewShowsTheFirstTipUntilOneOfItsLinksIsTaken)
{
    SceneFile scene = View("C1L1V1");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L2V1", 0, 0, 100, 100));
    LevelAdventure& view = Make(scene);
    view.OnEnter();
    // With state 0 the tip is shown and the state becomes 1. At state 1 a second entry shows
    // nothing new.
    EXPECT_EQ(chapter.Count("tip 1"), 1);
    EXPECT_EQ(chapter.tipOne, 1);
    view.OnLeave();
    view.OnEnter();
    EXPECT_EQ(chapter.Count("tip 1"), 1);
    Click(view, 50, 50);
    // Showing tip 0 takes the current tip away, and the state moves on to 2.
    EXPECT_EQ(chapter.Count("tip 0"), 1);
    EXPECT_EQ(chapter.tipOne, 2);
    view.OnLeave();
    view.OnEnter();
    // At state 2 a new entry shows the tip once more, since state 1 is what held it back before.
    EXPECT_EQ(chapter.Count("tip 1"), 2);
}

TEST_F(LevelAdventureTest, TheBackLinkIsTheFirstLinkOnly)
{
    SceneFile scene = View("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::InfoSpot, 0, "Label", 0, 0, 10, 10));
    // The first link in the list receives the back scene even though it is inactive, and the info
    // spot before it is passed over.
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Old", 0, 0, 10, 10, false));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Other", 0, 0, 10, 10));
    LevelAdventure& view = Make(scene);
    view.SetBackLink("C1L4V1");
    // A null name must leave the value set just before unchanged.
    view.SetBackLink(nullptr);
    EXPECT_STREQ(view.GetHotspot(0)->firstText, "Label");
    EXPECT_STREQ(view.GetHotspot(1)->firstText, "C1L4V1");
    EXPECT_STREQ(view.GetHotspot(2)->firstText, "Other");
    view.SetBackLink(std::string(300, 'x').c_str());
    // A name of 300 characters is cut to 255, so the text field keeps its terminator.
    EXPECT_EQ(std::string(view.GetHotspot(1)->firstText), std::string(255, 'x'));
}

TEST_F(LevelAdventureTest, AMissingSceneFileGivesAnEmptyViewWhereEveryClickMisses)
{
    // Built by hand because Make would write the scene file first, and this test needs the path to
    // lead nowhere.
    views.push_back(std::make_unique<LevelAdventure>("Garden", "./data/levels/None.lvl"));
    LevelAdventure& view = *views.back();
    view.OnLeave();
    view.OnEnter();
    EXPECT_EQ(view.GetHotspotCount(), 0);
    Click(view, 500, 300);
    EXPECT_EQ(chapter.calls, std::vector<std::string>{"sound 1"});
    // Updating an empty view still reports 1, so it goes on running like any other.
    EXPECT_EQ(view.Update(1.0f), 1);
}

// The constructor runs before SetUp, so the harness starts with the hardware device refused and
// SetUp checks that the renderer has none.
class LevelAdventureSoftwareTest : public LevelAdventureTest {
protected:
    LevelAdventureSoftwareTest() { software = true; }
};

// Without a hardware device the scrolling strip stands still; the ambient animations play.
TEST_F(LevelAdventureSoftwareTest, TheStripNeedsHardwareTheAmbientAnimationsDoNot)
{
    LevelAdventure& flag = Make(::View("C1L1V1"));
    EXPECT_NE(renderer->FindLayer("C1L1V1", "LevelAnimation2"), nullptr);
    EXPECT_EQ(flag.GetAnimationCount(), 1);
    SceneFile scene = ::View("Strip");
    CopyString(scene.backAnimPicture, "Strip.png");
    scene.backAnimSpeed = 2.0f;
    LevelAdventure& strip = Make(scene);
    ASSERT_TRUE(strip.IsBackAnimOn());
    // With hardware, ten ticks at speed 2 would bring the position from -800 to -780.
    Run(strip, 10);
    EXPECT_FLOAT_EQ(strip.GetBackAnimPos(), -800.0f);
    Layer* layer = renderer->FindLayer("Strip", "LevelBackAnimLayer1");
    // The position stays at its start of -800, yet the tile is drawn at 0, so the strip is visible
    // on screen and not parked outside it.
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(strip.GetBackAnimSprite(0))[0].x - 0.5f, 0.0f);
}

// The views as the game's own level manager builds and runs them.
class LevelAdventureInChapterTest : public level_manager_test::LevelManagerFixture {
protected:
    void SetUp() override
    {
        LevelManagerFixture::SetUp();
        // The manager's factory has to know the adventure type before a chapter is loaded,
        // otherwise it could not build the views in it.
        RegisterLevelAdventure(manager->GetSceneFactory());
    }

    // Writes the scene and adds its path to the chapter text, so all views must be written before
    // that text goes to disk.
    void WriteView(const SceneFile& scene)
    {
        const std::string rel = std::string("data/levels/Garden/") + scene.levelName + ".lvl";
        ASSERT_TRUE(tools::WriteAsset(data / rel, EncodeSceneFile(scene), false));
        chapterText += "./" + rel + "\n";
    }

    // Null when nothing is loaded or another kind of level is current.
    LevelAdventure* CurrentView() { return dynamic_cast<LevelAdventure*>(manager->GetCurrentLevel()); }

    // The chapter's first line. It starts with the chapter name, which is also the picture folder,
    // and ends with the level that is expected to be current after loading.
    std::string chapterText = "Garden DUMMY C1L1V1\n";
};

TEST_F(LevelAdventureInChapterTest, AViewTravelsPausesAndQuitsThroughTheChapter)
{
    SceneFile first = ::View("C1L1V1");
    CopyString(first.introText, "The garden gate");
    first.hotspots.push_back(Spot(HotspotKind::Link, 10, "Drawer", 0, 0, 100, 100));
    WriteView(first);
    SceneFile drawer = ::View("Drawer");
    drawer.hotspots.push_back(Spot(HotspotKind::Link, 0, "Nowhere", 0, 0, 100, 100));
    WriteView(drawer);
    WriteText("data/Chapters/Garden.chp", chapterText);
    LoadAndRun("./data/Chapters/Garden.chp");
    LevelAdventure* view = CurrentView();
    ASSERT_NE(view, nullptr);
    ASSERT_STREQ(view->name, "C1L1V1");
    UICanvas* hudCanvas = manager->GetHud()->GetCanvas();
    ASSERT_NE(hudCanvas, nullptr);
    // The intro text becomes a message on the HUD's own canvas, which the views of the chapter
    // share.
    EXPECT_TRUE(hudCanvas->HasElement(view->GetIntroMessage()));

    // Calls the hotspot handler directly, so this part depends on no pointer position.
    view->OnHotspotClicked(view->GetHotspot(0));
    EXPECT_TRUE(manager->IsFading());
    EXPECT_STREQ(manager->GetRequestedLevel(), "Drawer");
    EXPECT_STREQ(manager->GetRequestedBackScene(), "C1L1V1");
    // The level changes during the fade, so the test ticks until it is over, with a limit in case
    // it does not end.
    for (int i = 0; i < 200 && manager->IsFading(); ++i) {
        Tick(1);
    }
    LevelAdventure* closeUp = CurrentView();
    ASSERT_NE(closeUp, nullptr);
    EXPECT_STREQ(closeUp->name, "Drawer");
    // The first view takes its intro message along when it is left, though the view itself stays
    // loaded.
    EXPECT_FALSE(hudCanvas->HasElement(view->GetIntroMessage()));
    // Names the target and the view to change: Drawer's first link, written as "Nowhere", now
    // leads back to C1L1V1.
    manager->SetLevelBackScene("C1L1V1", "Drawer");
    EXPECT_STREQ(closeUp->GetHotspot(0)->firstText, "C1L1V1");

    // The HUD's menu button reaches the pause menu of whichever level is current, here the
    // close-up.
    GameHud::OnMenuButton();
    ASSERT_TRUE(closeUp->IsPauseOpen());
    EXPECT_TRUE(hudCanvas->HasElement(closeUp->GetPauseWindow()));
    LevelAdventure::OnResumeGameButton();
    EXPECT_FALSE(closeUp->IsPauseOpen());
    GameHud::OnMenuButton();
    ASSERT_TRUE(closeUp->IsPauseOpen());
    LevelAdventure::OnQuitToMainMenuButton();
    // Quitting unloads the levels, so view and closeUp point to destroyed objects from here on and
    // must not be used.
    EXPECT_EQ(manager->GetLevelCount(), 0);
    EXPECT_EQ(manager->GetCurrentLevel(), nullptr);
    // A resume arriving after the quit finds no current level. There is nothing to compare: the
    // call has to return without touching the destroyed view.
    LevelAdventure::OnResumeGameButton();
}
