#include "tools/sample_data/story_table.h"

#include <utility>

namespace sample_data {

namespace {

// Where today's views keep their two links.
constexpr ScreenRect kAhead{432.0f, 300.0f, 160.0f, 160.0f};
constexpr ScreenRect kBehind{60.0f, 300.0f, 160.0f, 160.0f};

constexpr int32_t kForward = 1;
constexpr int32_t kTurnBack = 7;

HotspotRow Link(const char* target, int32_t direction, ScreenRect rect)
{
    HotspotRow link;
    link.kind = HotspotKind::Link;
    link.direction = direction;
    link.rect = rect;
    link.first = target;
    return link;
}

SceneRow View(const char* name, const char* backScene, std::vector<HotspotRow> hotspots)
{
    SceneRow view;
    view.type = LevelType::Adventure;
    view.name = name;
    view.backScene = backScene;
    view.hotspots = std::move(hotspots);
    return view;
}

// The first of two views: on to the second.
SceneRow FirstView(const char* name, const char* next)
{
    return View(name, "", {Link(next, kForward, kAhead)});
}

// The last view of a chapter: straight on to its end, and back where there is a view before.
SceneRow LastView(const char* name, const char* backScene = "")
{
    if (backScene[0] == '\0') {
        return View(name, "", {Link(kChapterEnd, kForward, kAhead)});
    }
    return View(name, backScene,
                {Link(kChapterEnd, kForward, kAhead), Link(backScene, kTurnBack, kBehind)});
}

StoryChapter Garden()
{
    SceneRow first = FirstView("C1L1V1", "C1L3V1");
    first.pictures.overlay = true;
    return {"Garden", "Intro.avi", {first, LastView("C1L3V1", "C1L1V1")}};
}

StoryChapter LodgeUpper() { return {"LodgeUpper", "DUMMY", {LastView("LodgeUpperView1")}}; }

StoryChapter LodgeGround() { return {"LodgeGround", "DUMMY", {LastView("LodgeGroundView1")}}; }

StoryChapter Church() { return {"Church", "DUMMY", {LastView("ChurchView1")}}; }

StoryChapter Cellar() { return {"Cellar", "DUMMY", {LastView("CellarView1")}}; }

StoryChapter Huts() { return {"Huts", "DUMMY", {LastView("HutsView1")}}; }

StoryChapter ControlRoom() { return {"ControlRoom", "DUMMY", {LastView("ControlRoomView1")}}; }

StoryChapter AnnaTeddys()
{
    return {"AnnaTeddys",
            "DUMMY",
            {FirstView("AnnaTeddysView1", "AnnaTeddysView2"),
             LastView("AnnaTeddysView2", "AnnaTeddysView1")}};
}

}  // namespace

const std::array<StoryChapter, 8> kSampleChapters{
    Garden(), LodgeUpper(), LodgeGround(), Church(), Cellar(), Huts(), ControlRoom(), AnnaTeddys(),
};

}  // namespace sample_data
