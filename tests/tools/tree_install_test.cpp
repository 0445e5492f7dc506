#include "tools/sample_data/tree_install.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

void WriteTree(const std::string& root, const Files& files)
{
    for (const auto& [rel, text] : files) {
        const fs::path path = fs::path(root) / rel;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
}

Files ReadTree(const std::string& root)
{
    Files files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_directory()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

ino_t Inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

const Files kTree = {{"gfx/MainMenu/UI.png", "buttons"},
                     {"gfx/MainMenu/Font.png", "letters"},
                     {"Chapters/Cellar.chp", "chapter"}};

Files With(Files files, const std::string& rel, const std::optional<std::string>& text)
{
    if (text) {
        files[rel] = *text;
    } else {
        files.erase(rel);
    }
    return files;
}

struct InstallCase {
    const char* name;
    std::optional<Files> before;  // none: no tree there yet
    Files fresh;
    // The tree there is the very one of before, not a copy: a reader never saw it change.
    bool untouched;
};

TEST(InstallTree, LeavesAnUnchangedTreeAloneAndPutsAnyOtherInPlaceWhole)
{
    const InstallCase cases[] = {
        {"the same files with the same bytes", kTree, kTree, true},
        {"a file with other bytes", kTree, With(kTree, "gfx/MainMenu/UI.png", "new buttons"),
         false},
        {"a file more", kTree, With(kTree, "gfx/MainMenu/Boat.png", "boat"), false},
        {"a file fewer", kTree, With(kTree, "Chapters/Cellar.chp", std::nullopt), false},
        {"an empty file where there was text", kTree, With(kTree, "Chapters/Cellar.chp", ""),
         false},
        {"no tree there yet", std::nullopt, kTree, false},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir dir;
        const std::string target = dir / "sample/data";
        const std::string fresh = dir / "sample.new/data";
        if (c.before) {
            WriteTree(target, *c.before);
        }
        WriteTree(fresh, c.fresh);
        const ino_t folderBefore = Inode(target);
        const ino_t fileBefore = Inode(target + "/gfx/MainMenu/UI.png");

        ASSERT_TRUE(InstallTree(fresh, target));
        EXPECT_EQ(ReadTree(target), c.fresh);
        EXPECT_FALSE(fs::exists(fresh));
        // Nothing of the old tree is left beside the new one.
        EXPECT_EQ(ReadTree(dir.Path()).size(), c.fresh.size());
        if (c.untouched) {
            EXPECT_EQ(Inode(target), folderBefore);
            EXPECT_EQ(Inode(target + "/gfx/MainMenu/UI.png"), fileBefore);
        } else if (c.before) {
            EXPECT_NE(Inode(target), folderBefore);
        }
    }
}

TEST(InstallTree, WithoutAFreshTreeKeepsTheOldOne)
{
    fixtures::TempDir dir;
    const std::string target = dir / "sample/data";
    WriteTree(target, kTree);
    std::ofstream(dir / "a-file") << "not a folder";

    for (const std::string& fresh : {dir / "missing", dir / "a-file"}) {
        SCOPED_TRACE(fresh);
        EXPECT_FALSE(InstallTree(fresh, target));
        EXPECT_EQ(ReadTree(target), kTree);
    }
}

}  // namespace
