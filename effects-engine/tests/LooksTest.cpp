// Worked examples of the looks and retouch operations, called on their cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "effects-engine/src/retouch/EyeSkinRetouch.h"
#include "effects-engine/src/statics/InterruptFlagTable.h"
#include "effects-engine/src/looks/PresetLooks.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/looks/TableLooks.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "effects-engine/src/looks/Vignette.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// The pattern has to hold four bytes, alpha first, as the tests below index pixels. Byte i takes
// pixel[i % 4], so byte 6 takes entry 2, the green of the second pixel; a shorter vector would be
// read past its end.
TestImage filled(int32_t w, int32_t h, std::vector<uint8_t> pixel)
{
    TestImage image(w, h);
    for (size_t i = 0; i < image.bytes.size(); ++i) {
        image.bytes[i] = pixel[i % 4];
    }
    return image;
}

// Compares the three colour bytes of a pixel with each other and skips alpha at offset 0. One
// tinted pixel is enough for false, and a picture without pixels counts as grey.
bool is_grey(const TestImage& image)
{
    for (size_t i = 0; i < image.bytes.size(); i += 4) {
        if (image.bytes[i + 1] != image.bytes[i + 2] || image.bytes[i + 2] != image.bytes[i + 3]) {
            return false;
        }
    }
    return true;
}

TEST(Vignette, RadiusZeroColoursOnlyTheFirstAndLastRowAndRadiiAreLimited)
{
    TestImage image(6, 5, 4, 81), out(6, 5);
    ImageView s = image.view(), d = out.view();
    // The colour 0x102030 has to arrive as red 0x10, green 0x20, blue 0x30, which are bytes 1 to 3
    // of a pixel. Alpha is left out of the comparison on the two coloured rows, while the rows
    // between must match in all four bytes.
    ASSERT_EQ(apply_vignette(&s, &d, 0x102030, 0, 2, 0, nullptr), OK);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const uint8_t* p = out.at(x, y);
            if (y == 0 || y == 4) {
                EXPECT_EQ(std::vector<uint8_t>(p + 1, p + 4), (std::vector<uint8_t>{0x10, 0x20, 0x30}));
            } else {
                EXPECT_EQ(0, std::memcmp(p, image.at(x, y), 4));
            }
        }
    }
    TestImage wide(6, 5), capped(6, 5), unknown(6, 5), square(6, 5);
    ImageView w = wide.view(), c = capped.view(), u = unknown.view(), q = square.view();
    // A radius of 1000 has to give the same bytes as 100.
    apply_vignette(&s, &w, 0, 1000, 3, 0, nullptr);
    apply_vignette(&s, &c, 0, 100, 3, 0, nullptr);
    EXPECT_EQ(wide.bytes, capped.bytes);
    // Both calls share the radius 60 and differ in the mode alone, so equal bytes mean that the
    // unlisted mode 9 falls back to what mode 3 does.
    apply_vignette(&s, &u, 0, 60, 9, 0, nullptr);
    apply_vignette(&s, &q, 0, 60, 3, 0, nullptr);
    EXPECT_EQ(unknown.bytes, square.bytes);
}

TEST(PresetLooks, GreyStaysGreyInDramaOnlyAndSunnyStopsAtOnce)
{
    const TestImage grey = filled(12, 9, {255, 120, 120, 120});
    TestImage drama(12, 9), retro(12, 9), sunny(12, 9);
    TestImage source = grey;
    ImageView s = source.view(), d = drama.view(), r = retro.view(), u = sunny.view();
    ASSERT_EQ(apply_drama(&s, &d, 0, nullptr), OK);
    ASSERT_EQ(apply_retro(&s, &r, 0, nullptr), OK);
    ASSERT_EQ(apply_sunny(&s, &u, 0, nullptr), OK);
    EXPECT_TRUE(is_grey(drama));
    EXPECT_FALSE(is_grey(retro));
    EXPECT_FALSE(is_grey(sunny));

    // The flag is raised before the look starts, so the look has to notice it before writing its
    // first pixel. The destination is filled with 1, 2, 3, 4, which differs from the grey source
    // in each byte, so even one written pixel would show. Being interrupted still returns OK, so
    // callers can't tell it from the result code.
    InterruptFlagTable table;
    table.init();
    const int32_t id = table.obtain();
    table.interrupt(id);
    TestImage untouched = filled(12, 9, {1, 2, 3, 4});
    ImageView v = untouched.view();
    EXPECT_EQ(apply_sunny(&s, &v, 30, table.flag_for(true, id)), OK);
    EXPECT_EQ(untouched.bytes, filled(12, 9, {1, 2, 3, 4}).bytes);
}

