/*
 * Joins names into paths under the data folder after checking them for separators and "..". A
 * refused name gives an empty string, and ScenePicturePath answers an empty folder with an empty
 * path, so a refusal carries through to the picture. Whether a file exists is not looked at here.
 */
#include "scenes/scene_paths.h"

#include "engine/data_report.h"

namespace {

// The file system reads '\' as '/', so both separate folders.
bool ClimbsOut(std::string_view name)
{
    // Two dots in a row are enough anywhere, so "a..b" is refused as well.
    return name.find("..") != std::string_view::npos;
}

bool HasSeparator(std::string_view name)
{
    return name.find_first_of("/\\") != std::string_view::npos;
}

std::string_view View(const char* s)
{
    // A string_view must not be built from a null pointer, so null becomes an empty view.
    return s ? std::string_view(s) : std::string_view();
}

}  // namespace

bool IsSafeDataName(std::string_view name)
{
    return !HasSeparator(name) && !ClimbsOut(name);
}

bool IsDataFilePath(std::string_view path)
{
    constexpr std::string_view kDataFolder = "./data/";
    // For a path shorter than the prefix, substr returns what there is and the comparison fails.
    return path.substr(0, kDataFolder.size()) == kDataFolder && !ClimbsOut(path);
}

std::string ChapterFilePath(const char* chapterName)
{
    const std::string_view name = View(chapterName);
    if (name.empty() || !IsSafeDataName(name)) {
        return {};
    }
    return "./data/Chapters/" + std::string(name) + ".chp";
}

std::string ScenePictureFolder(const char* chapterNameOrNull, const char* levelName)
{
    const std::string_view level = View(levelName);
    if (!IsSafeDataName(level)) {
        return {};
    }
    if (!chapterNameOrNull) {
        return "./data/gfx/" + std::string(level) + "/";
    }
    const std::string_view chapter = View(chapterNameOrNull);
    if (!IsSafeDataName(chapter)) {
        return {};
    }
    return "./data/gfx/" + std::string(chapter) + "/" + std::string(level) + "/";
}

std::string BoxAndKeysPictureFolder(const char* levelName)
{
    return ScenePictureFolder(nullptr, levelName);
}

std::string ScenePicturePath(const std::string& folder, const char* fileName)
{
    const std::string_view file = View(fileName);
    // An empty field is an ordinary case and returns without a report. This also keeps front()
    // below from being called on an empty view.
    if (folder.empty() || file.empty()) {
        return {};
    }
    // Sub-folders below the scene's own are allowed; an absolute name or ".." is not. The scene
    // is then drawn without that picture, which would otherwise vanish without a word.
    if (ClimbsOut(file) || file.front() == '/' || file.front() == '\\') {
        ReportBadData(folder + std::string(file),
                      "is not below its scene's picture folder; it is left out");
        return {};
    }
    return folder + std::string(file);
}

std::string OverlayPicturePath(const char* chapterNameOrNull, const char* levelName)
{
    // Decided here because ScenePictureFolder takes a null chapter as a request for the folder
    // without one.
    if (!chapterNameOrNull) {
        return {};
    }
    return ScenePicturePath(ScenePictureFolder(chapterNameOrNull, levelName), "Overlay.png");
}
