#include "engine/platform/sdl/input_changes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::InputChanges;

// SDL's scan codes of the letters: A is 4, B is 5 and so on.
constexpr uint8_t Letter(char c) { return static_cast<uint8_t>(4 + (c - 'a')); }

struct Typing {
    const char* what;
    // The presses ('+') and releases ('-') of letters, in the order they came.
    std::vector<std::string> changes;
    // The letters the device holds down when the game reads it.
    std::string held;
    std::string typed;
};

// The letters that go down from one read to the next, read after read, as the game types them.
std::string TypedOver(InputChanges& changes, const InputChanges::States& held, int reads)
{
    std::string typed;
    InputChanges::States before{};
    for (int i = 0; i < reads; ++i) {
        const InputChanges::States& now = changes.Read(held);
        for (char c = 'a'; c <= 'z'; ++c) {
            if (now[Letter(c)] && !before[Letter(c)]) {
                typed += c;
            }
        }
        before = now;
    }
    return typed;
}

// Keys pressed between two reads come out in the order they were pressed, whatever the device
// holds by the time of the read: a key still queued waits for its turn.
TEST(InputChangesTest, QuickKeysAreTypedInTheOrderTheyCame)
{
    const std::vector<Typing> cases = {
        {"b tapped, then a pressed and still down", {"+b", "-b", "+a"}, "a", "ba"},
        {"b tapped, then a tapped", {"+b", "-b", "+a", "-a"}, "", "ba"},
        {"a tapped, then b pressed and still down", {"+a", "-a", "+b"}, "b", "ab"},
        {"b tapped, a tapped, b pressed again", {"+b", "-b", "+a", "-a", "+b"}, "b", "bab"},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.what);
        InputChanges changes;
        for (const std::string& change : c.changes) {
            changes.Note(Letter(change[1]), change[0] == '+');
        }
        InputChanges::States held{};
        for (char letter : c.held) {
            held[Letter(letter)] = true;
        }
        EXPECT_EQ(TypedOver(changes, held, 8), c.typed);
    }
}

}  // namespace
