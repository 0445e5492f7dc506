// The textures and vertex buffers kept in memory for the graphics backends.
#include "engine/platform/resource_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ResourceTable;
using platform::TextureHandle;

// An adopted picture is the texture's copy itself: its pixels are neither copied nor
// held twice.
TEST(ResourceTableTest, AdoptedPixelsBecomeTheTextureCopyWithoutACopy)
{
    ResourceTable table;
    std::vector<uint32_t> picture = {0xFF112233u, 0x80445566u, 0x00778899u,
                                     0xFFAABBCCu, 0x01020304u, 0xFFFFFFFFu};
    const std::vector<uint32_t> expected = picture;
    const uint32_t* buffer = picture.data();
    const TextureHandle t = table.AdoptTexture(3, 2, &picture);
    ASSERT_NE(t, 0);
    EXPECT_TRUE(picture.empty());
    int32_t w = 0;
    int32_t h = 0;
    const uint32_t* copy = table.LockTexture(t, &w, &h);
    EXPECT_EQ(copy, buffer);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint32_t>(copy, copy + 6), expected);
    table.UnlockTexture(t);
}

// A picture that does not fill the size, or a size no texture may have, is refused and
// left with its caller.
TEST(ResourceTableTest, AdoptionRefusesPixelsThatDoNotFitTheSize)
{
    struct Case {
        int32_t width;
        int32_t height;
        size_t pixels;
    };
    const Case cases[] = {
        {3, 2, 5}, {3, 2, 7}, {0, 2, 0}, {2, -1, 0}, {16385, 1, 16385}, {2, 2, 0},
    };
    for (const Case& c : cases) {
        ResourceTable table;
        std::vector<uint32_t> picture(c.pixels, 0xFF00FF00u);
        EXPECT_EQ(table.AdoptTexture(c.width, c.height, &picture), 0)
            << c.width << "x" << c.height << " with " << c.pixels;
        EXPECT_EQ(picture.size(), c.pixels);
        EXPECT_TRUE(table.Textures().empty());
    }
    ResourceTable table;
    EXPECT_EQ(table.AdoptTexture(1, 1, nullptr), 0);
}

}  // namespace