TEST(TableLooks, TranquilPolynomialsAndBrightness)
{
    // On a black pixel a polynomial leaves just its constant term, so this pins the offsets:
    // nothing in red and green, 66 in blue. The odd alpha of 200 shows that alpha is passed
    // through rather than set to 255.
    TestImage black = filled(2, 2, {200, 0, 0, 0}), out(2, 2);
    ImageView s = black.view(), d = out.view();
    ASSERT_EQ(apply_tranquil(&s, &d, 50, 50, 0, nullptr), OK);
    EXPECT_EQ(std::vector<uint8_t>(out.bytes.begin(), out.bytes.begin() + 4), (std::vector<uint8_t>{200, 0, 0, 66}));
    TestImage any(3, 2, 4, 90), dark(3, 2);
    ImageView a = any.view(), k = dark.view();
    // The same call with its second setting at 0 instead of 50 turns the colours black, including
    // the blue offset seen above. Alpha, at i % 4 == 0, still comes from the source.
    ASSERT_EQ(apply_tranquil(&a, &k, 50, 0, 0, nullptr), OK);
    for (size_t i = 0; i < dark.bytes.size(); ++i) {
        EXPECT_EQ(dark.bytes[i], i % 4 == 0 ? any.bytes[i] : 0);
    }
}

TEST(TableLooks, UnknownModesUseTheDefaultTables)
{
    TestImage image(5, 4, 4, 91), one(5, 4), other(5, 4);
    ImageView s = image.view(), a = one.view(), b = other.view();
    // The fallback differs between the two looks: 77 must act as mode 0 here, while -3 must act as
    // mode 1 in the tan below. Both pairs write into the same two pictures, so the first
    // comparison has to stay ahead of the second pair.
    apply_crossprocess(&s, &a, 0, 0, nullptr);
    apply_crossprocess(&s, &b, 77, 0, nullptr);
    EXPECT_EQ(one.bytes, other.bytes);
    apply_sunlesstan(&s, &a, 1, 0, nullptr);
    apply_sunlesstan(&s, &b, -3, 0, nullptr);
    EXPECT_EQ(one.bytes, other.bytes);
}

TEST(ColourEffects, FilmWithIdentityLevelsIsASuccessfulNoOp)
{
    // Levels that change nothing succeed rather than fail, so the film page never reports an error for them.
    TestImage image(5, 3, 4, 92), out(5, 3), graded(5, 3);
    ImageView s = image.view(), d = out.view(), g = graded.view();
    EXPECT_EQ(apply_film(&s, &d, 0, 1, 0, 1, 1, 0, 0), OK);
    EXPECT_EQ(out.bytes, image.bytes);
    // Raising the fifth level from 1 to 2 must change the picture. Without this check, a film look
    // that ignored its levels and just copied would pass the test.
    EXPECT_EQ(apply_film(&s, &g, 0, 1, 0, 1, 2, 0, 0), OK);
    EXPECT_NE(graded.bytes, image.bytes);
}

TEST(ColourEffects, KnownPixels)
{
    TestImage white = filled(1, 1, {255, 255, 255, 255}), out(1, 1);
    ImageView s = white.view(), d = out.view();
    ASSERT_EQ(apply_blackandwhite(&s, &d, 0, 0, nullptr), OK);
    EXPECT_EQ(out.bytes, (std::vector<uint8_t>{255, 237, 237, 237}));
    // Red 10, green 90, blue 40 with alpha 0 becomes an opaque grey of 90, the value of the
    // largest channel. The source's alpha is not carried over here, unlike in most looks tested in
    // this file.
    TestImage clear = filled(1, 1, {0, 10, 90, 40});
    ImageView c = clear.view();
    ASSERT_EQ(apply_teethwhiten(&c, &d, 0), OK);
    EXPECT_EQ(out.bytes, (std::vector<uint8_t>{255, 90, 90, 90}));
}

