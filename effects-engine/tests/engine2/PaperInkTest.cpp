#include "effects-engine/src/art/PaperInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

TEST(PaperInk, OverlaysAreScaledToThePicture)
{
    // A flat overlay scales to the same flat overlay, so a small one and one
    // of the picture's size give the same picture.
    Picture src = random_picture(48, 36, 24);
    Picture small = flat_picture(7, 5, 150, 150, 150), full = flat_picture(48, 36, 150, 150, 150);
    using Look = int32_t (*)(const ImageView*, const ImageView*, const ImageView*);
    const Look looks[] = {
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_bleaching(s, d, 30, 50, 50, o, 0, nullptr);
        },
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_comicboom(s, d, 30, 50, o, 0, nullptr);
        },
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_grannyspaper(s, d, 30, 50, 50, o, o, 0, nullptr);
        },
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_pastelperfect(s, d, 30, 50, 50, o, 0, nullptr);
        },
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_sketchup(s, d, 30, 50, 50, o, 0, nullptr);
        },
        [](const ImageView* s, const ImageView* d, const ImageView* o) {
            return apply_effect_stenciler(s, d, 0.5f, 2, 10, 1.2f, 0x336699, o, 0, nullptr);
        },
    };
    for (size_t k = 0; k < std::size(looks); ++k) {
        Picture a(48, 36), b(48, 36);
        ASSERT_EQ(looks[k](src.get_view(), a.get_view(), small.get_view()), 0) << k;
        ASSERT_EQ(looks[k](src.get_view(), b.get_view(), full.get_view()), 0) << k;
        EXPECT_EQ(a.bytes, b.bytes) << "look " << k;
    }
}

TEST(PaperInk, FlatWhitePictures)
{
    Picture white = flat_picture(50, 40, 255, 255, 255);
    Picture texture = random_picture(50, 40, 25);
    // Gouache: bright areas take no texture, so every pixel is the ink.
    Picture gouache(50, 40);
    ASSERT_EQ(apply_effect_bleaching(white.get_view(), gouache.get_view(), 30, 50, 50, texture.get_view(), 0, nullptr),
              0);
    for (size_t i = 0; i < gouache.bytes.size(); i += 4) {
        ASSERT_EQ(gouache.bytes[i + 1], 112);
        ASSERT_EQ(gouache.bytes[i + 2], 66);
        ASSERT_EQ(gouache.bytes[i + 3], 20);
    }
    // Old paper on white paper: the ink times the vignette, 0.9 at the centre
    // and 0.9 - sqrt(0.5) at the top-left corner.
    Picture paper = flat_picture(50, 40, 255, 255, 255);
    Picture old(50, 40);
    ASSERT_EQ(apply_effect_grannyspaper(white.get_view(), old.get_view(), 30, 50, 50, texture.get_view(),
                                        paper.get_view(), 0, nullptr),
              0);
    EXPECT_EQ(old.at(25, 20)[1], 173);  // trunc(193 x 0.9)
    EXPECT_EQ(old.at(0, 0)[1], 37);     // trunc(193 x 0.19289)
    EXPECT_EQ(old.at(25, 20)[3], 96);   // trunc(107 x 0.9)
}

TEST(PaperInk, StencilFollowsTheGreenChannel)
{
    // Shift 0 and gamma 1 keep the stencil as it is; with a black colour on
    // white paper every channel becomes the green of the picture.
    Picture src = flat_picture(40, 30, 10, 200, 30);
    Picture paper = flat_picture(40, 30, 255, 255, 255);
    Picture dst(40, 30);
    ASSERT_EQ(apply_effect_stenciler(src.get_view(), dst.get_view(), 1000.0f, 0, 0, 1.0f, 0, paper.get_view(), 0,
                                     nullptr),
              0);
    for (size_t i = 0; i < dst.bytes.size(); i += 4) {
        ASSERT_NEAR(dst.bytes[i + 1], 200, 1);
        ASSERT_EQ(dst.bytes[i + 1], dst.bytes[i + 3]);
    }
    // No border width: the stencil is full everywhere but at the centre.
    Picture none(40, 30);
    ASSERT_EQ(apply_effect_stenciler(src.get_view(), none.get_view(), 0.0f, 0, 0, 1.0f, 0, paper.get_view(), 0,
                                     nullptr),
              0);
    EXPECT_EQ(none.at(0, 0)[1], 0);
    EXPECT_EQ(none.at(20, 15)[1], 200);
}

