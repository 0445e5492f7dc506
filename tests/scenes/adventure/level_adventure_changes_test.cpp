/*
 * Exercises the changes a loaded adventure view goes through during play: links pointed at another
 * view, overlay quads that follow a state, entrances lit, darkened or retired, and item spots with
 * their indicators. Each test fills SceneFile objects by hand, passes them to Add and only then
 * calls Load, after which it drives the view or the manager and reads back hotspots, emitters,
 * animations and layer sprites. Hotspots are addressed by index, in the order the test pushed
 * them, so inserting one in a scene shifts the indices checked further down.
 */
#include "scenes/adventure/level_adventure.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "scenes/chapter_layers.h"
#include "scenes/level_type.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_file.h"
#include "tests/scenes/adventure_chapter_fixture.h"

using adventure_test::Scene;
using adventure_test::Spot;

using LevelAdventureChangesTest = adventure_test::AdventureChapterFixture;

// Six hotspots carry some form of the name and two of them are to change, the active link and the
// inactive one. The lower-case link shows that the match heeds case, the link already ending in b
// that a longer name is no match, and the entrance and the item spot that other kinds are left
// alone.
TEST_F(LevelAdventureChangesTest, RetargetingMovesEveryLinkToTheOldNameAndNothingElse)
{
    SceneFile scene = Scene("C1L1V1");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L6V3", "", 0, 0, 10, 10));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "C1L6V3", "", 0, 0, 10, 10, false));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "c1l6v3", "", 0, 0, 10, 10));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L6V3b", "", 0, 0, 10, 10));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "C1L6V3", "C1L6V3", 0, 0, 10, 10));
    scene.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "C1L6V3", "C1L6V3", 0, 0, 10, 10));
    Add(scene);
    SceneFile other = Scene("C1L2V1");
    other.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L6V3", "", 0, 0, 10, 10));
    Add(other);
    Load();
    manager->RetargetLinks("C1L6V3", "C1L6V3b");
    LevelAdventure* view = Adventure("C1L1V1");
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> expected = {"C1L6V3b", "C1L6V3b", "c1l6v3",
                                               "C1L6V3b", "C1L6V3",  "C1L6V3"};
    ASSERT_EQ(view->GetHotspotCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(view->GetHotspot(static_cast<int32_t>(i))->firstText, expected[i]) << i;
    }
    EXPECT_STREQ(Adventure("C1L2V1")->GetHotspot(0)->firstText, "C1L6V3b");
    // A null on either side must leave the links alone. The second call names a view that hotspot
    // 0 now leads to, so a missing check would show in its text.
    view->RetargetLinks(nullptr, "X");
    view->RetargetLinks("C1L6V3b", nullptr);
    EXPECT_STREQ(view->GetHotspot(0)->firstText, "C1L6V3b");
}