// The recolouring through its table of largest and smallest channel against
// the HSL round trip of every pixel, in place as well, alpha kept.
TEST(ColourEffects, InvertEqualsTheHslRoundTripOfEachPixel)
{
    // A row of 67 pixels is 64 + 3, so it doesn't divide evenly into blocks of 4, 8 or 16 pixels.
    TestImage image(67, 3, 4, 95);
    for (const bool invert : {false, true}) {
        // Pairs of saturation change and hue in degrees. The change 2.0 pushes any saturation to
        // the upper limit 1, and -0.45 takes the weaker ones down to 0, so both ends of the clamp
        // are reached.
        for (const auto& [delta, hue] : {std::pair{0.0f, 0.0f}, {0.3f, 200.0f}, {-0.45f, 33.0f}, {2.0f, 359.0f}}) {
            TestImage out(67, 3), in_place = image;
            ImageView s = image.view(), d = out.view(), p = in_place.view();
            ASSERT_EQ(apply_invert(&s, &d, delta, hue, invert, nullptr), OK);
            // Source and destination are the same view here, so a pixel must be read completely
            // before its bytes are overwritten.
            ASSERT_EQ(apply_invert(&p, &p, delta, hue, invert, nullptr), OK);
            EXPECT_EQ(in_place.bytes, out.bytes);
            for (size_t i = 0; i < image.bytes.size(); i += 4) {
                int32_t c[3] = {image.bytes[i + kRed], image.bytes[i + kGreen], image.bytes[i + kBlue]};
                // Inversion comes before the conversion to HSL, so the lightness kept below is
                // that of the inverted colour: a red of 200 enters as 55.
                for (int32_t& v : c) {
                    v = invert ? 255 - v : v;
                }
                const Hsl hsl = rgb_to_hsl(c[0], c[1], c[2]);
                // The hue is replaced, not turned, and is given to hsl_to_rgb as a fraction: 200
                // degrees becomes 0.556. Saturation is shifted and clamped, for example 0.3 - 0.45
                // to 0, which gives a grey whatever the hue.
                const Rgb rgb = hsl_to_rgb(hue / 360.0f, clamp_float(hsl.s + delta, 0.0f, 1.0f), hsl.l);
                const uint8_t expected[4] = {image.bytes[i + kAlpha], clamp_byte(rgb.r), clamp_byte(rgb.g),
                                             clamp_byte(rgb.b)};
                ASSERT_EQ(std::memcmp(&out.bytes[i], expected, 4), 0) << invert << " " << delta << " " << i;
            }
        }
    }
}

TEST(ColourEffects, VintageWithoutAmountAndLomoWithoutSpread)
{
    TestImage image(7, 5, 4, 93), out(7, 5);
    ImageView s = image.view(), d = out.view();
    // Mode 1 is not in this list, so its result at amount 0 is not pinned here; the clamping test
    // further down runs it along with the others.
    for (const int32_t mode : {0, 2, 3, 4}) {
        ASSERT_EQ(apply_vintage(&s, &d, 0.0f, mode, 0, nullptr), OK);
        EXPECT_EQ(out.bytes, image.bytes) << mode;
    }
    // With a spread of 0 the divisor q of the darkening formula is 0 as well, and at the centre
    // pixel the quotient would be 0 / 0. The expected picture is black there too, so no pixel may
    // end up with a NaN factor.
    ASSERT_EQ(apply_lomo(&s, &d, 0.0f, 0.0f, 0.5f, 111, 0, nullptr), OK);
    for (size_t i = 0; i < out.bytes.size(); ++i) {
        EXPECT_EQ(out.bytes[i], i % 4 == 0 ? image.bytes[i] : 0);
    }
}

