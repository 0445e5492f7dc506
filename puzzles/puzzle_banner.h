// A message that a puzzle puts on the display's canvas and takes down again: a gate's reason,
// a puzzle's words on entry.
#pragma once

#include <cstdint>

class PuzzleBanner {
public:
    PuzzleBanner() = default;
    ~PuzzleBanner() { Remove(); }
    PuzzleBanner(const PuzzleBanner&) = delete;
    PuzzleBanner& operator=(const PuzzleBanner&) = delete;

    // Adds the message unless one stands already; without the canvas none stands.
    void Show(const char* text);
    void Remove();
    // The message's element id on the display's canvas, 0 when none.
    int32_t GetId() const { return id; }

private:
    int32_t id = 0;
};