// The states are set one after another on the same manager, so a row also checks that the quads of
// the row before are gone: C1L6V4 goes from two quads in state 2 to none in state 1 and back to
// two in state 3.
TEST_F(LevelAdventureChangesTest, EachOverlayStateShowsItsQuartersOfThePicture)
{
    for (const char* name : {"C1L3V2", "C1L6V4", "C1L1V1", "Plain"}) {
        Add(Scene(name));
    }
    Load();
    struct Quad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    // The quads stand in the order of the layer's slots, since quad i is compared with the sprite
    // in slot i.
    struct Case {
        const char* view;
        int state;
        std::vector<Quad> quads;
    };
    // A quad shows a quarter of the texture, half its width by half its height, on 512 by 384
    // pixels. right0 and right1 cover the same place and differ just in the quarter they show.
    const Quad right0{512, 0, 1024, 384, 0.5f, 0, 1, 0.5f};
    const Quad right1{512, 0, 1024, 384, 0, 0.5f, 0.5f, 1};
    const Quad bottom{512, 384, 1024, 768, 0.5f, 0.5f, 1, 1};
    // high and low overlap almost entirely, with their tops at 52 and 50, so in state 2 of C1L3V2
    // both sprites are live on nearly the same place.
    const Quad high{256, 52, 768, 436, 0, 0, 0.5f, 0.5f};
    const Quad low{256, 50, 768, 434, 0.5f, 0, 1, 0.5f};
    const Case cases[] = {
        {"C1L3V2", 1, {high}},
        {"C1L3V2", 2, {high, low}},
        {"C1L3V2", 3, {{256, 50, 768, 434, 0, 0.5f, 0.5f, 1}}},
        {"C1L3V2", 4, {}},
        {"C1L6V4", 2, {right0, bottom}},
        {"C1L6V4", 1, {}},
        {"C1L6V4", 3, {right1, bottom}},
        {"C1L6V4", 0, {}},
        {"C1L1V1", 1, {}},
        {"C1L1V1", 2, {right0}},
        {"C1L1V1", 3, {right1}},
    };
    for (const Case& c : cases) {
        manager->SetOverlayState(c.state);
        Layer* layer = Overlay(c.view);
        ASSERT_NE(layer, nullptr) << c.view;
        ASSERT_EQ(LiveSprites(layer), static_cast<int32_t>(c.quads.size()))
            << c.view << " " << c.state;
        for (size_t i = 0; i < c.quads.size(); ++i) {
            const Quad& q = c.quads[i];
            const int32_t sprite = layer->GetSlot(static_cast<int32_t>(i))->id;
            const level_manager_test::Rect r = SpriteRect(layer, sprite);
            EXPECT_FLOAT_EQ(r.x0, q.x0) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(r.y0, q.y0) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(r.x1, q.x1) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(r.y1, q.y1) << c.view << " " << c.state << " " << i;
            // Vertex 0 carries u0, v0 and vertex 4 the opposite corner u1, v1, so these two settle
            // the whole texture rectangle.
            const SpriteVertex* v = layer->GetSpriteVertices(sprite);
            EXPECT_FLOAT_EQ(v[0].u, q.u0) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(v[0].v, q.v0) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(v[4].u, q.u1) << c.view << " " << c.state << " " << i;
            EXPECT_FLOAT_EQ(v[4].v, q.v1) << c.view << " " << c.state << " " << i;
        }
    }
    // A view without an overlay has no layer at all, unlike C1L1V1 in state 1, whose layer is
    // there but holds no sprites.
    EXPECT_EQ(Overlay("Plain"), nullptr);
}

// An entrance with an alternate is retired in two steps: the first makes the alternate its target
// and leaves it inactive, the second, under the new name, removes the hotspot. Removal moves the
// later hotspots up, so links stand before, between and after the entrances to show that the
// arrows are pointed at the new places.
TEST_F(LevelAdventureChangesTest, ARetiredEntranceLeadsOnThenGoesAndTheArrowsKeepTheirLinks)
{
    SceneFile scene = Scene("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::Link, 1, "North", "", 0, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Level05", "Level06", 300.7f,
                                  200.2f, 50, 50));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 3, "East", "", 200, 0, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Level05", "Level07", 0, 0, 5, 5));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 5, "West", "", 400, 0, 100, 100));
    Add(scene);
    Load();
    LevelAdventure* view = Adventure("Plain");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetArrowCount(), 3);

    view->RetireEntrance("Level05");
    // After the second retirement index 1 belongs to East, so this pointer is read only up to that
    // point.
    Hotspot* entrance = view->GetHotspot(1);
    EXPECT_STREQ(entrance->firstText, "Level06");
    EXPECT_EQ(entrance->active, 0);
    EXPECT_STREQ(view->GetHotspot(3)->firstText, "Level05");  // only the first match
    EXPECT_EQ(view->GetEntranceEmitter(0), -1);

    view->ActivateEntrance("Level06");
    EXPECT_EQ(entrance->active, 1);
    const Emitter* glowing = EntranceEmitter(view, 0);
    ASSERT_NE(glowing, nullptr);
    // The emitter stands at the entrance's corner with the fractions dropped, and 80 lower: 300.7
    // gives 300, and 200.2 gives 200 + 80 = 280.
    EXPECT_FLOAT_EQ(glowing->GetOriginX(), 300.0f);
    EXPECT_FLOAT_EQ(glowing->GetOriginY(), 280.0f);
    EXPECT_FALSE(glowing->IsStopped());

    view->RetireEntrance("Level06");
    // The emitter is stopped but still there to be asked, although its hotspot is gone.
    EXPECT_TRUE(glowing->IsStopped());
    ASSERT_EQ(view->GetHotspotCount(), 4);
    const std::vector<std::string> order = {"North", "East", "Level05", "West"};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(view->GetHotspot(static_cast<int32_t>(i))->firstText, order[i]) << i;
    }
    // Every arrow still points at a hotspot the view holds, and at its own link.
    ASSERT_EQ(view->GetArrowCount(), 3);
    // The user data is compared by address. East's link went from index 2 to 1 and West's from 4
    // to 3, so an arrow still holding its old place would fail here.
    EXPECT_EQ(view->GetArrow(0)->GetUserData(), view->GetHotspot(0));
    EXPECT_EQ(view->GetArrow(1)->GetUserData(), view->GetHotspot(1));
    EXPECT_EQ(view->GetArrow(2)->GetUserData(), view->GetHotspot(3));
    view->RetireEntrance("Level08");
    view->RetireEntrance(nullptr);
    EXPECT_EQ(view->GetHotspotCount(), 4);
    // The arrows read their hotspots every frame.
    view->OnEnter();
    view->Update(1.0f);
}

