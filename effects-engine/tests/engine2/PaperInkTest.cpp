#include "effects-engine/src/PaperInk.h"

#include <gtest/gtest.h>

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
