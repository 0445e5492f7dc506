// A picture drawn with Cairo for the sample data, handed out as straight ARGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

namespace sample_data {

// Text in "DejaVu Sans", its ink centred on (cx, cy). With maxWidth above 0 the size shrinks
// until the ink is no wider than that. Returns the size used.
double DrawCenteredText(cairo_t* cr, const char* text, double cx, double cy, double size,
                        uint32_t argb, bool bold = true, double maxWidth = 0.0);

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
    // Text in "DejaVu Sans", centred on (cx, cy); see DrawCenteredText.
    void CenteredText(const char* text, double cx, double cy, double size, uint32_t argb,
                      bool bold = true, double maxWidth = 0.0);
    // How wide the ink of the text is at that size.
    double InkWidth(const char* text, double size, bool bold = true) const;

    // Cairo keeps premultiplied alpha; the encoders want straight alpha.
    std::vector<uint32_t> Pixels() const;

private:
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
};

}  // namespace sample_data
