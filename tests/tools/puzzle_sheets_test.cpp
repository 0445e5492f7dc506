/*
 * Writes two frame sheets and a short tone into a temporary directory, then reads them back from
 * disk, decoding the sheets to probe their pixels but checking the tone only by its size.
 */
#include "tools/sample_data/puzzle_sheets.h"

#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/temp_dir.h"

namespace {

// An animation runs through every cell of its sheet: an empty cell would blink.
TEST(PuzzleSheets, EveryCellOfAFrameSheetIsDrawnAndATonesFileIsThere)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    const bool written = sample_data::WriteFrameSheet(out, "data/big.png", "BIG", 256, ~0u) &&
                         sample_data::WriteFrameSheet(out, "data/small.png", "S", 128, ~0u) &&
                         sample_data::WriteShortTone(out, "data/tone.ogg", 440.0, 2205);
    // Both libraries keep process-wide data, so it is released before the assertion, which would
    // leave the test early on a failed write.
    cairo_debug_reset_static_data();
    FcFini();
    ASSERT_TRUE(written);
    for (const auto& [path, cell] :
         {std::pair{"data/big.png", 256}, std::pair{"data/small.png", 128}}) {
        std::vector<uint8_t> bytes;
        platform::Image sheet;
        ASSERT_TRUE(ReadAssetFile((dir / path).c_str(), &bytes)) << path;
        ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &sheet)) << path;
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        // Probes each cell's centre: with 256-pixel cells x is 128, 384, 640, 896 and y is 128,
        // 384, 640, so 12 cells; 128-pixel cells give 48.
        for (int y = cell / 2; y < 768; y += cell) {
            for (int x = cell / 2; x < 1024; x += cell) {
                EXPECT_GT(sheet.pixels[static_cast<size_t>(y) * 1024 + x] >> 24, 0u)
                    << path << " " << x << "," << y;
            }
        }
    }
    std::vector<uint8_t> tone;
    EXPECT_TRUE(ReadAssetFile((dir / "data/tone.ogg").c_str(), &tone));
    EXPECT_GT(tone.size(), 100u);
}

}  // namespace
