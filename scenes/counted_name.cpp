/*
 * Builds the text of a clue that stands for several objects: a number word, the name in the
 * singular or plural, and a suffix. The count picks the number word by its place in one table and
 * decides whether the other is searched for a plural. For "Marble", 3 and "remaining" the result
 * is "Three Marbles remaining".
 */
#include "scenes/counted_name.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kNumberWords[] = {"One",    "Two",      "Three",    "Four",   "Five",
                                        "Six",    "Seven",    "Eight",    "Nine",   "Ten",
                                        "Eleven", "Twelve",   "Thirteen", "Fourteen",
                                        "Fifteen"};

struct Plural {
    const char* singular;
    const char* plural;
};

// In the order they are compared.
constexpr Plural kPlurals[] = {
    {"Crayon", "Crayons"},
    {"Fish", "Fish"},
    {"Marble", "Marbles"},
    {"Dagger", "Daggers"},
    {"Bullseye", "Bullseyes"},
    {"Stone", "Stones"},
    {"Peacock", "Peacocks"},
    {"Cross", "Crosses"},
    {"Necklace", "Necklaces"},
    {"Brown Pencil", "Brown Pencils"},
    {"Tuning Fork", "Tuning Forks"},
    {"Love Spoon", "Love Spoons"},
    {"Love Sign", "Love Signs"},
    {"Banana Peel", "Banana Peels"},
    {"Wrench", "Wrenches"},
    {"Domino", "Dominoes"},
    {"Hazard Sign", "Hazard Signs"},
    {"Bone", "Bones"},
    {"Spearhead", "Spearheads"},
    {"Bullet", "Bullets"},
    {"Mask", "Masks"},
    {"Planet Symbol", "Planet Symbols"},
    {"Cigar", "Cigars"},
    {"Dragon", "Dragons"},
    {"Cracker", "Crackers"},
    {"Dry Cell", "Dry Cells"},
    {"Snail", "Snails"},
};

// Names are compared whole and with case; one that is not listed stays as it is for every count. A
// count of 0 takes the plural.
const char* ItemWord(const char* name, int count)
{
    if (count != 1) {
        for (const Plural& row : kPlurals) {
            if (std::strcmp(row.singular, name) == 0) {
                return row.plural;
            }
        }
    }
    return name;
}

}  // namespace

void FormatCountedName(const char* name, char* out, size_t outSize, int count, const char* suffix)
{
    if (!out || outSize == 0) {
        return;
    }
    const int words = static_cast<int>(sizeof(kNumberWords) / sizeof(kNumberWords[0]));
    // The word for n stands at index n - 1, so 15 gives "Fifteen". Outside 1..15 the word is
    // empty, but the blank after it is still written.
    const char* number = count >= 1 && count <= words ? kNumberWords[count - 1] : "";
    std::snprintf(out, outSize, "%s %s %s", number, ItemWord(name ? name : "", count),
                  suffix ? suffix : "");
}
