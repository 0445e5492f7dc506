/*
 * Drives Keyboard against a headless input device whose key states the tests set by hand, and
 * checks the events and states that come out. A test changes keys on the device, calls Poll, and
 * reads what the callback recorded; a key change reaches the keyboard through that poll, except
 * for the state read at construction. The callback takes no context argument, so it shares the
 * recorded events and the watched keyboard with the tests through file-level variables, which the
 * fixture resets around each test.
 */
#include "engine/keyboard.h"

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_input.h"
#include "engine/platform/platform.h"

namespace {

// One callback call, with key states sampled while the callback runs, so a test can tell what Poll
// had already updated by then.
struct KeyEvent {
    int code = 0;
    int pressed = 0;
    // What the callback reads of its own key and of the left Shift.
    int down = 0;
    int shift = 0;
};
std::vector<KeyEvent> keyEvents;
Keyboard* watched = nullptr;

void OnKey(int code, int pressed)
{
    // -1 marks an event that arrived with no keyboard watched; it cannot be mistaken for the 0
    // (up) or 0x80 (down) that IsKeyDown gives.
    keyEvents.push_back(KeyEvent{code, pressed,
                                 watched ? watched->IsKeyDown(static_cast<unsigned>(code)) : -1,
                                 watched ? watched->IsKeyDown(42) : -1});
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        platform::Get().input = &input;
        keyEvents.clear();
    }

    void TearDown() override
    {
        // Cleared before the keyboard goes, so the pointer does not dangle; the keyboard goes
        // while the headless device is still installed, and the saved platform returns last.
        watched = nullptr;
        keyboard.reset();
        platform::Get() = saved;
    }

    Keyboard& MakeKeyboard()
    {
        // Construction reads the device, so keys meant to be held at start-up must be set before
        // this call.
        keyboard = std::make_unique<Keyboard>();
        watched = keyboard.get();
        keyboard->SetKeyCallback(OnKey);
        return *keyboard;
    }

    platform::HeadlessInput input;
    std::unique_ptr<Keyboard> keyboard;

private:
    platform::Platform saved;
};

}  // namespace

