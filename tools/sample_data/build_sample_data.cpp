#include "tools/sample_data/build_sample_data.h"

#include <array>
#include <cstdio>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "tools/sample_data/sample_groups.h"

namespace {

struct Group {
    const char* name = "";
    bool (*build)(sample_data::SampleWriter&) = nullptr;
};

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
};

}  // namespace

bool BuildSampleData(const std::string& outFolder)
{
    sample_data::SampleWriter out(outFolder);
    bool ok = true;
    // Every group runs even after a failure, so one run reports all that is wrong.
    for (const Group& group : kGroups) {
        if (!group.build(out)) {
            std::fprintf(stderr, "velmora_sample_data: the %s are incomplete\n", group.name);
            ok = false;
        }
    }
    // Cairo and fontconfig keep their font caches for the life of the process; drop them so that leak
    // checks of the builder and of its tests see only real leaks.
    cairo_debug_reset_static_data();
    FcFini();
    return ok;
}