// The darkening against its formula, on landscape and portrait pictures with
// odd and even sides (the factors of mirrored distances are shared): each
// channel the table's byte times exp(-(dx * dx + dy * dy) / q), truncated.
// The table is read off 1 x 1 pictures, whose only pixel is the centre.
TEST(ColourEffects, LomoDarkeningFollowsItsFormula)
{
    const float v = 0.4f, contrast = 0.3f, amount = 0.6f;
    const int32_t mode = 123;
    uint8_t table[4][256];
    for (int i = 0; i < 256; ++i) {
        // In a 1 x 1 picture dx and dy are 0 and the factor is exp(0) = 1, so the output is the
        // bare table value. One grey pixel probes the three colour tables at once. The table's
        // alpha row stays unset and is not read.
        TestImage one = filled(1, 1, {7, static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)});
        TestImage out(1, 1);
        ImageView s = one.view(), d = out.view();
        ASSERT_EQ(apply_lomo(&s, &d, v, contrast, amount, mode, 0, nullptr), OK);
        for (int c = kRed; c <= kBlue; ++c) {
            table[c][i] = out.bytes[c];
        }
    }
    for (const auto& [w, h] : {std::pair{41, 9}, std::pair{9, 41}, std::pair{10, 40}, std::pair{33, 33}}) {
        TestImage image(w, h, 4, 71), out(w, h);
        ImageView s = image.view(), d = out.view();
        ASSERT_EQ(apply_lomo(&s, &d, v, contrast, amount, mode, 0, nullptr), OK);
        // The longer side sets the spread for both directions. For 41 x 9 it is 82 * 0.4 = 32.8,
        // so q is about 2151.7; the corner (0, 0) has dx = -20 and dy = -4, a factor of exp(-416 /
        // 2151.7) = 0.824, and a table value of 200 ends as 164.
        const float spread = static_cast<float>(2 * std::max(w, h)) * v;
        // The spread is rounded to float first and squared in double. The comparison below is
        // exact and truncates, so another order of rounding could push a product across a whole
        // number and fail it by one.
        const double q = 2.0 * double{spread} * double{spread};
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // The centre is a whole pixel, so an even side is lopsided: a width of 10 has its
                // centre at 5 and distances from -5 to 4. Code that mirrors factors has to allow
                // for the extra column on the left.
                const double dx = x - (w >> 1), dy = y - (h >> 1);
                const double factor = std::exp(-(dy * dy + dx * dx) / q);
                const uint8_t* in = image.at(x, y);
                const uint8_t* got = out.at(x, y);
                EXPECT_EQ(got[kAlpha], in[kAlpha]);
                for (int c = kRed; c <= kBlue; ++c) {
                    ASSERT_EQ(got[c], static_cast<int32_t>(table[c][in[c]] * factor)) << w << "x" << h << " " << x
                                                                                     << "," << y << " " << c;
                }
            }
        }
    }
}

TEST(ColourEffects, CrossprocessingContrastWindow)
{
    TestImage ramp(256, 1), out(256, 1), curve(256, 1);
    for (int i = 0; i < 256; ++i) {
        ramp.bytes[4 * i] = 255;
        ramp.bytes[4 * i + 1] = ramp.bytes[4 * i + 2] = ramp.bytes[4 * i + 3] = static_cast<uint8_t>(i);
    }
    ImageView s = ramp.view(), d = out.view();
    // At contrast 1 the ramp collapses to two values: inputs up to 127 give the curve's value for
    // 0 and those from 128 its value for 255. At contrast 0, below, each input goes through the
    // curve unchanged.
    ASSERT_EQ(apply_crossprocessing(&s, &d, 1.0f, 0.5f, 0, 0, nullptr), OK);
    const uint8_t low = contrast_curve(0, 2.0f), high = contrast_curve(255, 2.0f);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(out.bytes[4 * i + kRed], i <= 127 ? low : high) << i;
    }
    ASSERT_EQ(apply_crossprocessing(&s, &d, 0.0f, 0.5f, 0, 0, nullptr), OK);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(out.bytes[4 * i + kRed], contrast_curve(i, 2.0f)) << i;
    }
}