// Water colour worked out from its formula on a small picture: Y, Cr, Cb
// planes in 14-bit fixed point (stored as bytes), the Sobel edge of Y scaled
// by lines, the chroma smoothed along the row (3 c[x] + c[x -+ 1] + c[x -+ 2])
// / 7 - 128, the colour from the luma and the smoothed chroma, each channel
// quantised to ceil(i / 32) x 32 (at most 255), darkened by the edge, then
// contrast and brightness; lines, brightness and contrast clamped to 1..99.
TEST(PaperInk, WaterColourFollowsItsFormula)
{
    constexpr int32_t W = 11, H = 7;
    struct Case {
        int32_t lines, brightness, contrast;
    };
    for (const Case& c : {Case{30, 55, 60}, Case{80, 40, 90}, Case{150, -5, 0}}) {
        Picture src = random_picture(W, H, 41);
        Picture dst = src;
        ASSERT_EQ(apply_effect_acquarello(src.get_view(), dst.get_view(), c.lines, c.brightness, c.contrast, 0,
                                          nullptr),
                  0);
        const int32_t lines = std::clamp(c.lines, 1, 99), brightness = std::clamp(c.brightness, 1, 99),
                      contrast = std::clamp(c.contrast, 1, 99);
        std::vector<int32_t> Y(W * H), Cr(W * H), Cb(W * H);
        for (int32_t i = 0; i < W * H; ++i) {
            const uint8_t* p = src.bytes.data() + 4 * i;
            const int32_t r = p[kRed], g = p[kGreen], b = p[kBlue];
            Y[i] = (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14;
            Cr[i] = static_cast<uint8_t>(((r - Y[i]) * 11682 + 2105344) >> 14);
            Cb[i] = static_cast<uint8_t>(((b - Y[i]) * 9241 + 2105344) >> 14);
        }
        const auto at = [&](const std::vector<int32_t>& plane, int32_t x, int32_t y) {
            return plane[std::clamp(y, 0, H - 1) * W + std::clamp(x, 0, W - 1)];
        };
        const auto smoothed = [&](const std::vector<int32_t>& plane, int32_t x, int32_t y) {
            return (3 * at(plane, x, y) + at(plane, x - 1, y) + at(plane, x + 1, y) + at(plane, x - 2, y) +
                    at(plane, x + 2, y)) / 7 - 128;
        };
        const auto quantised = [](int32_t v) {
            v = std::clamp(v, 0, 255);
            return std::min((v + 31) / 32 * 32, 255);
        };
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) {
                const int32_t gx = at(Y, x - 1, y - 1) + 2 * (at(Y, x - 1, y) - at(Y, x + 1, y)) + at(Y, x - 1, y + 1) -
                                   at(Y, x + 1, y - 1) - at(Y, x + 1, y + 1);
                const int32_t gy = 2 * (at(Y, x, y - 1) - at(Y, x, y + 1)) + at(Y, x - 1, y - 1) + at(Y, x + 1, y - 1) -
                                   at(Y, x - 1, y + 1) - at(Y, x + 1, y + 1);
                const int32_t e = std::clamp(lines * (std::abs(gx) + std::abs(gy)) / 50, 0, 255);
                const int32_t q = 255 - e;
                const int32_t cr = smoothed(Cr, x, y), cb = smoothed(Cb, x, y), K = at(Y, x, y);
                const int32_t colour[3] = {K + ((cr * 22987 + 8192) >> 14), K + ((8192 - 5636 * cb - 11698 * cr) >> 14),
                                           K + ((cb * 29049 + 8192) >> 14)};
                const uint8_t* got = dst.at(x, y);
                EXPECT_EQ(got[kAlpha], 255);
                for (int k = 0; k < 3; ++k) {
                    const int32_t t = quantised(colour[k]) * q / 255;
                    const int32_t expected = std::clamp(brightness * (contrast * (t - 128) / 50 + 128) / 50, 0, 255);
                    ASSERT_EQ(got[kRed + k], expected) << c.lines << " " << x << "," << y << " channel " << k;
                }
            }
        }
    }
}