TEST_F(LevelAdventureChangesTest, AnEntranceIsSwitchedByItsTargetOrItsAlternate)
{
    SceneFile scene = Scene("Plain");
    // The link shares the name Attic, so a switch that ignored the kind of hotspot would darken it
    // as well.
    scene.hotspots.push_back(Spot(HotspotKind::Link, 0, "Attic", "Attic", 0, 0, 10, 10));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Attic", "Loft", 10, 20, 50, 50,
                                  false));
    scene.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Cellar", "", 500, 20, 50, 50,
                                  false));
    Add(scene);
    Load();
    LevelAdventure* view = Adventure("Plain");
    ASSERT_NE(view, nullptr);
    struct Case {
        bool activate;
        const char* scene;
        int expectAttic;
        int expectCellar;
    };
    // The rows build on each other. Loft lights the first entrance through its alternate and Attic
    // darkens it by its target; once Cellar is lit too, switching Loft off leaves just Cellar on.
    // The last three rows change nothing: an unknown name, a name in the wrong case and null.
    const Case cases[] = {
        {true, "Loft", 1, 0},   {false, "Attic", 0, 0}, {true, "Attic", 1, 0},
        {true, "Cellar", 1, 1}, {false, "Loft", 0, 1},  {false, "Nowhere", 0, 1},
        {true, "attic", 0, 1},  {false, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        if (c.activate) {
            view->ActivateEntrance(c.scene);
        } else {
            view->DeactivateEntrance(c.scene);
        }
        const std::string what = std::string(c.activate ? "on " : "off ") +
                                 (c.scene ? c.scene : "null");
        EXPECT_EQ(view->GetHotspot(0)->active, 1) << what;
        EXPECT_EQ(view->GetHotspot(1)->active, c.expectAttic) << what;
        EXPECT_EQ(view->GetHotspot(2)->active, c.expectCellar) << what;
    }
    // Switching an entrance off stops the pair it lit.
    view->ActivateEntrance("Cellar");
    // Emitters are looked up by entrance, not by hotspot: the link is not counted, so Cellar,
    // hotspot 2, is entrance 1.
    const Emitter* star = EntranceEmitter(view, 1);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->GetOriginX(), 500.0f);
    view->DeactivateEntrance("Cellar");
    EXPECT_TRUE(star->IsStopped());
    EXPECT_EQ(view->GetEntranceEmitter(1), -1);
}

TEST_F(LevelAdventureChangesTest, ItemSpotsLightUpAndDarkeningOneHidesEveryIndicatorForGood)
{
    SceneFile scene = Scene("Plain");
    scene.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Box", "Tape", 100, 100, 50, 50,
                                  false));
    scene.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Lid", "Tape", 300, 300, 51, 40,
                                  false));
    scene.hotspots.push_back(Spot(HotspotKind::Link, 10, "Drawer", "", 600, 300, 100, 100));
    scene.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Door", "Key", 700, 0, 10, 10));
    Add(scene);
    Load();
    LevelAdventure* view = Adventure("Plain");
    ASSERT_NE(view, nullptr);
    // Loading has given the four hotspots one indicator each, dark spots included. Lighting the
    // two tape spots adds one apiece, which makes 6, and the lower-case call adds none.
    ASSERT_EQ(view->GetAnimationCount(), 4);

    view->ActivateItemSpots("Tape");
    view->ActivateItemSpots("tape");
    EXPECT_EQ(view->GetHotspot(0)->active, 1);
    EXPECT_EQ(view->GetHotspot(1)->active, 1);
    ASSERT_EQ(view->GetAnimationCount(), 6);
    view->OnEnter();
    for (int i = 0; i < 120; ++i) {
        view->Update(1.0f);
    }
    // A new indicator stands where the scene file would have put it.
    const SpriteAnimation* lid = view->GetAnimation(5);
    EXPECT_STREQ(lid->GetLayer()->GetKey(), "LEVELMANAGER_IndicatorParticlesLayer");
    // Half the spot's size is taken in whole pixels: a width of 51 gives 300 + 25 - 57 = 268, and
    // a height of 40 gives 300 + 20 - 64 = 256.
    EXPECT_FLOAT_EQ(AnimationX(lid), 268.0f);
    EXPECT_FLOAT_EQ(SpriteRect(lid->GetLayer(), lid->GetSprite()).y0, 256.0f);

    view->DeactivateItemSpots("Tape");
    EXPECT_EQ(view->GetHotspot(0)->active, 0);
    EXPECT_EQ(view->GetHotspot(1)->active, 0);
    EXPECT_EQ(view->GetHotspot(3)->active, 1);
    // Entering again and running 120 updates gives an indicator that was merely hidden for this
    // visit the chance to come back.
    view->OnLeave();
    view->OnEnter();
    for (int i = 0; i < 120; ++i) {
        view->Update(1.0f);
    }
    // The loop takes in the indicators of the drawer and of the door, whose spot is still active.
    for (int32_t i = 0; i < view->GetAnimationCount(); ++i) {
        EXPECT_LT(AnimationX(view->GetAnimation(i)), -900.0f) << i;
    }
}