TEST_F(KeyboardTest, CharacterTable)
{
    Keyboard& k = MakeKeyboard();
    // Codes 256 and 300 lie past the 256 key states and give '.', as keys without a character do.
    const std::pair<unsigned, char> cases[] = {
        {2, '1'},   {10, '9'},  {11, '0'},  {16, 'q'},  {25, 'p'},  {30, 'a'},  {38, 'l'},
        {44, 'z'},  {50, 'm'},  {57, ' '},  {0, '.'},   {1, '.'},   {12, '.'},  {14, '.'},
        {15, '.'},  {26, '.'},  {28, '.'},  {29, '.'},  {39, '.'},  {43, '.'},  {51, '.'},
        {56, '.'},  {58, '.'},  {0x52, '.'}, {0x9C, '.'}, {255, '.'}, {256, '.'}, {300, '.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(k.GetKeyChar(c.first), c.second);
    }
    // Ten digits, twenty-six lower-case letters and the blank; nothing else.
    int digits = 0;
    int letters = 0;
    int blanks = 0;
    for (unsigned code = 0; code < 256; ++code) {
        const char ch = k.GetKeyChar(code);
        digits += (ch >= '0' && ch <= '9') ? 1 : 0;
        letters += (ch >= 'a' && ch <= 'z') ? 1 : 0;
        blanks += ch == ' ' ? 1 : 0;
        if (ch == '.' || ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')) {
            continue;
        }
        ADD_FAILURE() << "code " << code << " gives '" << ch << "'";
    }
    EXPECT_EQ(digits, 10);
    EXPECT_EQ(letters, 26);
    EXPECT_EQ(blanks, 1);
}

TEST_F(KeyboardTest, ReportsEdgesInAscendingOrder)
{
    // Held at start-up: recorded, not reported; its release is.
    input.SetKey(42, true);
    Keyboard& k = MakeKeyboard();
    EXPECT_EQ(k.IsKeyDown(42), 0x80);
    k.Poll();
    EXPECT_TRUE(keyEvents.empty());

    input.SetKey(30, true);
    input.SetKey(16, true);
    input.SetKey(42, false);
    // The keys were set in the order 30, 16, 42 but are reported as 16, 30, 42: the order follows
    // the code, not the time of the change.
    EXPECT_EQ(k.Poll(), 0);
    ASSERT_EQ(keyEvents.size(), 3u);
    EXPECT_EQ(keyEvents[0].code, 16);
    EXPECT_EQ(keyEvents[0].pressed, 1);
    EXPECT_EQ(keyEvents[1].code, 30);
    EXPECT_EQ(keyEvents[1].pressed, 1);
    EXPECT_EQ(keyEvents[2].code, 42);
    EXPECT_EQ(keyEvents[2].pressed, 0);
    // Inside the callbacks the key states are this poll's: a letter sees the Shift
    // released with it as up.
    EXPECT_EQ(keyEvents[0].down, 0x80);
    EXPECT_EQ(keyEvents[0].shift, 0);
    EXPECT_EQ(keyEvents[2].down, 0);
    EXPECT_EQ(k.IsKeyDown(16), 0x80);
    EXPECT_EQ(k.IsKeyDown(42), 0);

    // Held keys do not repeat; a tap between two polls is not seen.
    keyEvents.clear();
    input.SetKey(0xC8, true);
    input.SetKey(0xC8, false);
    k.Poll();
    k.Poll();
    EXPECT_TRUE(keyEvents.empty());

    input.SetKey(30, false);
    input.SetKey(0xD3, true);
    k.Poll();
    ASSERT_EQ(keyEvents.size(), 2u);
    EXPECT_EQ(keyEvents[0].code, 30);
    EXPECT_EQ(keyEvents[0].pressed, 0);
    EXPECT_EQ(keyEvents[1].code, 0xD3);
    EXPECT_EQ(keyEvents[1].pressed, 1);

    // Shift pressed in the same poll as a letter below its code is down for the letter.
    keyEvents.clear();
    input.SetKey(42, true);
    input.SetKey(19, true);
    k.Poll();
    ASSERT_EQ(keyEvents.size(), 2u);
    EXPECT_EQ(keyEvents[0].code, 19);
    // Key 19 is reported before key 42, yet already sees it down, so the whole state is replaced
    // before the first callback.
    EXPECT_EQ(keyEvents[0].shift, 0x80);
}

TEST_F(KeyboardTest, OnlyBitSevenCounts)
{
    Keyboard& k = MakeKeyboard();
    // 0x7F sets bits 0 to 6 and leaves bit 7 clear, so it reads as up; 0xFF adds bit 7 and reads
    // as 0x80, the other bits masked off.
    input.keys[5] = 0x7F;
    k.Poll();
    EXPECT_TRUE(keyEvents.empty());
    EXPECT_EQ(k.IsKeyDown(5), 0);
    input.keys[5] = 0xFF;
    k.Poll();
    ASSERT_EQ(keyEvents.size(), 1u);
    EXPECT_EQ(keyEvents[0].pressed, 1);
    EXPECT_EQ(k.IsKeyDown(5), 0x80);
    EXPECT_EQ(k.IsKeyDown(256), 0);
    EXPECT_EQ(k.IsKeyDown(300), 0);
}

TEST_F(KeyboardTest, CapsLockComesFromTheDevice)
{
    Keyboard& k = MakeKeyboard();
    EXPECT_FALSE(k.IsCapsLockOn());
    input.capsLock = true;
    EXPECT_TRUE(k.IsCapsLockOn());
}

TEST_F(KeyboardTest, WithoutAnInputDevicePollsDoNothing)
{
    platform::Get().input = nullptr;
    Keyboard& k = MakeKeyboard();
    EXPECT_FALSE(k.IsUsable());
    // The device returns after construction, but the keyboard stays unusable: Poll gives -1 and
    // neither the held key nor Caps Lock shows.
    platform::Get().input = &input;
    input.SetKey(30, true);
    input.capsLock = true;
    EXPECT_EQ(k.Poll(), -1);
    EXPECT_TRUE(keyEvents.empty());
    EXPECT_EQ(k.IsKeyDown(30), 0);
    EXPECT_FALSE(k.IsCapsLockOn());
    // The character table does not need a device.
    EXPECT_EQ(k.GetKeyChar(30), 'a');
}
