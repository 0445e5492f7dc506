/*
 * Checks how the text of a chapter file becomes a ChapterFile and back, and what is told when the
 * text is faulty. The first tests hand strings to ParseChapterFile and look at splitting, cutting
 * and counting, with no judgement of the words. The tests on disk write Huts.chp and read it,
 * mostly with ReadCheckedChapterFile, which judges the words, answers with a ChapterRefusal and
 * tells faults on standard error. That output is captured around the call and compared whole, so
 * an extra, missing or reworded line fails the test.
 */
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
    // Line ends carry no meaning of their own: spaces, tabs, CRLF and blank lines all just
    // separate words, and the last path needs no newline after it. The last two cases show that a
    // header without paths still parses.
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
        // This has to be an ASSERT, since the indexing below would read past the end of a shorter
        // list.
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
    // The second parse reuses the filled struct, so it shows that parsing clears what an earlier
    // file left instead of only overwriting the words it finds.
    ParseChapterFile("", &chapter);
    EXPECT_STREQ(chapter.chapterName, "");
}

TEST(ChapterFile, LongTokensAreCutAndPathsStopAtAHundred)
{
    // Both words are longer than their fields: 300 characters against 255 for a name, and 1500
    // against 1023 for a path.
    const std::string longName(300, 'n');
    const std::string longPath(1500, 'p');
    std::string text = longName + " DUMMY First " + longPath + " ./second.lvl";
    // With the two paths above, these 120 make 122 paths, 22 more than are kept.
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
    // The plain parser keeps an overlong path in its cut form. Leaving such a path out is the work
    // of ReadCheckedChapterFile.
    EXPECT_EQ(chapter.paths[0], longPath.substr(0, 1023));
    EXPECT_EQ(chapter.paths[1], "./second.lvl");
    // Two paths come before L0, so index 99 holds L97. L98 is then the first left out, and L98 to
    // L119 are the 22 counted.
    EXPECT_EQ(chapter.paths[99], "./data/levels/L97.lvl");
    EXPECT_EQ(chapter.pathsLeftOut, 22u);
    EXPECT_EQ(chapter.firstLeftOut, "./data/levels/L98.lvl");
}

TEST(ChapterFile, WrittenChaptersReadBack)
{
    ChapterFile chapter;
    CopyString(chapter.chapterName, "Cellar");
    CopyString(chapter.introMovie, "DUMMY");
    CopyString(chapter.firstLevel, "C4L1V1");
    chapter.paths = {"./data/levels/Cellar/C4L1V1.lvl", "./data/levels/Cellar/Knobs.lvl"};
    ChapterFile read;
    // Goes through the encoder and the parser together, so a separator or word order that the two
    // do not share would show up here.
    ParseChapterFile(EncodeChapterFile(chapter), &read);
    EXPECT_STREQ(read.chapterName, "Cellar");
    EXPECT_STREQ(read.firstLevel, "C4L1V1");
    EXPECT_EQ(read.paths, chapter.paths);
}

// Gives the tests that read real files their own suite name; WriteText comes from the base
// fixture.
class ChapterFileOnDisk : public DataFolderFixture {};

