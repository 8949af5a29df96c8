// The pixel routines of "Gradient Color" on worked cases, and the whole
// filter on flat pictures through the real engine.
#include <gtest/gtest.h>

#include "effects-core/GradientColorFilter.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Lays the pixels end to end as blue, green, red, alpha bytes with no row padding, the flat form
// the routines under test take.
std::vector<uint8_t> Pixels(std::initializer_list<Pixel> pixels)
{
    std::vector<uint8_t> bytes;
    for (const Pixel& p : pixels) {
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    return bytes;
}

// SetSaturation works in place, so each case checks the buffer it passed in. Sums are in 255ths,
// lose their fraction and are then held to 0..255; alpha passes through.
TEST(GradientColorFilter, SaturationWeighsEachChannelByItsOwnWeight)
{
    struct Case {
        double saturate;
        Pixel before;  // blue, green, red, alpha
        Pixel after;
    };
    // At 0.4 the blue byte of the first picture is (348 x 100 - 62 x 150 - 31 x 200) / 255 = 75.7,
    // stored as 75. Pure red needs both clamps: red comes to 325 and is cut to 255, while green
    // and blue come to -31 and are raised to 0.
    const Case cases[] = {
        // Grey: 20 x blue + 155 x green + 78 x red, over 255. Each byte takes its
        // own channel's weight: red's weight on the blue byte would give 137.
        {-1, {100, 150, 200, 7}, {160, 160, 160, 7}},
        {-1, {255, 0, 0, 255}, {20, 20, 20, 255}},
        {-1, {0, 0, 255, 255}, {78, 78, 78, 255}},
        {0, {100, 150, 200, 9}, {100, 150, 200, 9}},
        // 0.4: red 325, -62, -8; green -31, 294, -8; blue -31, -62, 348.
        {0.4, {100, 150, 200, 255}, {75, 145, 215, 255}},
        {0.4, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = Pixels({c.before});
        GradientColorFilter::SetSaturation(bytes, c.saturate);
        EXPECT_EQ(bytes, Pixels({c.after})) << "saturate " << c.saturate << ", blue " << int(c.before[0]);
    }
    std::vector<uint8_t> grey = Pixels({{1, 2, 3, 4}});
    // At -1 the three output channels share one set of weights, so the returned coefficients
    // repeat 78, 155, 20. These sum to 253, not 255, so full white would come out as 253.
    const SaturationMatrix m = GradientColorFilter::SetSaturation(grey, -1);
    EXPECT_EQ((std::array{m.rr, m.rg, m.rb, m.gr, m.gg, m.gb, m.br, m.bg, m.bb}),
              (std::array{78, 155, 20, 78, 155, 20, 78, 155, 20}));
}

TEST(GradientColorFilter, BrightnessAndContrast)
{
    struct Case {
        int32_t brightness;
        double contrast;
        uint8_t before;
        uint8_t after;
    };
    // With 9 and -18 the span 0..255 narrows to 47..219. Brightness -300 turns 255 into 0 because
    // it stops at -255; unclamped, the sum would be -45 and would become 1.
    const Case cases[] = {
        // Neutral: a value just below the byte truncates one lower.
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 128, 128}, {0, 0, 255, 255},
        // What the filter uses.
        {9, -18, 0, 47}, {9, -18, 128, 133}, {9, -18, 255, 219},
        // Below 0 becomes 1, exactly 0 stays; the ranges are clamped.
        {-300, 0, 0, 1}, {-300, 0, 255, 0}, {300, 500, 10, 255},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = Pixels({{c.before, c.before, c.before, 77}});
        GradientColorFilter::SetBrightnessAndContrast(bytes, c.brightness, c.contrast);
        EXPECT_EQ(bytes, Pixels({{c.after, c.after, c.after, 77}}))
            << c.brightness << ", " << c.contrast << ", " << int(c.before);
    }
}

TEST(GradientColorFilter, OverlayBlend)
{
    // The second picture picks the formula: below 128 the two are multiplied, from 128 on they are
    // screened. Source 200 with 0 gives 0; choosing by the source instead would give 145. The pair
    // 0 and 128 pins the limit, since multiplying would give 0 and not 1.
    const std::vector<uint8_t> source = Pixels({{0, 100, 255, 0}, {200, 0, 64, 9}});
    const std::vector<uint8_t> over = Pixels({{128, 100, 255, 0}, {0, 255, 127, 9}});
    // The 5 makes a byte left unwritten show. Alpha comes out as 255 whatever the inputs hold,
    // here 0 and 9.
    std::vector<uint8_t> dest(source.size(), 5);
    GradientColorFilter::SetOverlay(source, over, dest);
    // 255 - 2 (255 - 128)(255 - 0) / 255 = 1; 2 x 100 x 100 / 255 = 78.
    EXPECT_EQ(dest, Pixels({{1, 78, 255, 255}, {0, 255, 63, 255}}));

    // Room for one pixel where the sources have two: a size mismatch must throw.
    std::vector<uint8_t> shorter(4);
    EXPECT_THROW(GradientColorFilter::SetOverlay(source, over, shorter), std::invalid_argument);
}

TEST(GradientColorFilter, HueShiftOfAFullTurnKeepsTheColour)
{
    for (const QColor colour : {QColor(200, 30, 90, 128), QColor(10, 200, 40), QColor(0, 0, 255)}) {
        const QColor turned = GradientColorFilter::ShiftHue(colour, 360);
        // A full turn may cost one step of rounding in a colour channel; alpha takes no part in
        // the turn and must match exactly.
        EXPECT_LE(std::abs(turned.red() - colour.red()), 1);
        EXPECT_LE(std::abs(turned.green() - colour.green()), 1);
        EXPECT_LE(std::abs(turned.blue() - colour.blue()), 1);
        EXPECT_EQ(turned.alpha(), colour.alpha());
    }
    // Fixes the direction of the turn: a third of a circle the other way would end at blue.
    const QColor green = GradientColorFilter::ShiftHue(QColor(255, 0, 0), 120);
    EXPECT_GE(green.green(), 254);
    EXPECT_LE(green.red(), 1);
}

// Relies on ImageBuffer giving a view of the image's own bytes, so that writing through it fills
// the picture.
std::shared_ptr<MyImage> FlatGrey(int32_t width, int32_t height, uint8_t grey)
{
    auto image = std::make_shared<MyImage>(width, height);
    auto bytes = image->ImageBuffer();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = bytes[i + 1] = bytes[i + 2] = grey;
        bytes[i + 3] = 255;
    }
    return image;
}