// Contrast (crossprocessing, lomo) and amount (vintage) hold within 0..1:
// values beyond are clamped, NaN taken as 0, so each call gives the bytes of
// the value it is clamped to.
TEST(ColourEffects, ParametersBeyondTheirRangesAreClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN compares false with both limits, so a clamp made of plain comparisons can let it
    // through. It is tried with either sign, because a NaN has to become 0 whatever its sign bit
    // says.
    const std::pair<float, float> cases[] = {{nan, 0.0f}, {-nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f},
                                             {7.5f, 1.0f}, {-0.25f, 0.0f}};
    TestImage image(13, 7, 4, 96);
    ImageView s = image.view();
    // Numbers the looks so that one loop can run them: 0 and 1 are crossprocessing in modes 0 and
    // 2, 2 is lomo, and 3 to 7 are vintage in modes 0 to 4. A new case has to come before the
    // default, and then both the offset in look - 3 and the loop's bound of 8 must move with it.
    const auto runs = [&](float p, int look, TestImage& out) {
        ImageView d = out.view();
        switch (look) {
        case 0: return apply_crossprocessing(&s, &d, p, 0.4f, 0, 0, nullptr);
        case 1: return apply_crossprocessing(&s, &d, p, 0.4f, 2, 0, nullptr);
        case 2: return apply_lomo(&s, &d, 0.6f, p, 0.3f, 250, 0, nullptr);
        default: return apply_vintage(&s, &d, p, look - 3, 0, nullptr);
        }
    };
    for (int look = 0; look < 8; ++look) {
        for (const auto& [value, clamped] : cases) {
            // Fresh pictures for each pair, so bytes of an earlier look can't make the two results
            // agree.
            TestImage got(13, 7), expected(13, 7);
            ASSERT_EQ(runs(value, look, got), OK) << look << " " << value;
            ASSERT_EQ(runs(clamped, look, expected), OK);
            EXPECT_EQ(got.bytes, expected.bytes) << look << " " << value;
        }
    }
}

TEST(ColourEffects, RecombinedLuminanceOfTheSamePictureIsNearlyItself)
{
    TestImage image(9, 7, 4, 94);
    // The destination starts as a copy of the source rather than blank, so both views show the
    // same picture when the call begins. Splitting and recombining may then cost up to 3 levels
    // per byte.
    TestImage out = image;
    ImageView s = image.view(), d = out.view();
    ASSERT_EQ(apply_colors_preserved(&s, &d), OK);
    for (size_t i = 0; i < image.bytes.size(); ++i) {
        EXPECT_NEAR(out.bytes[i], image.bytes[i], 3) << i;
    }
}

TEST(AutoToneLooks, AFlatPictureKeepsItsTone)
{
    // A picture of one grey level keeps its tone: stretching that one level would turn it black.
    const TestImage flat = filled(30, 20, {255, 90, 140, 60});
    TestImage source = flat, out(30, 20);
    ImageView s = source.view(), d = out.view();
    // Starts as true so that the check below proves the call itself cleared it.
    bool stopped = true;
    ASSERT_EQ(automatic_tone(&s, &d, nullptr, &stopped), OK);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(out.bytes, flat.bytes);
    ASSERT_EQ(apply_custom_enhance(&s, &d, 2.0f, 1.0f, 0, nullptr), OK);
    EXPECT_EQ(out.bytes, flat.bytes);
}

TEST(AutoToneLooks, GrainLeavesTheLibraryRandomStateAlone)
{
    // The same seed replays the same sequence, so after the second srand the next rand() must be
    // the first value again. A look that drew from rand() or called srand() itself would shift it,
    // and with it the random numbers of the whole program.
    std::srand(1234);
    const int expected = std::rand();
    std::srand(1234);
    TestImage image(16, 16, 4, 95), out(16, 16);
    ImageView s = image.view(), d = out.view();
    ASSERT_EQ(apply_cinerama(&s, &d, 0, nullptr), OK);
    ASSERT_EQ(apply_yestercolor(&s, &d, 0, 0, 0, nullptr), OK);
    EXPECT_EQ(std::rand(), expected);
}

