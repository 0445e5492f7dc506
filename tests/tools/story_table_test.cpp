#include "tools/sample_data/story_table.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/puzzle_scene.h"
#include "scenes/inventory/item_file.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/scene_paths.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/scene_art.h"

// Every level a declared scene leads to is a scene of its own chapter, or for a link the
// chapter's end: a scene of another chapter would never be built, and the player would be
// stuck in front of the hotspot. Scene names are file and folder names, one per scene.
TEST(StoryTable, EveryTargetIsASceneOfTheSameChapter)
{
    using sample_data::HotspotRow;
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        SCOPED_TRACE(chapter.name);
        ASSERT_FALSE(chapter.scenes.empty());
        std::set<std::string> names;
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            EXPECT_TRUE(IsSafeDataName(scene.name)) << scene.name;
            EXPECT_TRUE(names.insert(scene.name).second) << scene.name << " twice";
        }
        auto isScene = [&names](const char* name) { return names.count(name) == 1; };
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            SCOPED_TRACE(scene.name);
            EXPECT_TRUE(scene.backScene[0] == '\0' || isScene(scene.backScene)) << scene.backScene;
            for (const HotspotRow& h : scene.hotspots) {
                switch (h.kind) {
                case HotspotKind::Link:
                    EXPECT_TRUE(isScene(h.first) ||
                                std::string(h.first) == sample_data::kChapterEnd)
                        << h.first;
                    break;
                case HotspotKind::SceneEntrance:
                    EXPECT_TRUE(isScene(h.first)) << h.first;
                    EXPECT_TRUE(h.second[0] == '\0' || isScene(h.second)) << h.second;
                    break;
                case HotspotKind::ItemSpot:
                    EXPECT_TRUE(h.third[0] == '\0' || isScene(h.third)) << h.third;
                    break;
                case HotspotKind::InfoSpot:
                    break;
                }
            }
        }
    }
}

// A chapter file holds a bounded number of scene paths and drops the rest, so a chapter that
// grows past it would lose its last scenes without a word.
TEST(StoryTable, EveryChapterFitsInItsChapterFile)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        EXPECT_LE(chapter.scenes.size(), ChapterFile::kMaxPaths) << chapter.name;
    }
}

// The Garden is the chapter a new player learns the views on: between its views every kind of
// hotspot and every direction code a link can have is there to be tried, the views the game
// knows by name are present with what the game loads for them, and an item lies somewhere.
TEST(StoryTable, TheGardenShowsEveryHotspotKindAndDirection)
{
    const sample_data::StoryChapter& garden = sample_data::kSampleChapters[0];
    ASSERT_STREQ(garden.name, "Garden");
    EXPECT_GE(garden.scenes.size(), 5u);
    ASSERT_FALSE(garden.scenes.empty());
    EXPECT_STREQ(garden.scenes[0].name, "C1L1V1");
    std::set<int> kinds;
    std::set<LinkDirection> directions;
    std::set<std::string> overlays;
    std::set<std::string> movieViews;
    size_t placements = 0;
    for (const sample_data::SceneRow& scene : garden.scenes) {
        for (const sample_data::HotspotRow& h : scene.hotspots) {
            kinds.insert(static_cast<int>(h.kind));
            if (h.kind == HotspotKind::Link) {
                directions.insert(h.direction);
            }
        }
        if (scene.pictures.overlay) {
            overlays.insert(scene.name);
        }
        if (scene.initialMovie[0] != '\0') {
            movieViews.insert(scene.name);
        }
        placements += scene.placements.size();
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(
        directions,
        (std::set<LinkDirection>{
            LinkDirection::Plain, LinkDirection::Forward, LinkDirection::TurnRight,
            LinkDirection::Right, LinkDirection::BackRight, LinkDirection::Around,
            LinkDirection::BackLeft, LinkDirection::TurnBack, LinkDirection::UpLeft,
            LinkDirection::CloseUp, LinkDirection::ForwardLeft, LinkDirection::ForwardRight}));
    // The views the game loads an overlay for, of those in the chapter.
    EXPECT_EQ(overlays, (std::set<std::string>{"C1L1V1", "C1L2V1", "C1L3V2", "C1L6V4"}));
    // The views whose movies hand over Anna's letter and the hook.
    EXPECT_EQ(movieViews, (std::set<std::string>{"C1L3V2", "C3L9V2"}));
    EXPECT_GE(placements, 1u);
}

namespace {

// The item files of the built tree.
std::vector<ItemFile> SampleItems()
{
    std::vector<ItemFile> items;
    for (const auto& entry :
         std::filesystem::directory_iterator(fixtures::SampleFile("data/inventory"))) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        items.emplace_back();
        ParseItemFile(text, &items.back());
    }
    return items;
}

// Every level name of the sample story and every item id that is not also the item's name
// ("BoilerChart", not "Hammer").
std::set<std::string> StoryCodes()
{
    std::set<std::string> codes;
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            codes.insert(scene.name);
        }
    }
    for (const ItemFile& item : SampleItems()) {
        if (std::strcmp(item.itemId, item.displayName) != 0) {
            codes.insert(item.itemId);
        }
    }
    return codes;
}

