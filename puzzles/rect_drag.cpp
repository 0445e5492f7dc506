/*
 * Moves rectangles after the pointer. Grab picks the piece and notes the pointer; the two step
 * methods then work from the difference between the new pointer and the noted one, so without a
 * successful Grab they do nothing. They differ in when they note the pointer again, which decides
 * how a piece behaves at an obstacle.
 */
#include "puzzles/rect_drag.h"

#include <algorithm>
#include <cstdlib>

#include "engine/layer.h"

int32_t RectDrag::Add(const Piece& piece)
{
    // Growing the vector can move the pieces, so a pointer from Get must not be kept across an
    // Add.
    pieces.push_back(piece);
    return GetCount() - 1;
}

RectDrag::Piece* RectDrag::Get(int32_t index)
{
    return index >= 0 && index < GetCount() ? &pieces[static_cast<size_t>(index)] : nullptr;
}

const RectDrag::Piece* RectDrag::Get(int32_t index) const
{
    return index >= 0 && index < GetCount() ? &pieces[static_cast<size_t>(index)] : nullptr;
}

int32_t RectDrag::Grab(int32_t px, int32_t py)
{
    dragged = -1;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const Piece& p = pieces[static_cast<size_t>(i)];
        // A piece at x 0 with width 50 is found for px 1 to 49, so a press on a shared edge finds
        // neither neighbour.
        if (p.x < px && px < p.x + p.w && p.y < py && py < p.y + p.h) {
            dragged = i;
            previousX = px;
            previousY = py;
            break;
        }
    }
    return dragged;
}

void RectDrag::PlaceSprite(const Piece& piece, Layer* layer)
{
    if (layer) {
        layer->MoveSprite(piece.sprite, static_cast<float>(piece.x), static_cast<float>(piece.y),
                          static_cast<float>(piece.x + piece.w),
                          static_cast<float>(piece.y + piece.h), 0.0f);
    }
}

bool RectDrag::FollowHorizontally(int32_t px, int32_t py, const Bounds& bounds, Layer* layer)
{
    Piece* piece = GetDraggedPiece();
    if (!piece || (px == previousX && py == previousY)) {
        return false;
    }
    const int32_t x = piece->x + (px - previousX);
    if (x < bounds.left) {
        piece->x = bounds.left;
    } else if (x + piece->w > bounds.right) {
        piece->x = bounds.right - piece->w;
    } else {
        piece->x = x;
    }
    PlaceSprite(*piece, layer);
    // Noted even when the piece was stopped at a bound, so it moves back as soon as the pointer
    // turns round.
    previousX = px;
    previousY = py;
    return true;
}

bool RectDrag::Fits(const Piece& candidate, const Bounds& bounds) const
{
    if (candidate.x < bounds.left || candidate.x + candidate.w > bounds.right ||
        candidate.y < bounds.top || candidate.y + candidate.h > bounds.bottom) {
        return false;
    }
    for (int32_t i = 0; i < GetCount(); ++i) {
        // The dragged piece is skipped, since a small step would nearly always touch its own old
        // place.
        if (i != dragged && Touch(candidate, pieces[static_cast<size_t>(i)])) {
            return false;
        }
    }
    return true;
}

bool RectDrag::SlideBlocked(int32_t px, int32_t py, const Bounds& bounds, int32_t maxStep,
                            Layer* layer)
{
    Piece* piece = GetDraggedPiece();
    if (!piece) {
        return false;
    }
    const int32_t dx = px - previousX;
    const int32_t dy = py - previousY;
    if (dx == 0 && dy == 0) {
        return false;
    }
    piece->axis = std::abs(dx) > std::abs(dy) ? kHorizontal : kVertical;
    Piece candidate = *piece;
    if (piece->axis == kHorizontal) {
        // With maxStep 4 and dx 10 the piece moves 4, and once the step is accepted the other 6
        // are dropped, because the pointer is noted in full.
        candidate.x += std::clamp(dx, -maxStep, maxStep);
    } else {
        candidate.y += std::clamp(dy, -maxStep, maxStep);
    }
    if (!Fits(candidate, bounds)) {
        return false;
    }
    *piece = candidate;
    PlaceSprite(*piece, layer);
    previousX = px;
    previousY = py;
    return true;
}

bool RectDrag::Touch(const Piece& a, const Piece& b)
{
    // A piece at x 0 with width 50 touches one at x 50 but not one at x 51, so sliding pieces keep
    // a gap of at least a pixel.
    return a.x <= b.x + b.w && a.x + a.w >= b.x && a.y <= b.y + b.h && a.y + a.h >= b.y;
}

bool RectDrag::AnyTouches(const Piece& area) const
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [&area](const Piece& p) { return Touch(p, area); });
}

int32_t RectDrag::HorizontalDistance(const int32_t* targets, int32_t targetCount) const
{
    int32_t sum = 0;
    // Null targets give a count of 0 and so a sum of 0, the same as a perfect match.
    const int32_t count = std::min(GetCount(), targets ? targetCount : 0);
    for (int32_t i = 0; i < count; ++i) {
        sum += std::abs(pieces[static_cast<size_t>(i)].x - targets[i]);
    }
    return sum;
}
