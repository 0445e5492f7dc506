// Rectangles dragged with the pointer: the strips and rings that follow it sideways up to
// their limits, and the plates that slide a few pixels a frame and stop against each other
// and the frame. The first piece added is the first one a press finds.
#pragma once

#include <cstdint>
#include <vector>

class Layer;

class RectDrag {
public:
    struct Piece {
        int32_t x = 0;
        int32_t y = 0;
        int32_t w = 0;
        int32_t h = 0;
        // The owner's direction code: the plates decide theirs afresh in every step.
        int32_t axis = 0;
        int32_t sprite = -1;
    };

    // Where a piece may stand: x >= left, x + w <= right, y >= top, y + h <= bottom.
    struct Bounds {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;

    // The new piece's index.
    int32_t Add(const Piece& piece);
    int32_t GetCount() const { return static_cast<int32_t>(pieces.size()); }
    // Null outside the list.
    Piece* Get(int32_t index);
    const Piece* Get(int32_t index) const;

    // A press: the first piece holding the point strictly inside its edges is dragged from
    // here on and the pointer is noted; -1, with nothing dragged, when none holds it.
    int32_t Grab(int32_t px, int32_t py);
    void Release() { dragged = -1; }
    int32_t GetDragged() const { return dragged; }
    Piece* GetDraggedPiece() { return Get(dragged); }
    int32_t GetPreviousX() const { return previousX; }
    int32_t GetPreviousY() const { return previousY; }

    // A strip's step: the dragged piece follows the pointer's sideways motion one to one and
    // stops at the bounds' left and right, the pointer is noted and the sprite moved. False,
    // changing nothing, without a dragged piece or when the pointer has not moved.
    bool FollowHorizontally(int32_t px, int32_t py, const Bounds& bounds, Layer* layer);

    // A plate's step: it moves along the axis of the pointer's larger motion (vertical on a
    // tie), at most maxStep pixels. A step that would leave the bounds or touch another piece
    // is refused and leaves the noted pointer as it was, so the pointer's lead keeps growing
    // until the way is free. True when the plate moved.
    bool SlideBlocked(int32_t px, int32_t py, const Bounds& bounds, int32_t maxStep,
                      Layer* layer);

    // Edges counted in: rectangles that only share an edge touch.
    static bool Touch(const Piece& a, const Piece& b);
    // Whether any piece touches the rectangle.
    bool AnyTouches(const Piece& area) const;
    // The sum over the pieces of |x - target|; targets has one entry per piece, extra pieces
    // count nothing.
    int32_t HorizontalDistance(const int32_t* targets, int32_t targetCount) const;

    static void PlaceSprite(const Piece& piece, Layer* layer);

private:
    bool Fits(const Piece& candidate, const Bounds& bounds) const;

    std::vector<Piece> pieces;
    int32_t dragged = -1;
    int32_t previousX = 0;
    int32_t previousY = 0;
};