// The filter reads its settings by position, hue first and fade second, so the order here matters.
Parametrs HueAndFade(float hue, float fade)
{
    Parametrs p;
    p.defaultValue = std::vector<float>{hue, fade};
    return p;
}

TEST(GradientColorFilter, TintsTopToBottomFromTheFirstColourToTheSecond)
{
    const auto picture = FlatGrey(40, 30, 128);
    const auto tinted = GradientColorFilter::LinerGradientFilter(picture, HueAndFade(0, 0), QColor(255, 0, 0),
                                                                 QColor(0, 0, 255), 40, 30, 1.0);
    // Compares pointers: the result is a new picture. The size checks stop the test on failure
    // because the index below assumes rows of 40 pixels.
    ASSERT_NE(tinted, picture);
    ASSERT_EQ(tinted->PixelWidth(), 40);
    ASSERT_EQ(tinted->PixelHeight(), 30);
    const auto bytes = tinted->ImageBuffer();
    // Channel 0 is blue and 2 is red. For example, (20, 29, 0) reads byte (29 x 40 + 20) x 4 =
    // 4720.
    const auto at = [&](int x, int y, int channel) { return int(bytes[(y * 40 + x) * 4 + channel]); };
    // Red on top, blue at the bottom, opaque throughout.
    EXPECT_GT(at(20, 0, 2), at(20, 0, 0) + 40);
    EXPECT_GT(at(20, 29, 0), at(20, 29, 2) + 40);
    EXPECT_EQ(at(5, 15, 3), 255);

    // Fade 100 gives the picture back.
    const auto faded = GradientColorFilter::LinerGradientFilter(picture, HueAndFade(0, 100), QColor(255, 0, 0),
                                                                QColor(0, 0, 255), 40, 30, 1.0);
    // The match is exact, byte for byte. This form of std::equal takes its length from the faded
    // picture, so both must have the same size.
    EXPECT_TRUE(std::equal(faded->ImageBuffer().begin(), faded->ImageBuffer().end(), picture->ImageBuffer().begin()));

    // At two device pixels per layout unit the blend runs on half the pixels
    // and is scaled back.
    const auto halved = GradientColorFilter::LinerGradientFilter(picture, HueAndFade(0, 0), QColor(255, 0, 0),
                                                                 QColor(0, 0, 255), 20, 15, 2.0);
    EXPECT_EQ(halved->PixelWidth(), 40);
    EXPECT_EQ(halved->PixelHeight(), 30);
}

TEST(GradientColorFilter, RefusesMissingParameters)
{
    const auto picture = FlatGrey(4, 4, 10);
    // One value gives the hue but leaves the fade missing.
    Parametrs onlyHue;
    onlyHue.defaultValue = std::vector<float>{30};
    EXPECT_THROW(GradientColorFilter::LinerGradientFilter(picture, onlyHue, Qt::red, Qt::blue, 4, 4, 1),
                 std::invalid_argument);
    // Both settings are present here, so the zero scale alone is what gets refused.
    EXPECT_THROW(GradientColorFilter::LinerGradientFilter(picture, HueAndFade(0, 0), Qt::red, Qt::blue, 4, 4, 0),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
