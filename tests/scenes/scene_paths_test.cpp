/*
 * Checks how chapter, scene and picture names are joined into paths below ./data, and that a name
 * which could lead out of its folder gives an empty string instead. Emptiness carries on down the
 * chain: a refused name gives an empty folder, and an empty folder gives no picture path. A
 * picture refused below a real folder is also reported on stderr.
 */
#include "scenes/scene_paths.h"

#include <string>

#include <gtest/gtest.h>

TEST(ScenePaths, FoldersOfChaptersAndScenes)
{
    EXPECT_EQ(ChapterFilePath("Garden"), "./data/Chapters/Garden.chp");
    EXPECT_EQ(ScenePictureFolder("Garden", "C1L1V1"), "./data/gfx/Garden/C1L1V1/");
    // Without a chapter its level is left out of the path and the scene folder lies directly below
    // gfx.
    EXPECT_EQ(ScenePictureFolder(nullptr, "C1L1V1"), "./data/gfx/C1L1V1/");
    EXPECT_EQ(BoxAndKeysPictureFolder("Boxes01"), "./data/gfx/Boxes01/");
    EXPECT_EQ(ScenePicturePath("./data/gfx/Garden/C1L1V1/", "bg.png"),
              "./data/gfx/Garden/C1L1V1/bg.png");
    EXPECT_EQ(ScenePicturePath("./data/gfx/Garden/C1L1V1/", "Hint.png"),
              "./data/gfx/Garden/C1L1V1/Hint.png");
    EXPECT_EQ(OverlayPicturePath("Garden", "C1L1V1"), "./data/gfx/Garden/C1L1V1/Overlay.png");
    // Made without a chapter, a view has no overlay.
    EXPECT_EQ(OverlayPicturePath(nullptr, "C1L1V1"), "");
    // An empty field names no picture.
    EXPECT_EQ(ScenePicturePath("./data/gfx/Garden/C1L1V1/", ""), "");
}

TEST(ScenePaths, NamesThatWouldLeaveTheirFolderAreRefused)
{
    // Both kinds of slash are listed, and "x.." shows that two dots are refused even at the end of
    // a longer name.
    const char* unsafe[] = {"..", "../Profiles", "a/b", "a\\b", "/etc", "x..", "..\\x"};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsSafeDataName(name));
        EXPECT_EQ(ChapterFilePath(name), "");
        EXPECT_EQ(ScenePictureFolder(name, "C1L1V1"), "");
        EXPECT_EQ(ScenePictureFolder("Garden", name), "");
        EXPECT_EQ(ScenePictureFolder(nullptr, name), "");
        EXPECT_EQ(OverlayPicturePath(name, "C1L1V1"), "");
    }
    EXPECT_TRUE(IsSafeDataName("Phone_Puzzle"));
    EXPECT_TRUE(IsSafeDataName("C1L1V1"));
    EXPECT_EQ(ChapterFilePath(nullptr), "");
    EXPECT_EQ(ChapterFilePath(""), "");

    // A scene drawn without one of its pictures says which, and why.
    const char* unsafeFiles[] = {"../../Chapters/Garden.chp", "/etc/passwd", "\\x.png", "a/../../b"};
    for (const char* file : unsafeFiles) {
        SCOPED_TRACE(file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ScenePicturePath("./data/gfx/Garden/C1L1V1/", file), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("Velmora: ./data/gfx/Garden/C1L1V1/") + file +
                      ": is not below its scene's picture folder; it is left out\n");
    }
    ::testing::internal::CaptureStderr();
    // Unlike a chapter or scene name, a picture file may contain a slash, so it can lie in a
    // subfolder.
    EXPECT_EQ(ScenePicturePath("./data/gfx/Garden/C1L1V1/", "Anim/door.png"),
              "./data/gfx/Garden/C1L1V1/Anim/door.png");
    // No folder (its names were refused): no picture either.
    EXPECT_EQ(ScenePicturePath("", "bg.png"), "");
    // Below a real folder this name would be reported; here the captured text must stay empty.
    EXPECT_EQ(ScenePicturePath("", "../bg.png"), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
