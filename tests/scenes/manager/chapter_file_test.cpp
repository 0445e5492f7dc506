#include "scenes/manager/chapter_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/strings.h"
#include "tests/scenes/data_folder_fixture.h"

TEST(ChapterFile, ReadsTheHeaderTokensThenOnePathPerToken)
{
    struct Case {
        const char* text;
        size_t paths;
    };
    const Case cases[] = {
        {"Garden DUMMY C1L1V1\n./data/levels/a.lvl\n./data/levels/b.lvl\n", 2},
        {"Garden DUMMY C1L1V1\n./data/levels/a.lvl\n./data/levels/b.lvl", 2},
        {"Garden\r\nDUMMY\r\nC1L1V1\r\n./data/levels/a.lvl\r\n\r\n  \t./data/levels/b.lvl \r\n\n", 2},
        {"Garden DUMMY C1L1V1", 0},
        {"Garden DUMMY C1L1V1\n\n   \n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChapterFile chapter;
        ParseChapterFile(c.text, &chapter);
        EXPECT_STREQ(chapter.chapterName, "Garden");
        EXPECT_STREQ(chapter.introMovie, "DUMMY");
        EXPECT_STREQ(chapter.firstLevel, "C1L1V1");
        ASSERT_EQ(chapter.paths.size(), c.paths);
        if (c.paths == 2) {
            EXPECT_EQ(chapter.paths[0], "./data/levels/a.lvl");
            EXPECT_EQ(chapter.paths[1], "./data/levels/b.lvl");
        }
    }
}

TEST(ChapterFile, MissingTokensStayEmpty)
{
    ChapterFile chapter;
    ParseChapterFile("Church Church.avi", &chapter);
    EXPECT_STREQ(chapter.chapterName, "Church");
    EXPECT_STREQ(chapter.introMovie, "Church.avi");
    EXPECT_STREQ(chapter.firstLevel, "");
    EXPECT_TRUE(chapter.paths.empty());
    ParseChapterFile("", &chapter);
    EXPECT_STREQ(chapter.chapterName, "");
}

TEST(ChapterFile, LongTokensAreCutAndPathsStopAtAHundred)
{
    const std::string longName(300, 'n');
    const std::string longPath(1500, 'p');
    std::string text = longName + " DUMMY First " + longPath + " ./second.lvl";
    for (int i = 0; i < 120; ++i) {
        text += " ./data/levels/L" + std::to_string(i) + ".lvl";
    }
    ChapterFile chapter;
    ParseChapterFile(text, &chapter);
    // The cut-off rest of a token is not read as the next token.
    EXPECT_EQ(std::string(chapter.chapterName), longName.substr(0, 255));
    EXPECT_STREQ(chapter.introMovie, "DUMMY");
    EXPECT_STREQ(chapter.firstLevel, "First");
    ASSERT_EQ(chapter.paths.size(), ChapterFile::kMaxPaths);
    EXPECT_EQ(chapter.paths[0], longPath.substr(0, 1023));
    EXPECT_EQ(chapter.paths[1], "./second.lvl");
    EXPECT_EQ(chapter.paths[99], "./data/levels/L97.lvl");
}

TEST(ChapterFile, WrittenChaptersReadBack)
{
    ChapterFile chapter;
    CopyString(chapter.chapterName, "Cellar");
    CopyString(chapter.introMovie, "DUMMY");
    CopyString(chapter.firstLevel, "C4L1V1");
    chapter.paths = {"./data/levels/Cellar/C4L1V1.lvl", "./data/levels/Cellar/Knobs.lvl"};
    ChapterFile read;
    ParseChapterFile(EncodeChapterFile(chapter), &read);
    EXPECT_STREQ(read.chapterName, "Cellar");
    EXPECT_STREQ(read.firstLevel, "C4L1V1");
    EXPECT_EQ(read.paths, chapter.paths);
}

class ChapterFileOnDisk : public DataFolderFixture {};

TEST_F(ChapterFileOnDisk, AFileThatCannotBeReadLeavesTheChapterAsItWas)
{
    ChapterFile chapter;
    CopyString(chapter.chapterName, "kept");
    EXPECT_FALSE(ReadChapterFile("./data/Chapters/Missing.chp", &chapter));
    EXPECT_STREQ(chapter.chapterName, "kept");

    WriteText("./data/Chapters/Huts.chp", "Huts DUMMY C5L1V1\n./data/levels/Huts/C5L1V1.lvl\n");
    ASSERT_TRUE(ReadChapterFile("./data/Chapters/Huts.chp", &chapter));
    EXPECT_STREQ(chapter.chapterName, "Huts");
    EXPECT_EQ(chapter.paths.size(), 1u);
}

// A chapter file is played only whole: its own name, a first level and a level path below
// ./data/; paths that leave ./data/ are dropped. Each fault is one line naming the file.
TEST_F(ChapterFileOnDisk, OnlyAWholeChapterFileIsPlayed)
{
    struct Case {
        std::string text;
        ChapterRefusal refusal;
        std::vector<std::string> kept;
        std::string errors;
    };
    const std::string at = "Velmora: ./data/Chapters/Huts.chp: ";
    const Case cases[] = {
        {"Huts DUMMY C5L1V1 ./data/levels/Huts/C5L1V1.lvl", ChapterRefusal::None,
         {"./data/levels/Huts/C5L1V1.lvl"}, ""},
        {" \r\n\t", ChapterRefusal::Damaged, {}, at + "is empty\n"},
        {"\x01\xfe\x80z DUMMY C5L1V1 ./data/a.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {std::string("\0Huts DUMMY C5L1V1 ./data/a.lvl", 31), ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"huts DUMMY C5L1V1 ./data/a.lvl", ChapterRefusal::Damaged, {},
         at + "names the chapter huts, not Huts\n"},
        {"Huts DUMMY", ChapterRefusal::Damaged, {}, at + "names no first level\n"},
        {"Huts DUMMY C5L1V1\n", ChapterRefusal::Damaged, {}, at + "lists no level file\n"},
        {"Huts DUMMY C5L1V1 ../a.lvl /etc/a.lvl data/a.lvl ./data\\..\\..\\a.lvl ./data/b/../../a.lvl "
         "./data/ok.lvl",
         ChapterRefusal::None, {"./data/ok.lvl"},
         at + "lists ../a.lvl, which is not below ./data/; it is left out\n" + at +
             "lists /etc/a.lvl, which is not below ./data/; it is left out\n" + at +
             "lists data/a.lvl, which is not below ./data/; it is left out\n" + at +
             "lists ./data\\..\\..\\a.lvl, which is not below ./data/; it is left out\n" + at +
             "lists ./data/b/../../a.lvl, which is not below ./data/; it is left out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText("./data/Chapters/Huts.chp", c.text);
        ChapterFile chapter;
        CopyString(chapter.chapterName, "kept");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Huts.chp", &chapter), c.refusal);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
        EXPECT_STREQ(chapter.chapterName, c.refusal == ChapterRefusal::None ? "Huts" : "kept");
        EXPECT_EQ(chapter.paths, c.kept);
    }
    ::testing::internal::CaptureStderr();
    ChapterFile chapter;
    EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Cellar.chp", &chapter), ChapterRefusal::Missing);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Velmora: ./data/Chapters/Cellar.chp: cannot be read\n");
}