TEST(EyeRetouch, RedEyeTestsAndItsFlag)
{
    // Centre (2, 2), radius 2.9: columns trunc(2 - 2.9) = 0 up to trunc(2 + 2.9)
    // = 4 (exclusive), and only pixels within distance 2 are tested.
    TestImage image = filled(6, 6, {255, 200, 0, 0}), out(6, 6);
    *reinterpret_cast<uint32_t*>(image.at(2, 3)) = 0xFF000000u;  // black: 0/0 is not red
    // The core is given a destination that already holds the picture. The wrapper is tested
    // further down with a zeroed result and has to deliver the untouched pixels as well.
    TestImage copy = image;
    ImageView s = image.view(), d = copy.view();
    ASSERT_EQ(apply_redeye(&s, &d, 2, 2, 2.9f), OK);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            // The column limit matters for one pixel: (4, 2) is at distance 2 but lies on the
            // exclusive end column 4. Rows have no such limit, so (2, 4), just as far away, is
            // changed.
            const bool inside = (x - 2) * (x - 2) + (y - 2) * (y - 2) <= 4 && x < 4;
            const bool black = x == 2 && y == 3;
            EXPECT_EQ(copy.at(x, y)[kRed], inside && !black ? 0 : image.at(x, y)[kRed]) << x << "," << y;
        }
    }
    TestImage unchanged = image;
    ImageView u = unchanged.view();
    // A disc of radius 3 around (-1, 2) would still cover red pixels such as (0, 2). A centre
    // outside the picture makes the call do nothing, and this counts as success.
    ASSERT_EQ(apply_redeye(&s, &u, -1, 2, 3.0f), OK);
    EXPECT_EQ(unchanged.bytes, image.bytes);

    IEffectsWrapperStatics& statics = effects_wrapper_statics();
    // The wrapper takes lengths in bytes, here 6 * 6 * 4 = 144 for source and result alike.
    std::vector<uint8_t> array(6 * 6 * 4, 9);
    std::vector<uint8_t> result(array.size());
    EXPECT_EQ(statics.effect_redeye(144, array.data(), 6, 6, 144, result.data(), 6, 6, 2, 2, 2, false, -1), 0);
}

TEST(EyeRetouch, ColourEyeAndBlemishEdges)
{
    TestImage image(11, 9, 4, 96), out(11, 9);
    for (size_t i = 0; i < image.bytes.size(); i += 4) {
        image.bytes[i] = 255;  // opaque, as photos are
    }
    ImageView s = image.view(), d = out.view();
    const int32_t x = 5, y = 4;
    const float r = 3;
    // The positions and radii are arrays, with the number of eyes after them; a single variable's
    // address serves as an array of one. With a count of 0 the result must still be a full copy of
    // the source.
    ASSERT_EQ(apply_coloreye(&s, &d, 120, 0, &x, &y, &r, 0, nullptr), OK);
    EXPECT_EQ(out.bytes, image.bytes);
    ASSERT_EQ(apply_coloreye(&s, &d, 120, 0, &x, &y, &r, 1, nullptr), OK);
    const uint8_t* p = out.at(5, 4);
    const Hsl before = rgb_to_hsl(image.at(5, 4)[kRed], image.at(5, 4)[kGreen], image.at(5, 4)[kBlue]);
    const Hsl after = rgb_to_hsl(p[kRed], p[kGreen], p[kBlue]);
    EXPECT_NEAR(after.l, before.l, 0.01f);
    // The corner is about 6.4 pixels from the centre (5, 4), well outside the radius 3.
    EXPECT_EQ(0, std::memcmp(out.at(0, 0), image.at(0, 0), 4));

    const int32_t radius = 50, none = 0, some = 80, off = -1;
    // Three ways through the blemish fix: strength 0 and a centre at x = -1 both leave a plain
    // copy, and only a centre inside with strength 80 changes something. The radius 50 is larger
    // than the 11 x 9 picture, so the work has to be cut off at its edges.
    ASSERT_EQ(apply_blemishfix(&s, &d, &x, &y, &radius, &none, 1, 0, nullptr), OK);
    EXPECT_EQ(out.bytes, image.bytes);
    ASSERT_EQ(apply_blemishfix(&s, &d, &off, &y, &radius, &some, 1, 0, nullptr), OK);
    EXPECT_EQ(out.bytes, image.bytes);
    ASSERT_EQ(apply_blemishfix(&s, &d, &x, &y, &radius, &some, 1, 0, nullptr), OK);
    EXPECT_NE(out.bytes, image.bytes);
}

