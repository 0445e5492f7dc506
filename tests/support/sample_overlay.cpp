/*
 * Builds a temporary folder of symbolic links to the sample's top entries, then turns links into
 * real folders only along the path of a file being put. Put calls Own for the parent folders
 * first, so that the file lands in the overlay and not, through a link, in the sample.
 */
#include "tests/support/sample_overlay.h"

#include <filesystem>

#include "tests/support/sample_tree.h"
#include "tools/common/picture_writer.h"

namespace fixtures {

namespace {

namespace fs = std::filesystem;

// Links each entry of the sample's folder from into the folder to.
bool LinkEntries(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        return true;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
        if (ec) {
            return false;
        }
    }
    return !ec;
}

}  // namespace

SampleOverlay::SampleOverlay()
{
    LinkEntries(SampleTree(), dir.Path());
}

bool SampleOverlay::Own(const std::string& rel)
{
    fs::path here = dir.Path();
    fs::path sample = SampleTree();
    for (const fs::path& part : fs::path(rel)) {
        here /= part;
        sample /= part;
        std::error_code ec;
        // The link test must come first, since is_directory follows links and would take a linked
        // sample folder for an own one. Removing a link leaves its target alone.
        if (fs::is_symlink(here, ec)) {
            fs::remove(here, ec);
        }
        if (fs::is_directory(here, ec)) {
            continue;
        }
        // For a folder the sample lacks, LinkEntries succeeds without linking anything and the new
        // folder stays empty.
        if (!fs::create_directory(here, ec) || !LinkEntries(sample, here)) {
            return false;
        }
    }
    return true;
}

bool SampleOverlay::Put(const std::string& rel, const std::vector<uint8_t>& bytes, bool scrambled)
{
    const fs::path file(rel);
    if (!Own(file.parent_path().string())) {
        return false;
    }
    std::error_code ec;
    // This name may still be a link to the sample's file, and writing through it would change the
    // sample.
    fs::remove(fs::path(dir.Path()) / file, ec);
    return tools::WriteAsset(dir / rel, bytes, scrambled);
}

bool SampleOverlay::PutText(const std::string& rel, const std::string& text)
{
    return Put(rel, std::vector<uint8_t>(text.begin(), text.end()), false);
}

}  // namespace fixtures
