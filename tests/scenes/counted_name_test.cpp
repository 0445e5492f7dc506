/*
 * Checks the text FormatCountedName builds from a count, an item name and a suffix: which counts
 * get a number word, when the name turns plural, and where the text is cut. The table goes through
 * a helper with a full-size buffer, while the second test also calls the function directly with a
 * short buffer, a zero size and null texts.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "scenes/counted_name.h"

namespace {

std::string Counted(const char* name, int count, const char* suffix)
{
    char out[kCountedNameSize];
    // The filler holds no zero byte, so the string read back ends where FormatCountedName put its
    // terminator.
    std::memset(out, 'x', sizeof(out));
    FormatCountedName(name, out, sizeof(out), count, suffix);
    return out;
}

}  // namespace

TEST(CountedNameTest, NumberWordItemWordAndSuffix)
{
    struct Case {
        const char* name;
        int count;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"Crayon", 3, "", "Three Crayons "},
        {"Hat", 2, "", "Two Hat "},  // no plural known: the name stays
        {"Domino", 0, "", " Dominoes "},  // no number word for 0
        {"Domino", 16, "", " Dominoes "},
        {"Domino", -2, "", " Dominoes "},
        {"Crayon", 1, "", "One Crayon "},  // the singular at one
        {"Fish", 15, "remaining", "Fifteen Fish remaining"},
        {"Cross", 4, "remaining", "Four Crosses remaining"},
        {"Dry Cell", 13, "", "Thirteen Dry Cells "},  // two-word names match whole
        {"crayon", 2, "", "Two crayon "},  // the comparison is case-sensitive
        {"Crayons", 2, "", "Two Crayons "},
        {"Bone", 1, "remaining", "One Bone remaining"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Counted(c.name, c.count, c.suffix), c.expected) << c.name << " " << c.count;
    }
}

TEST(CountedNameTest, LongestNameWithRemainingFitsAndSmallBuffersAreCut)
{
    // kCountedNameSize must hold 9 + 255 + 10 characters here and a terminator, 275 bytes.
    const std::string name(255, 'N');
    EXPECT_EQ(Counted(name.c_str(), 14, "remaining"), "Fourteen " + name + " remaining");

    char small[12];
    std::memset(small, 'x', sizeof(small));
    FormatCountedName("Crayon", small, sizeof(small), 3, "remaining");
    // Twelve bytes leave eleven characters before the terminator.
    EXPECT_STREQ(small, "Three Crayo");

    // Nothing to write into, and null texts, do no harm.
    FormatCountedName("Crayon", small, 0, 3, "");
    // Null texts count as empty, which leaves the number word and both separating spaces.
    FormatCountedName(nullptr, small, sizeof(small), 2, nullptr);
    EXPECT_STREQ(small, "Two  ");
}