// A small eye as the program hands it over (bytes blue, green, red, alpha):
// a red pupil in a blue-grey iris, light skin around it, and a brown brow
// line across the top of the ring.
struct Eye {
    static constexpr int32_t kSize = 21, kCentre = 10;
    // The values index the colour table in bgra(), so the order here and the order of its rows
    // must change together.
    enum Part { Skin, Brow, Iris, Pupil };
    static Part part_at(int32_t x, int32_t y)
    {
        // Squared distances keep this in whole numbers: the pupil has radius 3, the iris radius 6.
        // The order of the tests decides overlaps: (10, 4) is at distance 6 and in a brow row, but
        // counts as iris.
        const int32_t d2 = (x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre);
        if (d2 <= 9) {
            return Pupil;
        }
        if (d2 <= 36) {
            return Iris;
        }
        return y <= 4 ? Brow : Skin;
    }
    static std::vector<uint8_t> bgra()
    {
        std::vector<uint8_t> bytes(kSize * kSize * 4);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                static const uint8_t rgb[4][3] = {{224, 172, 140}, {110, 70, 50}, {70, 110, 150}, {200, 40, 40}};
                const uint8_t* c = rgb[part_at(x, y)];
                uint8_t* p = &bytes[static_cast<size_t>(4 * (y * kSize + x))];
                // The table is red, green, blue, the buffer blue first and alpha last, so skin is
                // stored as 140, 172, 224, 255. This is not the alpha-first order of the TestImage
                // pictures above, and the indices in the wrapper tests follow it.
                p[0] = c[2], p[1] = c[1], p[2] = c[0], p[3] = 255;
            }
        }
        return bytes;
    }
};

