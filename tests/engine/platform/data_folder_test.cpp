/*
 * Checks which directory entries platform::HasDataFolder accepts as the data folder and which path
 * it reports. One test builds a fresh root per table row and points a FileSystem at it; the other
 * sets no base directory and relies on the process's working directory.
 */
#include "engine/platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, OnlyAFolderNamedDataInAnyCaseCounts)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& root)> make;
        bool found;
        // Compared on failure too: an empty root still reports "data", while a folder spelled
        // "Data" is reported with its spelling on disk.
        const char* lookedFor;  // under the root
    };
    // The name alone is not enough: a link counts only if it leads to a folder. Opening the FIFO
    // to read would block, as nothing writes to it.
    const Case cases[] = {
        {"folder", [](const std::string& r) { fs::create_directory(r + "/data"); }, true, "data"},
        {"other case", [](const std::string& r) { fs::create_directory(r + "/Data"); }, true, "Data"},
        {"link to a folder",
         [](const std::string& r) {
             fs::create_directory(r + "/real");
             fs::create_directory_symlink(r + "/real", r + "/data");
         },
         true, "data"},
        {"missing", [](const std::string&) {}, false, "data"},
        {"only a folder beside it", [](const std::string& r) { fs::create_directory(r + "/gfx"); }, false, "data"},
        {"a file", [](const std::string& r) { tools::WriteFile(r + "/data", {1}); }, false, "data"},
        {"a FIFO", [](const std::string& r) { ::mkfifo((r + "/data").c_str(), 0600); }, false, "data"},
        {"dangling link", [](const std::string& r) { fs::create_symlink(r + "/gone", r + "/data"); }, false, "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir root;
        c.make(root.Path());
        platform::FileSystem files;
        files.SetBaseDir(root.Path());
        std::string lookedFor;
        EXPECT_EQ(platform::HasDataFolder(files, &lookedFor), c.found);
        EXPECT_EQ(lookedFor, root / c.lookedFor);
    }
}

TEST(DataFolder, ARelativeLookIsReportedAsAnAbsolutePath)
{
    fixtures::TempDir root;
    const fs::path before = fs::current_path();
    fs::current_path(root.Path());
    // Read back rather than taken from root, because the system returns the path with symbolic
    // links resolved.
    const fs::path here = fs::current_path();
    platform::FileSystem files;
    std::string lookedFor;
    const bool found = platform::HasDataFolder(files, &lookedFor);
    // The working directory is shared by the whole process, so it is restored before root goes out
    // of scope.
    fs::current_path(before);
    EXPECT_FALSE(found);
    EXPECT_EQ(lookedFor, (here / "data").string());
}

}  // namespace
