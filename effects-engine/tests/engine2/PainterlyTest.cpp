#include "effects-engine/src/art/Painterly.h"

#include <gtest/gtest.h>

#include <set>

#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/shared/SharedFilters.h"

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

TEST(Painterly, OilPaint)
{
    Picture src = random_picture(30, 20, 29);
    for (const float scale : {0.0f, -1.0f}) {
        Picture dst(30, 20);
        ASSERT_EQ(apply_effect_oil(src.get_view(), dst.get_view(), scale, 0, nullptr), 0);
        EXPECT_EQ(dst.bytes, src.bytes) << "a step of " << scale << " samples nothing";
    }
    Picture faded(30, 20);
    ASSERT_EQ(apply_effect_oil(src.get_view(), faded.get_view(), 1.0f, 100, nullptr), 0);
    EXPECT_EQ(faded.bytes, src.bytes);
    // Every output colour is one of the colours in its window.
    Picture painted(30, 20);
    ASSERT_EQ(apply_effect_oil(src.get_view(), painted.get_view(), 1.0f, 0, nullptr), 0);
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            bool found = false;
            for (int32_t yy = std::max(0, y - 5); yy < std::min(20, y + 5) && !found; ++yy) {
                for (int32_t xx = std::max(0, x - 5); xx < std::min(30, x + 5) && !found; ++xx) {
                    found = std::equal(src.at(xx, yy) + 1, src.at(xx, yy) + 4, painted.at(x, y) + 1);
                }
            }
            ASSERT_TRUE(found) << x << "," << y;
        }
    }
}

// The oil painting at a sampling step of 1 the straightforward way: scan the
// 10 x 10 window row by row, count each grey value, and keep the sample at
// which a count first passed every count before it.
std::vector<uint8_t> reference_oil(Picture& src)
{
    const int32_t w = src.width, h = src.height;
    const PixelBuffer grey = gray_plane(src.get_view());
    std::vector<uint8_t> out(src.bytes.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t counts[256] = {};
            int32_t best_count = 0;
            const uint8_t* best = src.at(x, y);
            for (int32_t yy = std::max(0, y - 5); yy < std::min(h, y + 5); ++yy) {
                for (int32_t xx = std::max(0, x - 5); xx < std::min(w, x + 5); ++xx) {
                    if (++counts[grey->row(yy)[xx]] > best_count) {
                        best_count = counts[grey->row(yy)[xx]];
                        best = src.at(xx, yy);
                    }
                }
            }
            uint8_t* o = out.data() + (static_cast<size_t>(y) * w + x) * 4;
            o[kAlpha] = src.at(x, y)[kAlpha];
            std::copy(best + 1, best + 4, o + 1);
        }
    }
    return out;
}

// The sliding window of the step of 1 picks the same sample as the scan:
// windows clipped at every edge, rows near the right edge (shorter than 16
// bytes of grey), values all different (count 1), few values (many tied
// counts), flat areas (one value 100 times) and ramps.
TEST(Painterly, OilSlidingWindowEqualsTheScan)
{
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {3, 2}, {9, 14}, {17, 5}, {40, 23}, {64, 33}};
    uint32_t seed = 40;
    for (const auto& [w, h] : sizes) {
        for (int kind = 0; kind < 4; ++kind) {
            Picture src = random_picture(w, h, ++seed);
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    uint8_t* p = src.at(x, y);
                    if (kind == 1) {
                        p[1] = p[2] = p[3] = static_cast<uint8_t>(p[1] % 3 * 100);
                    } else if (kind == 2) {
                        // Flat areas with a few specks; colours differ where greys agree.
                        p[1] = p[1] % 11 == 0 ? p[1] : 90;
                        p[2] = p[3] = p[1];
                    } else if (kind == 3) {
                        p[1] = static_cast<uint8_t>(x * 7 + y * 3);
                        p[2] = static_cast<uint8_t>(x + y);
                        p[3] = static_cast<uint8_t>(p[3] % 2 + y * 5);
                    }
                }
            }
            const std::vector<uint8_t> expected = reference_oil(src);
            Picture painted(w, h);
            ASSERT_EQ(apply_effect_oil(src.get_view(), painted.get_view(), 1.0f, 0, nullptr), 0);
            ASSERT_EQ(painted.bytes, expected) << w << "x" << h << " kind " << kind;
        }
    }
}

TEST(Painterly, PosterizeColourCounts)
{
    // One or two colours keep two leaves, and pixels of empty octants take a
    // neighbouring octant's colour; a larger budget keeps more colours.
    Picture src = random_picture(64, 48, 30);
    size_t previous = 0;
    for (const int32_t colors : {1, 2, 8, 40}) {
        Picture dst(64, 48);
        ASSERT_EQ(apply_effect_posterize(src.get_view(), dst.get_view(), colors, 100, 0, nullptr), 0);
        std::set<std::array<uint8_t, 3>> seen;
        for (size_t i = 0; i < dst.bytes.size(); i += 4) {
            seen.insert({dst.bytes[i + 1], dst.bytes[i + 2], dst.bytes[i + 3]});
        }
        if (colors <= 2) {
            EXPECT_EQ(seen.size(), 2u) << colors;
        } else {
            EXPECT_GT(seen.size(), previous) << colors;
        }
        previous = seen.size();
    }
}

TEST(Painterly, PencilOnAFlatPictureIsOneStroke)
{
    // No gradients: every stroke has length 0 and darkens its own pixel once.
    Picture src = flat_picture(25, 15, 90, 90, 90);
    Picture dst(25, 15);
    ASSERT_EQ(apply_effect_pencil(src.get_view(), dst.get_view(), 10.0f, 1.0f, 0.0f, 0, nullptr), 0);
    for (size_t i = 0; i < dst.bytes.size(); i += 4) {
        ASSERT_EQ(dst.bytes[i + 1], 127);  // trunc(255 / 2)
    }
    // Strokes are drawn where there are edges.
    Picture edges = random_picture(25, 15, 31);
    Picture drawn(25, 15);
    ASSERT_EQ(apply_effect_pencil(edges.get_view(), drawn.get_view(), 10.0f, 0.5f, 0.0f, 0, nullptr), 0);
    int darker = 0;
    for (size_t i = 0; i < drawn.bytes.size(); i += 4) {
        darker += drawn.bytes[i + 1] < 127;
    }
    EXPECT_GT(darker, 0);
}