TEST(EyeRetouch, OnAnEyeRedEyeGreysTheRedPixelsOfItsRingAndEyeColourTheWholeDisc)
{
    IEffectsWrapperStatics& statics = effects_wrapper_statics();
    const std::vector<uint8_t> eye = Eye::bgra();
    const auto n = static_cast<uint32_t>(eye.size());
    constexpr int32_t kRing = 9;  // the pupil, the iris, skin and the brow's lower rows
    // Within the radius, and short of the far end of the box the column
    // (and, for the disc, the row) range stops at.
    const auto inside = [](int32_t x, int32_t y, bool rows_limited) {
        const float d = std::sqrt(static_cast<float>((x - Eye::kCentre) * (x - Eye::kCentre) +
                                                     (y - Eye::kCentre) * (y - Eye::kCentre)));
        // The disc is lopsided because of the exclusive ends: (1, 10) and (19, 10) are both at
        // distance 9, but only the first is inside. (10, 19) is inside when rows are not limited,
        // as for red eye, and outside for eye colour.
        return d <= kRing && x < Eye::kCentre + kRing && (!rows_limited || y < Eye::kCentre + kRing);
    };

    // Red eye: a pixel changes where its red is at least 1.5 times the mean
    // of its green and blue; its colour becomes the grey of its green.
    std::vector<uint8_t> fixed(eye.size());
    ASSERT_EQ(statics.effect_redeye(n, eye.data(), Eye::kSize, Eye::kSize, n, fixed.data(), Eye::kSize, Eye::kSize,
                                    Eye::kCentre, Eye::kCentre, kRing, false, -1),
              0);
    int greyed_brow = 0;
    for (int32_t y = 0; y < Eye::kSize; ++y) {
        for (int32_t x = 0; x < Eye::kSize; ++x) {
            const size_t i = static_cast<size_t>(4 * (y * Eye::kSize + x));
            const Eye::Part part = Eye::part_at(x, y);
            // The brow (110 / 60) passes the red test, skin (224 / 156) and iris do not.
            const bool red = part == Eye::Pupil || part == Eye::Brow;
            if (inside(x, y, false) && red) {
                // Blue at i and red at i + 2 both take the green at i + 1: a pupil of 200, 40, 40
                // becomes 40, 40, 40 and the brow becomes a grey of 70.
                EXPECT_EQ(fixed[i], eye[i + 1]) << x << "," << y;
                EXPECT_EQ(fixed[i + 2], eye[i + 1]) << x << "," << y;
                greyed_brow += part == Eye::Brow ? 1 : 0;
            } else {
                EXPECT_EQ(std::memcmp(&fixed[i], &eye[i], 4), 0) << x << "," << y;
            }
            EXPECT_EQ(fixed[i + 3], 255);
        }
    }
    // Guards the test's own geometry: if the ring or the brow were moved so that they no longer
    // met, the brow case above would pass without having been tried.
    EXPECT_GT(greyed_brow, 0) << "the ring reaches the brow";

    // Eye colour: every pixel of the disc takes the hue, skin as well as iris;
    // the lightness stays.
    std::vector<uint8_t> recoloured(eye.size());
    ASSERT_EQ(statics.effect_coloreye(n, eye.data(), Eye::kSize, Eye::kSize, n, recoloured.data(), Eye::kSize,
                                      Eye::kSize, 120, 0, Eye::kCentre, Eye::kCentre, kRing, 1, false, -1),
              0);
    for (int32_t y = 0; y < Eye::kSize; ++y) {
        for (int32_t x = 0; x < Eye::kSize; ++x) {
            const size_t i = static_cast<size_t>(4 * (y * Eye::kSize + x));
            const Hsl before = rgb_to_hsl(eye[i + 2], eye[i + 1], eye[i]);
            const Hsl after = rgb_to_hsl(recoloured[i + 2], recoloured[i + 1], recoloured[i]);
            if (inside(x, y, true)) {
                // Hsl holds the hue as a fraction of the circle, so 120 degrees is 0.333 and the
                // tolerance of 0.01 is 3.6 degrees, room for rounding to bytes. The check needs
                // coloured pixels, as a grey has no hue to read back; none of the eye's four
                // colours is grey.
                EXPECT_NEAR(after.h, 120 / 360.0f, 0.01f) << x << "," << y;
                EXPECT_NEAR(after.l, before.l, 0.01f) << x << "," << y;
            } else {
                EXPECT_EQ(std::memcmp(&recoloured[i], &eye[i], 4), 0) << x << "," << y;
            }
        }
    }
}

TEST(ToyCameraLooks, ShiftsAreLimited)
{
    TestImage image(10, 6, 4, 97), a(10, 6), b(10, 6);
    ImageView s = image.view(), va = a.view(), vb = b.view();
    // Shifts are held within 0 to 100, so 150 and -20 must give the bytes of 100 and 0.
    apply_holgaart1(&s, &va, 150, -20, 0, nullptr);
    apply_holgaart1(&s, &vb, 100, 0, 0, nullptr);
    EXPECT_EQ(a.bytes, b.bytes);
    TestImage overlay(3, 2, 4, 98);
    ImageView o = overlay.view();
    // The first shift differs as well, 0 against 100, yet the bytes must agree: once -40 is raised
    // to 0, the first value makes no difference. The overlay is 3 x 2 on a 10 x 6 picture, so it
    // need not have the picture's size.
    EXPECT_EQ(apply_holgaart4(&s, &va, 0, -40, 0, &o, 0, nullptr), OK);
    EXPECT_EQ(apply_holgaart4(&s, &vb, 100, 0, 0, &o, 0, nullptr), OK);
    EXPECT_EQ(a.bytes, b.bytes);
}

}  // namespace
}  // namespace Filterwerk
