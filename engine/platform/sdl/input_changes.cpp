/*
 * Replays the presses and releases of one device a read at a time, so that a tap shorter than the
 * gap between two reads is still seen. Note and NoteStop append to the queue; Read moves the front
 * of it into the state and lets codes with nothing queued follow the state its caller passes.
 * TakeStopPlace answers for the latest Read, so it is called after it.
 */
#include "engine/platform/sdl/input_changes.h"

#include <algorithm>

namespace platform {

InputChanges::InputChanges(std::initializer_list<uint8_t> modifierCodes)
{
    for (const uint8_t code : modifierCodes) {
        modifier[code] = true;
    }
}

void InputChanges::Note(uint8_t code, bool down)
{
    // Queued changes of one code alternate, so their count tells the latest.
    const bool latest = (pending[code] % 2 == 1) != state[code];
    if (down == latest || count == kCapacity) {
        return;
    }
    queue[count] = Change{code, down};
    ++count;
    ++pending[code];
}

void InputChanges::NoteStop(int32_t x, int32_t y)
{
    if (count == kCapacity) {
        return;
    }
    queue[count] = Change{0, false, true, x, y};
    ++count;
}

const InputChanges::States& InputChanges::Read(const States& held)
{
    States changed{};
    bool pressed = false;
    size_t taken = 0;
    stopped = false;
    for (; taken < count; ++taken) {
        const Change& c = queue[taken];
        if (c.stop) {
            stopped = true;
            stopX = c.x;
            stopY = c.y;
            ++taken;
            break;
        }
        // A press and a release of code 30 before one read show it down now and up at the next
        // read: the second change stays queued.
        if (changed[c.code] || (modifier[c.code] && pressed)) {
            break;
        }
        state[c.code] = c.down;
        changed[c.code] = true;
        --pending[c.code];
        pressed = pressed || (c.down && !modifier[c.code]);
    }
    std::copy(queue.begin() + static_cast<std::ptrdiff_t>(taken),
              queue.begin() + static_cast<std::ptrdiff_t>(count), queue.begin());
    count -= taken;
    for (size_t code = 0; code < kCodeCount; ++code) {
        if (!changed[code] && pending[code] == 0) {
            state[code] = held[code];
        }
    }
    return state;
}

bool InputChanges::TakeStopPlace(int32_t* x, int32_t* y)
{
    if (!stopped) {
        return false;
    }
    stopped = false;
    *x = stopX;
    *y = stopY;
    return true;
}

}  // namespace platform
