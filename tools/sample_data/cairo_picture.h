// A picture drawn with Cairo for the sample data, handed out as straight ARGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

namespace sample_data {

class CairoPicture {
public:
    // Starts fully transparent.
    CairoPicture(int width, int height);
    ~CairoPicture();
    CairoPicture(const CairoPicture&) = delete;
    CairoPicture& operator=(const CairoPicture&) = delete;

    bool IsValid() const;
    int Width() const { return width; }
    int Height() const { return height; }
    cairo_t* Context() const { return context; }

    // Source colour from 0xAARRGGBB.
    void SetColor(uint32_t argb);
    void FillRect(double x, double y, double w, double h, uint32_t argb);
    // Text in "DejaVu Sans", centred on (cx, cy).
    void CenteredText(const char* text, double cx, double cy, double size, uint32_t argb,
                      bool bold = true);

    // Cairo keeps premultiplied alpha; the encoders want straight alpha.
    std::vector<uint32_t> Pixels() const;

private:
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
};

}  // namespace sample_data
