// The pop-art looks map large tiles through a table of the colours
// recolour_hue gives each pair of largest and smallest channel; against
// recolour_hue pixel by pixel, bytes equal, on tiles above the size where
// the table takes over (the checksum table's pictures stay below it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/art/Patterns.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

void paste(const ImageView& tile, const ImageView& destination, int32_t x0, int32_t y0)
{
    for (int32_t y = 0; y < tile.height; ++y) {
        std::memcpy(destination.row(y0 + y) + 4 * x0, tile.row(y), 4 * static_cast<size_t>(tile.width));
    }
}

struct Hues {
    float h1, h2, h3, h4, saturation;
};
// the look's own, a saturation push and a pull past the ends
constexpr Hues kHues[] = {{0.0f, 90.0f, 180.0f, 270.0f, 0.0f}, {33.0f, 359.0f, 120.5f, 7.0f, 40.0f},
                          {300.0f, 10.0f, 200.0f, 60.0f, -75.0f}};

TEST(PopArtRecolour, TilesMatchRecolourHuePixelByPixel)
{
    const int32_t w = 1101, h = 1003;  // tiles of 550 x 501 and 551 x 502
    TestImage source(w, h, 4, 23);
    const ImageView src = source.view();
    for (const Hues& c : kHues) {
        TestImage fast(w, h), slow(w, h);
        const ImageView f = fast.view(), r = slow.view();
        ASSERT_EQ(apply_effect_popart(&src, &f, c.h1, c.h2, c.h3, c.h4, c.saturation, nullptr), 0);
        const int32_t w2 = w / 2, h2 = h / 2;
        const struct {
            int32_t x, y, width, height;
            float hue;
        } tiles[4] = {{0, 0, w2, h2, c.h1}, {w2, 0, w - w2, h2, c.h2}, {0, h2, w2, h - h2, c.h3},
                      {w2, h2, w - w2, h - h2, c.h4}};
        for (const auto& t : tiles) {
            TestImage scaled(t.width, t.height), recoloured(t.width, t.height);
            const ImageView sv = scaled.view(), rv = recoloured.view();
            ASSERT_EQ(resize_image(&src, &sv), 0);
            recolour_hue(&sv, &rv, t.hue, c.saturation);
            paste(rv, r, t.x, t.y);
        }
        ASSERT_EQ(fast.bytes, slow.bytes) << c.h1 << " " << c.saturation;
    }
}

TEST(PopArtRecolour, BandsMatchRecolourHuePixelByPixel)
{
    const int32_t w = 2403, h = 577;  // bands of 600 x 577
    TestImage source(w, h, 4, 29);
    const ImageView src = source.view();
    for (const Hues& c : kHues) {
        for (const float position : {0.0f, 37.5f, 95.0f}) {
            TestImage fast(w, h, 4, 31), slow(w, h, 4, 31);
            const ImageView f = fast.view(), r = slow.view();
            ASSERT_EQ(apply_effect_popart2(&src, &f, c.h1, c.h2, c.h3, c.h4, c.saturation, position, nullptr), 0);
            const int32_t b = w / 4;
            const int32_t offset = static_cast<int32_t>(
                std::clamp(static_cast<float>(w) / 100.0f * position, 0.0f, static_cast<float>(w - b)));
            const ImageView band{src.row(0) + 4 * static_cast<size_t>(offset), h, b, src.stride_bytes};
            const float hues[4] = {c.h1, c.h2, c.h3, c.h4};
            for (int k = 0; k < 4; ++k) {
                TestImage recoloured(b, h);
                const ImageView rv = recoloured.view();
                recolour_hue(&band, &rv, hues[k], c.saturation);
                paste(rv, r, k * b, 0);
            }
            ASSERT_EQ(fast.bytes, slow.bytes) << c.h1 << " " << c.saturation << " " << position;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
