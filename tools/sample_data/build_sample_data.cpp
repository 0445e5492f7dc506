/*
 * Runs a table of group builders to write the sample data tree, either whole or one group at a
 * time. Both entry points make a SampleWriter for the output folder, hand it to the builder
 * functions and return whether they succeeded. The table's order sets the order of writing and of
 * the names handed out, and those names are the keys by which a single group is asked for. Font
 * caches are dropped when the drawing of a call is over, not between its groups.
 */
#include "tools/sample_data/build_sample_data.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "tools/sample_data/sample_groups.h"

namespace {

struct Group {
    const char* name = "";
    bool (*build)(sample_data::SampleWriter&) = nullptr;
};

// A name here does double duty: BuildSampleGroup matches it exactly, case included, and
// BuildSampleData puts it in its failure message, as in "the movies are incomplete". Renaming an
// entry therefore changes what callers must pass.
constexpr std::array kGroups{
    Group{"common pictures", sample_data::BuildCommonPictures},
    Group{"sample pictures", sample_data::BuildSamplePictures},
    Group{"sample sounds", sample_data::BuildSampleSounds},
    Group{"movies", sample_data::BuildMovies},
    Group{"particle pictures", sample_data::BuildParticlePictures},
    Group{"HUD and bar pictures", sample_data::BuildHudAndBarPictures},
    Group{"font sheets", sample_data::BuildFontSheets},
    Group{"cursor pictures", sample_data::BuildCursorPictures},
    Group{"interface sounds", sample_data::BuildInterfaceSounds},
    Group{"program flow assets", sample_data::BuildProgramFlowAssets},
    Group{"UI pictures", sample_data::BuildUIPictures},
    Group{"main menu pictures", sample_data::BuildMainMenuPictures},
    Group{"chapters", sample_data::BuildChapters},
    Group{"inventory items", sample_data::BuildItems},
    Group{"slideshow", sample_data::BuildSlideshow},
    Group{"adventure assets", sample_data::BuildAdventureAssets},
    Group{"level manager assets", sample_data::BuildLevelManagerAssets},
    Group{"captain safe pictures", sample_data::BuildCaptainSafePictures},
    Group{"box game assets", sample_data::BuildBoxGameAssets},
    Group{"cryptogram pictures", sample_data::BuildCryptogramPictures},
    Group{"scepter pictures", sample_data::BuildBlockSliderPictures},
    Group{"telephone puzzle pictures", sample_data::BuildPhonePuzzlePictures},
    Group{"chapel wall puzzle pictures", sample_data::BuildChurchPuzzlePictures},
    Group{"engine door puzzle pictures", sample_data::BuildFlashingLightsPictures},
    Group{"Knobs pictures", sample_data::BuildKnobsPictures},
    Group{"Telescope pictures", sample_data::BuildTelescopePictures},
    Group{"lounge door pictures", sample_data::BuildLowerLoungeDoorPictures},
    Group{"anna box pictures", sample_data::BuildAnnaBoxPictures},
    Group{"ring lock pictures", sample_data::BuildRingPuzzlePictures},
    Group{"upper lodge movies", sample_data::BuildLodgeUpperMovies},
};

// Cairo and fontconfig keep their font caches for the life of the process; drop them so that
// leak checks of the builder and of its tests see only real leaks.
void DropFontCaches()
{
    // Cairo goes first, because its cached fonts hold fontconfig patterns, which must be released
    // before FcFini.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

std::vector<std::string> SampleGroupNames()
{
    std::vector<std::string> names;
    for (const Group& group : kGroups) {
        names.emplace_back(group.name);
    }
    return names;
}

bool BuildSampleGroup(const std::string& name, const std::string& outFolder,
                      std::vector<std::string>* written)
{
    for (const Group& group : kGroups) {
        if (name == group.name) {
            sample_data::SampleWriter out(outFolder);
            const bool ok = group.build(out);
            DropFontCaches();
            // The list is handed over even when the group failed, so a caller can see what was
            // written before or despite the failure; null means the caller does not want it.
            if (written) {
                *written = out.Written();
            }
            return ok;
        }
    }
    // An unknown name leaves *written untouched and prints nothing.
    return false;
}

bool BuildSampleData(const std::string& outFolder)
{
    // Without the output folder no group could write a file: say so once instead of for each.
    std::error_code error;
    // The return value is no test of success, as it is also false when the folder already exists;
    // the directory check below decides.
    std::filesystem::create_directories(outFolder, error);
    if (!std::filesystem::is_directory(outFolder, error)) {
        std::fprintf(stderr, "velmora_sample_data: cannot write into %s\n", outFolder.c_str());
        return false;
    }
    sample_data::SampleWriter out(outFolder);
    bool ok = true;
    // Every group runs even after a failure, so one run reports all that is wrong.
    for (const Group& group : kGroups) {
        if (!group.build(out)) {
            std::fprintf(stderr, "velmora_sample_data: the %s are incomplete\n", group.name);
            ok = false;
        }
    }
    DropFontCaches();
    return ok;
}
