// Where a picture lies on a puzzle's sheet, as fractions of the sheet.
#pragma once

struct TextureRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};
