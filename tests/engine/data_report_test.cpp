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