// The code the text names as a whole word, or "".
std::string NamedCode(const std::string& text, const std::set<std::string>& codes)
{
    const auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    for (const std::string& code : codes) {
        for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
            const size_t end = at + code.size();
            if ((at == 0 || !isWordChar(text[at - 1])) &&
                (end == text.size() || !isWordChar(text[end]))) {
                return code;
            }
        }
    }
    return "";
}

}  // namespace

// What a player reads names places, not codes: every scene has a title, and neither a title
// nor any label painted over a hotspot names a level or an internal item id.
TEST(StoryTable, TitlesAndLabelsNameNoCode)
{
    const std::set<std::string> codes = StoryCodes();
    ASSERT_GT(codes.count("C1L1V1"), 0u);
    ASSERT_GT(codes.count("BoilerChart"), 0u);
    ASSERT_EQ(codes.count("Hammer"), 0u);
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            SCOPED_TRACE(scene.name);
            EXPECT_STRNE(scene.title, "");
            EXPECT_EQ(NamedCode(scene.title, codes), "") << scene.title;
            for (const sample_data::HotspotRow& h : scene.hotspots) {
                const std::string label = sample_data::HotspotLabel(chapter, h);
                EXPECT_NE(label, "") << h.first;
                EXPECT_EQ(NamedCode(label, codes), "") << label;
            }
        }
    }
}

// A link keeps saying where it leads whatever the world does to it. The game turns links from
// one state of a place to the next (a solved puzzle, an item used on a spot), and points a
// document's way back at whichever view it was opened from: the states share their title, and
// a document's way back names no place.
TEST(StoryTable, ALinkSaysTheSameOfEveryStateItLeadsTo)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        SCOPED_TRACE(chapter.name);
        const auto expectSameTitle = [&](const std::string& from, const std::string& to) {
            const sample_data::SceneRow* a = sample_data::FindScene(chapter, from.c_str());
            const sample_data::SceneRow* b = sample_data::FindScene(chapter, to.c_str());
            if (a && b) {
                EXPECT_STREQ(a->title, b->title) << from << " becomes " << to;
            }
        };
        for (const PuzzleScene& puzzle : kPuzzleScenes) {
            for (const PuzzleNameChange& change : puzzle.changes) {
                if (change.oldName) {
                    expectSameTitle(change.oldName, change.newName);
                }
            }
        }
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            for (const sample_data::HotspotRow& h : scene.hotspots) {
                if (h.kind == HotspotKind::ItemSpot && h.third[0] != '\0') {
                    expectSameTitle(scene.name, h.third);
                }
            }
        }
    }
    int documents = 0;
    for (const ItemFile& item : SampleItems()) {
        if (item.closeUpScene[0] == '\0') {
            continue;
        }
        for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
            const sample_data::SceneRow* closeUp =
                sample_data::FindScene(chapter, item.closeUpScene);
            if (!closeUp) {
                continue;
            }
            ++documents;
            for (const sample_data::HotspotRow& h : closeUp->hotspots) {
                if (h.kind == HotspotKind::Link) {
                    EXPECT_EQ(sample_data::HotspotLabel(chapter, h), "back") << closeUp->name;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(documents, 5);
}
