/*
 * Keeps at most one message up, remembered by its element id, and looks the canvas up afresh on
 * each call.
 */
#include "puzzles/puzzle_banner.h"

#include "engine/ui/ui_canvas.h"
#include "puzzles/puzzle.h"

void PuzzleBanner::Show(const char* text)
{
    if (id != 0) {
        return;
    }
    if (UICanvas* canvas = Puzzle::HudCanvas()) {
        const int32_t added = canvas->AddMessage(text);
        // Zero or below counts as no message, so a later Show tries again.
        id = added > 0 ? added : 0;
    }
}

void PuzzleBanner::Remove()
{
    if (id != 0) {
        if (UICanvas* canvas = Puzzle::HudCanvas()) {
            canvas->RemoveElement(id);
        }
    }
    id = 0;
}