// The indicators of every view share one layer: a spot lit in a view that is not shown must
// not sparkle over the one that is, and sparkles at its place, beside the one the scene file
// gave it, once its view is entered.
TEST_F(LevelAdventureChangesTest, ASpotLitInAViewNotShownSparklesOnlyOnceItIsEntered)
{
    Add(Scene("Here"));
    SceneFile there = Scene("There");
    there.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Box", "Tape", 100, 100, 50, 50,
                                  false));
    there.hotspots.push_back(Spot(HotspotKind::ItemSpot, 0, "Lid", "Key", 300, 300, 51, 40,
                                  false));
    Add(there);
    Load();
    LevelAdventure* view = Adventure("There");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(manager->GetCurrentLevel(), Adventure("Here"));
    Layer* indicators = ManagerLayer(ChapterLayers::kIndicatorParticlesLayer);
    ASSERT_NE(indicators, nullptr);
    // Every sprite of the shared layer that the renderer would put on the screen.
    auto onScreen = [&] {
        std::vector<std::pair<float, float>> corners;
        for (int32_t i = 0; i < indicators->GetUsedSlots(); ++i) {
            const SpriteSlot* slot = indicators->GetSlot(i);
            // A free slot is either null or has a negative id.
            if (slot && slot->id >= 0) {
                const auto r = SpriteRect(indicators, slot->id);
                if (r.x1 > 0 && r.x0 < 1024 && r.y1 > 0 && r.y0 < 768) {
                    corners.emplace_back(r.x0, r.y0);
                }
            }
        }
        // Sorted, so that the comparison does not depend on which slot a sprite was given.
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    ASSERT_TRUE(onScreen().empty());

    view->ActivateItemSpots("Tape");
    EXPECT_EQ(view->GetHotspot(0)->active, 1);
    for (int i = 0; i < 120; ++i) {
        // The update goes through the manager, so the view that is not shown gets no more than it
        // would in play.
        manager->Update(1.0f);
    }
    EXPECT_TRUE(onScreen().empty());

    manager->GoToLevel("There", "Here", TransitionMode::Immediate);
    for (int i = 0; i < 120; ++i) {
        manager->Update(1.0f);
    }
    using Corners = std::vector<std::pair<float, float>>;
    // The box gives 100 + 25 - 57 = 68 and 100 + 25 - 64 = 61, twice: once for the indicator made
    // at load and once for the one that lighting added. The lid shows its loaded indicator
    // although its spot is still dark.
    EXPECT_EQ(onScreen(), (Corners{{68.0f, 61.0f}, {68.0f, 61.0f}, {268.0f, 256.0f}}));

    // Lit while its view is shown, a spot sparkles at once.
    view->ActivateItemSpots("Key");
    // No update runs between lighting and looking, so the call itself has to put the lid's second
    // indicator in place.
    EXPECT_EQ(onScreen(),
              (Corners{{68.0f, 61.0f}, {68.0f, 61.0f}, {268.0f, 256.0f}, {268.0f, 256.0f}}));
    manager->GoToLevel("Here", "There", TransitionMode::Immediate);
    EXPECT_TRUE(onScreen().empty());
}
