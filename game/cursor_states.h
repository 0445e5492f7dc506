// The pointer's states: the cell of the cursor sheet each one shows, and the animation that
// stands in for it.
#pragma once

enum class CursorAnim { None, Turning, Forward, Investigate };

struct CursorStateRow {
    const char* keyword;
    float u0, v0, u1, v1;
    bool setsRotation;
    float rotation;
    CursorAnim anim;
};

// Cells of the 8 x 6 cursor sheet, and the arrow that stands in for the cursor.
inline constexpr CursorStateRow kCursorStates[] = {
    {"NORMAL", 0.0f, 0.0f, 0.125f, 0.1667f, false, 0.0f, CursorAnim::None},
    {"DISABLED", 0.125f, 0.0f, 0.25f, 0.1667f, false, 0.0f, CursorAnim::None},
    {"HIDDEN", 0.875f, 0.8333f, 1.0f, 1.0f, false, 0.0f, CursorAnim::None},
    {"PICK", 0.125f, 0.3334f, 0.25f, 0.5f, false, 0.0f, CursorAnim::None},
    {"INVESTIGATE", 0.0f, 0.3334f, 0.125f, 0.5f, true, 0.0f, CursorAnim::Investigate},
    {"TRAVEL_NORTH", 0.0f, 0.1667f, 0.125f, 0.3334f, true, 0.0f, CursorAnim::Forward},
    {"TRAVEL_NORTHEAST", 0.125f, 0.1667f, 0.25f, 0.3334f, true, 2.355f, CursorAnim::Turning},
    {"TRAVEL_EAST", 0.25f, 0.1667f, 0.375f, 0.3334f, true, 3.141f, CursorAnim::Turning},
    {"TRAVEL_SOUTHEAST", 0.375f, 0.1667f, 0.5f, 0.3334f, true, 3.927f, CursorAnim::Turning},
    {"TRAVEL_SOUTH", 0.5f, 0.1667f, 0.625f, 0.3334f, true, 4.712f, CursorAnim::Turning},
    {"TRAVEL_SOUTHWEST", 0.625f, 0.1667f, 0.75f, 0.3334f, true, 5.5f, CursorAnim::Turning},
    {"TRAVEL_WEST", 0.75f, 0.1667f, 0.875f, 0.3334f, true, 0.0f, CursorAnim::Turning},
    {"TRAVEL_NORTHWEST", 0.875f, 0.1667f, 1.0f, 0.3334f, true, 7.07f, CursorAnim::Turning},
};
