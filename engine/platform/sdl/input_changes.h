// The presses and releases of one input device between two reads of its state, kept in the
// order they came so that each read shows a state the device really was in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace platform {

class InputChanges {
public:
    static constexpr size_t kCodeCount = 256;
    using States = std::array<bool, kCodeCount>;

    // Modifiers (the shift keys) end a read when they change after another key's press,
    // so that a key reads with the modifiers that were down when it was pressed.
    explicit InputChanges(std::initializer_list<uint8_t> modifierCodes = {});

    // A change is kept only when it changes what the code last was; when the queue is full
    // it is dropped, and the read after the queue runs dry takes the held state instead.
    void Note(uint8_t code, bool down);
    // A stop between the changes noted before and after it: the read that reaches it ends
    // there, and the place it carries can be had from TakeStopPlace.
    void NoteStop(int32_t x, int32_t y);
    // The next state in order: changes are taken until one would change a code a second
    // time, or up to a stop, each code with nothing queued taking `held`.
    const States& Read(const States& held);
    // The place of the stop the last read ended at; false when it ended at none.
    bool TakeStopPlace(int32_t* x, int32_t* y);

private:
    struct Change {
        uint8_t code = 0;
        bool down = false;
        bool stop = false;
        int32_t x = 0;
        int32_t y = 0;
    };
    static constexpr size_t kCapacity = 64;

    std::array<Change, kCapacity> queue{};
    size_t count = 0;
    States state{};
    std::array<uint8_t, kCodeCount> pending{};
    States modifier{};
    bool stopped = false;
    int32_t stopX = 0;
    int32_t stopY = 0;
};

}  // namespace platform
