// The SDL keyboard translated to DirectInput scan codes, checked without a window.
#include "engine/platform/sdl/sdl_scan_codes.h"

#include <array>
#include <vector>

#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

// Checks the translation of SDL scancodes to one-byte DirectInput codes, first key by key and then
// for a whole keyboard state. Two tables pair scancodes with the code expected for each, and a
// sweep over the full scancode range shows that no code is given to two keys. The last case feeds
// a hand-made state array to the bulk translation and looks at all 256 output bytes. Plain numbers
// and arrays go in, so SDL is never initialised here.
struct Expect {
    SDL_Scancode sdl;
    int dik;
};

}  // namespace

// The kernel numbers the main block by the same set-1 make codes, which makes it an
// independent oracle for these rows.
TEST(SdlScanCodesTest, MainBlockMatchesTheKernelKeyCodes)
{
    // The match with the kernel holds for these keys only. Extended keys part ways: the kernel
    // numbers keypad Enter 96 (0x60), while DirectInput uses 0x9C, so such keys belong in the
    // literal table of the next test.
    const Expect cases[] = {
        {SDL_SCANCODE_ESCAPE, KEY_ESC},
        {SDL_SCANCODE_1, KEY_1},
        {SDL_SCANCODE_2, KEY_2},
        {SDL_SCANCODE_3, KEY_3},
        {SDL_SCANCODE_4, KEY_4},
        {SDL_SCANCODE_5, KEY_5},
        {SDL_SCANCODE_6, KEY_6},
        {SDL_SCANCODE_7, KEY_7},
        {SDL_SCANCODE_8, KEY_8},
        {SDL_SCANCODE_9, KEY_9},
        {SDL_SCANCODE_0, KEY_0},
        {SDL_SCANCODE_MINUS, KEY_MINUS},
        {SDL_SCANCODE_EQUALS, KEY_EQUAL},
        {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
        {SDL_SCANCODE_TAB, KEY_TAB},
        {SDL_SCANCODE_Q, KEY_Q},
        {SDL_SCANCODE_W, KEY_W},
        {SDL_SCANCODE_E, KEY_E},
        {SDL_SCANCODE_R, KEY_R},
        {SDL_SCANCODE_T, KEY_T},
        {SDL_SCANCODE_Y, KEY_Y},
        {SDL_SCANCODE_U, KEY_U},
        {SDL_SCANCODE_I, KEY_I},
        {SDL_SCANCODE_O, KEY_O},
        {SDL_SCANCODE_P, KEY_P},
        {SDL_SCANCODE_LEFTBRACKET, KEY_LEFTBRACE},
        {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHTBRACE},
        {SDL_SCANCODE_RETURN, KEY_ENTER},
        {SDL_SCANCODE_LCTRL, KEY_LEFTCTRL},
        {SDL_SCANCODE_A, KEY_A},
        {SDL_SCANCODE_S, KEY_S},
        {SDL_SCANCODE_D, KEY_D},
        {SDL_SCANCODE_F, KEY_F},
        {SDL_SCANCODE_G, KEY_G},
        {SDL_SCANCODE_H, KEY_H},
        {SDL_SCANCODE_J, KEY_J},
        {SDL_SCANCODE_K, KEY_K},
        {SDL_SCANCODE_L, KEY_L},
        {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
        {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
        {SDL_SCANCODE_GRAVE, KEY_GRAVE},
        {SDL_SCANCODE_LSHIFT, KEY_LEFTSHIFT},
        {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
        {SDL_SCANCODE_Z, KEY_Z},
        {SDL_SCANCODE_X, KEY_X},
        {SDL_SCANCODE_C, KEY_C},
        {SDL_SCANCODE_V, KEY_V},
        {SDL_SCANCODE_B, KEY_B},
        {SDL_SCANCODE_N, KEY_N},
        {SDL_SCANCODE_M, KEY_M},
        {SDL_SCANCODE_COMMA, KEY_COMMA},
        {SDL_SCANCODE_PERIOD, KEY_DOT},
        {SDL_SCANCODE_SLASH, KEY_SLASH},
        {SDL_SCANCODE_RSHIFT, KEY_RIGHTSHIFT},
        {SDL_SCANCODE_KP_MULTIPLY, KEY_KPASTERISK},
        {SDL_SCANCODE_LALT, KEY_LEFTALT},
        {SDL_SCANCODE_SPACE, KEY_SPACE},
        {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
        {SDL_SCANCODE_F1, KEY_F1},
        {SDL_SCANCODE_F2, KEY_F2},
        {SDL_SCANCODE_F3, KEY_F3},
        {SDL_SCANCODE_F4, KEY_F4},
        {SDL_SCANCODE_F5, KEY_F5},
        {SDL_SCANCODE_F6, KEY_F6},
        {SDL_SCANCODE_F7, KEY_F7},
        {SDL_SCANCODE_F8, KEY_F8},
        {SDL_SCANCODE_F9, KEY_F9},
        {SDL_SCANCODE_F10, KEY_F10},
        {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
        {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK},
        {SDL_SCANCODE_KP_7, KEY_KP7},
        {SDL_SCANCODE_KP_8, KEY_KP8},
        {SDL_SCANCODE_KP_9, KEY_KP9},
        {SDL_SCANCODE_KP_MINUS, KEY_KPMINUS},
        {SDL_SCANCODE_KP_4, KEY_KP4},
        {SDL_SCANCODE_KP_5, KEY_KP5},
        {SDL_SCANCODE_KP_6, KEY_KP6},
        {SDL_SCANCODE_KP_PLUS, KEY_KPPLUS},
        {SDL_SCANCODE_KP_1, KEY_KP1},
        {SDL_SCANCODE_KP_2, KEY_KP2},
        {SDL_SCANCODE_KP_3, KEY_KP3},
        {SDL_SCANCODE_KP_0, KEY_KP0},
        {SDL_SCANCODE_KP_PERIOD, KEY_KPDOT},
        {SDL_SCANCODE_NONUSBACKSLASH, KEY_102ND},
        {SDL_SCANCODE_F11, KEY_F11},
        {SDL_SCANCODE_F12, KEY_F12},
    };
    for (const Expect& c : cases) {
        // A mismatch would otherwise print two bare numbers; the trace adds the key's name.
        SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
        EXPECT_EQ(platform::DikFromSdlScancode(c.sdl), c.dik);
    }
}

TEST(SdlScanCodesTest, KeysTheGameUsesAndTheExtendedKeys)
{
    // The first ten rows repeat main-block keys as literal values, so they do not lean on the
    // kernel header. The extended keys carry the set-1 make code with the top bit set: keypad
    // Enter shares 0x1C with Return and becomes 0x1C | 0x80 = 0x9C.
    const Expect cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_1, 0x02},
        {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_CAPSLOCK, 0x3A},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_HOME, 0xC7},
        {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_RGUI, 0xDC},
        {SDL_SCANCODE_APPLICATION, 0xDD},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_PAUSE, 0xC5},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
        EXPECT_EQ(platform::DikFromSdlScancode(c.sdl), c.dik);
    }
}

TEST(SdlScanCodesTest, EveryCodeBelongsToOneKeyAndUnknownKeysGiveNone)
{
    // Indexed by DirectInput code, each slot holds the scancode that claimed it. Free slots are -1
    // because 0 is itself a scancode in the sweep.
    std::array<int, 256> owner{};
    owner.fill(-1);
    int mapped = 0;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const uint8_t dik = platform::DikFromSdlScancode(s);
        // Zero means the key has no code. Many scancodes share it, so counting it as a claim would
        // report false duplicates.
        if (dik == 0) {
            continue;
        }
        ++mapped;
        // The int{dik} conversion makes the stream print a number, as a uint8_t would come out as
        // a character.
        EXPECT_EQ(owner[dik], -1) << "code " << int{dik} << " for " << owner[dik] << " and " << s;
        owner[dik] = s;
    }
    // Without this floor, a translation that returned 0 for everything would pass the duplicate
    // check untested.
    EXPECT_GE(mapped, 100);
    // Covers a value below the range, the unknown scancode, a real key without a code, the first
    // value past the end and one far beyond it. Out-of-range input must yield 0 just as an
    // unmapped key does.
    for (int s : {-1, 0, int{SDL_SCANCODE_F24}, int{SDL_NUM_SCANCODES}, 100000}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(platform::DikFromSdlScancode(s), 0);
    }
}

TEST(SdlScanCodesTest, KeyStateTranslation)
{
    std::vector<uint8_t> sdl(SDL_NUM_SCANCODES, 0);
    sdl[SDL_SCANCODE_A] = 1;
    sdl[SDL_SCANCODE_UP] = 1;
    sdl[SDL_SCANCODE_KP_ENTER] = 1;
    sdl[SDL_SCANCODE_F24] = 1;  // no code: dropped
    uint8_t keys[256];
    for (uint8_t& k : keys) {
        // The filler is neither 0 nor 0x80, so any byte the translation fails to write shows up as
        // a mismatch.
        k = 0x55;
    }
    platform::MapSdlKeyState(sdl.data(), static_cast<int>(sdl.size()), keys);
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        // These are the codes for A, Up and keypad Enter in that order; SDL's 1 for a held key
        // must come out as 0x80.
        const bool down = code == 0x1E || code == 0xC8 || code == 0x9C;
        EXPECT_EQ(keys[code], down ? 0x80 : 0);
    }

    // A shorter state array is read only as far as it goes.
    platform::MapSdlKeyState(sdl.data(), SDL_SCANCODE_A + 1, keys);
    // SDL_SCANCODE_A is 4, so the count of 5 covers indexes 0 to 4 and A is the last key read. Up
    // lies beyond that, and its 0x80 from the previous call must be cleared because the same
    // output array is reused.
    EXPECT_EQ(keys[0x1E], 0x80);
    EXPECT_EQ(keys[0xC8], 0);
    // With a count of 0 there is no state to read, yet the output is still reset: A was 0x80 after
    // the call before and must now be 0.
    platform::MapSdlKeyState(nullptr, 0, keys);
    EXPECT_EQ(keys[0x1E], 0);
}