TEST_F(ChapterFileOnDisk, AFileThatCannotBeReadLeavesTheChapterAsItWas)
{
    ChapterFile chapter;
    // A marker that a failed read must not touch. The successful read further down has to replace
    // it.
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
    // One file text with the answer it must get, the paths that remain, and the exact standard
    // error output. A refused file has no kept paths, because the caller's chapter is left alone.
    struct Case {
        std::string text;
        ChapterRefusal refusal;
        std::vector<std::string> kept;
        std::string errors;
    };
    const std::string at = "Velmora: ./data/Chapters/Huts.chp: ";
    // The case starting with a NUL byte passes its length, 31, because a plain literal would end
    // at that byte and give an empty text. The movie name after \x9b is split into two literals
    // because a hex escape takes in all hex digits that follow, and would swallow the 2. A
    // backslash counts as a separator when looking for a .. step, but not in the ./data/ prefix. A
    // .. step drops the path even if it would end up below ./data/ again. Faults of paths are told
    // in the order the paths are first listed, not by kind.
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
         at + "lists ../a.lvl, which does not begin with ./data/; it is left out\n" + at +
             "lists /etc/a.lvl, which does not begin with ./data/; it is left out\n" + at +
             "lists data/a.lvl, which does not begin with ./data/; it is left out\n" + at +
             "lists ./data\\..\\..\\a.lvl, which does not begin with ./data/; it is left out\n" +
             at + "lists ./data/b/../../a.lvl, which has a .. step; it is left out\n"},
        {"Huts DUMMY C5L1V1 ./data/levels/../levels/x.lvl ./data/levels\\..\\x.lvl ./data/x..y.lvl "
         "./data/ok.lvl",
         ChapterRefusal::None, {"./data/ok.lvl"},
         at + "lists ./data/levels/../levels/x.lvl, which has a .. step; it is left out\n" + at +
             "lists ./data/levels\\..\\x.lvl, which has a .. step; it is left out\n" + at +
             "lists ./data/x..y.lvl, which has .. in a name; it is left out\n"},
        // A path listed again is kept once and told once, however often it comes.
        {"Huts DUMMY C5L1V1 ./data/a.lvl ./data/b.lvl ./data/a.lvl ./x.lvl ./x.lvl ./data/b.lvl "
         "./data/b.lvl",
         ChapterRefusal::None, {"./data/a.lvl", "./data/b.lvl"},
         at + "lists ./data/a.lvl twice; the second is left out\n" + at +
             "lists ./data/b.lvl 3 times; all but the first are left out\n" + at +
             "lists ./x.lvl, which does not begin with ./data/; it is left out\n"},
        // Names in any language are text; control bytes and broken UTF-8 are not.
        {"Huts Caf\xc3\xa9.avi Caf\xc3\xa9 ./data/ok.lvl", ChapterRefusal::None, {"./data/ok.lvl"}, ""},
        {"Huts DUMMY \xe6\xa3\xae\xf0\x9f\x8c\xb2 ./data/ok.lvl", ChapterRefusal::None,
         {"./data/ok.lvl"}, ""},
        {"Huts DUMMY Caf\xe9 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\x7fL1 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\xc3 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\xed\xa0\x80 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        // The overlong leads, and leads past U+10FFFF, begin no character.
        {"Huts DUMMY C5\xc0\x80 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\xc1\xbf ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\xf5\x80\x80\x80 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        // The C1 controls are well-formed UTF-8, and still controls; the next character is text.
        {"Huts DUMMY C5\xc2\x80 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts \xc2\x9b" "2J.avi C5L1V1 ./data/ok.lvl", ChapterRefusal::Damaged, {},
         at + "is not a chapter file\n"},
        {"Huts DUMMY C5\xc2\xa0L1 ./data/ok.lvl", ChapterRefusal::None, {"./data/ok.lvl"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText("./data/Chapters/Huts.chp", c.text);
        ChapterFile chapter;
        // The marker shows whether a refused file changed the caller's chapter.
        CopyString(chapter.chapterName, "kept");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Huts.chp", &chapter), c.refusal);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
        // The marker must survive even where the file names Huts correctly and fails later, as
        // with a missing first level, so a refusal never leaves a half-filled chapter behind.
        EXPECT_STREQ(chapter.chapterName, c.refusal == ChapterRefusal::None ? "Huts" : "kept");
        EXPECT_EQ(chapter.paths, c.kept);
    }
    ::testing::internal::CaptureStderr();
    ChapterFile chapter;
    // No case writes Cellar.chp, so this is the absent file. It has an answer of its own, apart
    // from Damaged.
    EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Cellar.chp", &chapter), ChapterRefusal::Missing);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Velmora: ./data/Chapters/Cellar.chp: cannot be read\n");
}

// The intro movie stays below ./data/gfx/Videos/: one with a ".." step is told and dropped, and
// the chapter opens without it; sub-folders and dotted names stay.
TEST_F(ChapterFileOnDisk, AnIntroMovieOutsideItsFolderIsDropped)
{
    struct Case {
        const char* movie;
        const char* kept;
    };
    // A dropped movie becomes DUMMY. Either slash ends a step, so the mixed form is caught too,
    // and so is a bare .. with nothing after it. Two dots inside a name are allowed here, unlike
    // in a level path, where x..y.lvl is left out.
    const Case cases[] = {
        {"../../../../../../elsewhere/outside.avi", "DUMMY"},
        {"Sub/..\\..\\outside.avi", "DUMMY"},
        {"..", "DUMMY"},
        {"Sub/Intro.avi", "Sub/Intro.avi"},
        {"Intro..v2.avi", "Intro..v2.avi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        WriteText("./data/Chapters/Huts.chp",
                  std::string("Huts ") + c.movie + " C5L1V1 ./data/levels/Huts/C5L1V1.lvl\n");
        ChapterFile chapter;
        ::testing::internal::CaptureStderr();
        // A bad movie name does not refuse the chapter, unlike a wrong chapter name.
        EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Huts.chp", &chapter), ChapterRefusal::None);
        // GetCapturedStderr also ends the capture, so the text is fetched once and kept for the
        // comparison.
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_STREQ(chapter.introMovie, c.kept);
        // A movie that is kept unchanged must be silent; the strings are compared by content, not
        // by pointer.
        EXPECT_EQ(errors, std::string(c.kept) == c.movie
                              ? ""
                              : std::string("Velmora: ./data/Chapters/Huts.chp: names the intro movie ") +
                                    c.movie +
                                    ", which has a .. step out of ./data/gfx/Videos/; the chapter "
                                    "opens without it\n");
    }
}

// Paths past the hundredth are named on standard error, not dropped in silence.
TEST_F(ChapterFileOnDisk, PathsPastTheHundredthAreTold)
{
    struct Case {
        int paths;
        std::string errors;
    };
    const std::string at = "Velmora: ./data/Chapters/Huts.chp: ";
    // Numbering starts at 0, so L100 is the 101st path. With 105 paths, L100 is named and L101 to
    // L104 are the 4 after it; with 101 the message has no count.
    const Case cases[] = {
        {100, ""},
        {101, at + "lists more than 100 level files: ./data/levels/L100.lvl is left out\n"},
        {105, at + "lists more than 100 level files: ./data/levels/L100.lvl and the 4 after it "
                   "are left out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths);
        std::string text = "Huts DUMMY L0\n";
        for (int i = 0; i < c.paths; ++i) {
            text += "./data/levels/L" + std::to_string(i) + ".lvl\n";
        }
        WriteText("./data/Chapters/Huts.chp", text);
        ChapterFile chapter;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Huts.chp", &chapter), ChapterRefusal::None);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
        EXPECT_EQ(chapter.paths.size(), 100u);
    }
}

// A word too long for its field is told as what it is, once, without its text, and not as the
// cut name it leaves behind (a chapter named wrongly, a movie or level that is not found).
TEST_F(ChapterFileOnDisk, AnOverlongWordIsToldAsSuch)
{
    // Longer than both limits, 255 for names and 1023 for paths, so the same word serves for every
    // field.
    const std::string huge(10000, 'w');
    // A long name in a script of several bytes a character, cut inside a character.
    std::string wide = "a";
    // The leading a shifts the three-byte characters so that the cut falls inside one: 255 bytes
    // hold the a, 84 whole characters (252 bytes) and 2 bytes of the next. Without it, 85
    // characters would fill the 255 bytes exactly. The broken end left by the cut must not make
    // the file count as no text.
    while (wide.size() < 600) {
        wide += "\xe6\xa3\xae";
    }
    struct Case {
        const char* name;
        std::string text;
        ChapterRefusal refusal;
        std::string movie;
        std::string firstLevel;
        std::vector<std::string> kept;
        std::string errors;
    };
    // This prefix includes the word damaged, which the messages for an empty level list and for
    // bytes that are no text do not carry. Those cases spell out their line instead.
    const std::string at = "Velmora: ./data/Chapters/Huts.chp: damaged: ";
    const std::string level = " ./data/levels/Huts/C5L1V1.lvl";
    // Each field has its own outcome. A cut chapter name refuses the file, a long movie becomes
    // DUMMY, a long first level stays in its cut form, and long paths are dropped, which refuses
    // the file if no path is left. The prefix ./data/ is 7 characters, so 1017 more make 1024, one
    // too many, while 1016 make 1023 and fit. In the case with two long paths the second lacks
    // ./data/, yet it is counted as too long and not told a second time for its place.
    const Case cases[] = {
        {"chapter name", huge + " DUMMY C5L1V1" + level, ChapterRefusal::Damaged, "", "", {},
         at + "a chapter name longer than 255 characters is cut; the chapter is not played\n"},
        {"intro movie", "Huts " + huge + " C5L1V1" + level, ChapterRefusal::None, "DUMMY",
         "C5L1V1", {"./data/levels/Huts/C5L1V1.lvl"},
         at + "an intro movie name longer than 255 characters is left out; the chapter opens "
              "without it\n"},
        {"wide intro movie", "Huts " + wide + ".avi C5L1V1" + level, ChapterRefusal::None,
         "DUMMY", "C5L1V1", {"./data/levels/Huts/C5L1V1.lvl"},
         at + "an intro movie name longer than 255 characters is left out; the chapter opens "
              "without it\n"},
        {"first level", "Huts DUMMY " + huge + level, ChapterRefusal::None, "DUMMY",
         huge.substr(0, 255), {"./data/levels/Huts/C5L1V1.lvl"},
         at + "a first level name longer than 255 characters is cut\n"},
        {"level path", "Huts DUMMY C5L1V1 ./data/" + huge + level, ChapterRefusal::None, "DUMMY",
         "C5L1V1", {"./data/levels/Huts/C5L1V1.lvl"},
         at + "a level path longer than 1023 characters is left out\n"},
        {"two level paths", "Huts DUMMY C5L1V1 ./data/" + huge + " " + huge + level,
         ChapterRefusal::None, "DUMMY", "C5L1V1", {"./data/levels/Huts/C5L1V1.lvl"},
         at + "2 level paths longer than 1023 characters are left out\n"},
        {"only level path", "Huts DUMMY C5L1V1 ./data/" + huge, ChapterRefusal::Damaged, "", "",
         {},
         at + "a level path longer than 1023 characters is left out\n"
              "Velmora: ./data/Chapters/Huts.chp: lists no level file\n"},
        {"level path of 1024 characters", "Huts DUMMY C5L1V1 ./data/" + std::string(1017, 'p') +
                                              level,
         ChapterRefusal::None, "DUMMY", "C5L1V1", {"./data/levels/Huts/C5L1V1.lvl"},
         at + "a level path longer than 1023 characters is left out\n"},
        // Words that just fit are no fault.
        {"full fields", "Huts " + std::string(255, 'm') + " " + std::string(255, 'f') +
                            " ./data/" + std::string(1016, 'p'),
         ChapterRefusal::None, std::string(255, 'm'), std::string(255, 'f'),
         {"./data/" + std::string(1016, 'p')}, ""},
        // Bytes that are no text stay "not a chapter file", however long.
        {"long noise", "Huts DUMMY \x01" + huge + level, ChapterRefusal::Damaged, "", "", {},
         "Velmora: ./data/Chapters/Huts.chp: is not a chapter file\n"},
    };
    for (const Case& c : cases) {
        // Traces the short case name, since the texts run to thousands of characters.
        SCOPED_TRACE(c.name);
        WriteText("./data/Chapters/Huts.chp", c.text);
        ChapterFile chapter;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ReadCheckedChapterFile("./data/Chapters/Huts.chp", &chapter), c.refusal);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
        // The expected side is a std::string, so this compares the characters of the field. For a
        // refused file the fresh chapter must still be empty.
        EXPECT_EQ(chapter.introMovie, c.movie);
        EXPECT_EQ(chapter.firstLevel, c.firstLevel);
        EXPECT_EQ(chapter.paths, c.kept);
    }
}
