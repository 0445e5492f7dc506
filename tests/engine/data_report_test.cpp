#include "engine/data_report.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/told_files.h"

namespace {

std::string Told(std::string_view file, std::string_view problem)
{
    ::testing::internal::CaptureStderr();
    ReportBadData(file, problem);
    return ::testing::internal::GetCapturedStderr();
}

}  // namespace

// A name out of a damaged file is printed so that it can neither end the line early nor work
// the terminal; printable bytes, UTF-8 among them, stand as they are.
TEST(ReportBadData, PrintsOneLineWithControlBytesEscaped)
{
    struct Case {
        const char* what;
        std::string file;
        std::string problem;
        std::string line;
    };
    const Case cases[] = {
        {"plain", "./data/a.ogg", "empty", "Velmora: ./data/a.ogg: empty\n"},
        {"newline in the name", "./data/a\nb.ogg", "empty", "Velmora: ./data/a\\x0ab.ogg: empty\n"},
        {"terminal escape", "./data/\x1b[2Jx.png", "empty", "Velmora: ./data/\\x1b[2Jx.png: empty\n"},
        {"NUL inside", std::string("./a\0b", 5), "empty", "Velmora: ./a\\x00b: empty\n"},
        {"carriage return and DEL", "x\r\x7f", "empty", "Velmora: x\\x0d\\x7f: empty\n"},
        {"UTF-8 kept", "./data/Caf\xc3\xa9.ivn", "empty", "Velmora: ./data/Caf\xc3\xa9.ivn: empty\n"},
        {"a name inside the problem", "./data/c.chp", "lists a\tb twice",
         "Velmora: ./data/c.chp: lists a\\x09b twice\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Told(c.file, c.problem), c.line) << c.what;
    }
}

// Byte by byte: a control character (C0, DEL, or C1 in its two UTF-8 bytes) and a byte that
// begins no UTF-8 character are escaped; a whole character of any length stands as it is.
TEST(ReportBadData, EscapesEveryByteThatIsNoPrintableCharacter)
{
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"\x1f", "\\x1f"},
        {" ~", " ~"},
        {"\x7f", "\\x7f"},
        // Continuation bytes without a lead.
        {"\x80", "\\x80"},
        {"\x9f", "\\x9f"},
        {"\xbf", "\\xbf"},
        // C1 controls: U+0080, U+0085 (a line end to some terminals), U+009B (CSI), U+009F.
        {"\xc2\x80", "\\xc2\\x80"},
        {"\xc2\x85", "\\xc2\\x85"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b" "2J"},
        {"\xc2\x9f", "\\xc2\\x9f"},
        // The first character past them, two, three and four bytes long.
        {"\xc2\xa0", "\xc2\xa0"},
        {"\xc3\xa9", "\xc3\xa9"},
        {"\xe6\xa3\xae", "\xe6\xa3\xae"},
        {"\xf0\x9f\x8c\xb2", "\xf0\x9f\x8c\xb2"},
        // Overlong leads, overlong and surrogate forms, leads past U+10FFFF.
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xc1\xbf", "\\xc1\\xbf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        {"\xff", "\\xff"},
        // A character cut short, then one whole.
        {"\xe6\xa3" "a", "\\xe6\\xa3" "a"},
        {"\xe6\xa3", "\\xe6\\xa3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Told("./data/x" + c.bytes + ".png", "empty"),
                  "Velmora: ./data/x" + c.shown + ".png: empty\n")
            << ::testing::PrintToString(c.bytes);
    }
}

TEST(ToldFiles, TellsEachFileOnceWhateverTheProblem)
{
    ToldFiles told;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(told.Tell("./data/a.ogg", "empty"));
    EXPECT_FALSE(told.Tell("./data/a.ogg", "empty"));
    EXPECT_FALSE(told.Tell("./data/a.ogg", "damaged"));
    EXPECT_TRUE(told.Tell("./data/b.ogg", "empty"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Velmora: ./data/a.ogg: empty\nVelmora: ./data/b.ogg: empty\n");
}
