/*
 * Pins the numbers of colour models that use different scales, so a value can't go from one to
 * another unconverted. RGBtoHSb gives brightness up to 200 while HSBtoRGB takes it up to 100,
 * HSBColorStr keeps hue, saturation and brightness in 0..255, and HueMix sets the pure hues on a
 * ring of six positions. ColorToHSB splits a colour into pure hue, saturation and darkness, which
 * the HueMix functions put together again.
 */
#include "controls/colors/ColorToHSB.h"
#include "controls/colors/HSBColor.h"
#include "controls/colors/HSBColorStr.h"
#include "controls/colors/HueMix.h"

#include <gtest/gtest.h>

namespace Quorbel::ColorPicker {
namespace {

TEST(HSBColorTest, RgbToHsbTable)
{
    // The brightness fits (max + min) / 510 * 200, rounded up: grey 128 gives 100.39 and so 101,
    // and 200, 100, 50 gives 98.04 and so 99.
    struct Case {
        double r, g, b;
        double h, s, br;
    } const cases[] = {
        {255, 0, 0, 0, 100, 100},     {0, 255, 0, 120, 100, 100},   {0, 0, 255, 240, 100, 100},
        {255, 255, 0, 60, 100, 100},  {255, 255, 255, 0, 0, 200},   {0, 0, 0, 0, 0, 0},
        {128, 128, 128, 0, 0, 101},   {127, 127, 127, 0, 0, 100},   {128, 0, 0, 0, 100, 51},
        {200, 100, 50, 20, 60, 99},   {255, 0, 128, 329.88235294117646, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        const HSBColor hsb = HSBColor::RGBtoHSb(c.r, c.g, c.b);
        EXPECT_DOUBLE_EQ(hsb.H, c.h);
        EXPECT_EQ(hsb.S, c.s);
        EXPECT_EQ(hsb.B, c.br);
    }
}

TEST(HSBColorTest, HsbToRgbTable)
{
    // b is half of what RGBtoHSb returns: its 99 for 200, 100, 50 goes in as 49.5. The top channel
    // is then 0.792 * 255 = 201.96, cut to 201, so the trip back is not exact. With the hue out of
    // range all channels take the lowest one's value: 400, 50, 50 gives (0.5 - 0.25) * 255 =
    // 63.75, cut to 63.
    struct Case {
        double h, s, b;
        Color expected;
    } const cases[] = {
        {0, 100, 50, Color::FromArgb(255, 255, 0, 0)},
        {120, 100, 25, Color::FromArgb(255, 0, 127, 0)},
        {240, 100, 50, Color::FromArgb(255, 0, 0, 255)},
        {20, 60, 49.5, Color::FromArgb(255, 201, 100, 50)},
        // Outside 0..360 the hue gives the grey of the lightness.
        {360, 100, 50, Color::FromArgb(255, 0, 0, 0)},
        {400, 50, 50, Color::FromArgb(255, 63, 63, 63)},
        {360, 0, 50, Color::FromArgb(255, 127, 127, 127)},
        {-1, 40, 100, Color::FromArgb(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.b);
        EXPECT_EQ(HSBColor::HSBtoRGB(c.h, c.s, c.b), c.expected);
    }
}

TEST(HSBColorTest, CompactHsbRoundTripsAndShifts)
{
    const HSBColorStr black = HSBColorStr::FromColor(Color::FromArgb(77, 0, 0, 0));
    EXPECT_EQ(black.H(), 0);
    EXPECT_EQ(black.S(), 0);
    EXPECT_EQ(black.B(), 0);
    EXPECT_EQ(black.A(), 77);

    const HSBColorStr blue = HSBColorStr::FromColor(Color::FromArgb(255, 0, 0, 255));
    // The 360 degrees are spread over 0..255, so blue's 240 becomes 240 / 360 * 255 = 170.
    EXPECT_FLOAT_EQ(blue.H(), 170);
    EXPECT_FLOAT_EQ(blue.S(), 255);
    EXPECT_FLOAT_EQ(blue.B(), 255);
    EXPECT_EQ(HSBColorStr::FromHSB(blue), Color::FromArgb(255, 0, 0, 255));

    for (const Color c : {Color::FromArgb(255, 255, 128, 0), Color::FromArgb(128, 10, 200, 30),
                          Color::FromArgb(255, 128, 128, 128)}) {
        SCOPED_TRACE(testing::Message() << int(c.A) << "," << int(c.R) << "," << int(c.G) << "," << int(c.B));
        EXPECT_EQ(HSBColorStr(c).ToColor(), c);
    }

    // The constructors clamp h, s and b, but keep alpha as given.
    const HSBColorStr clamped(300, -5, 40, 999);
    EXPECT_EQ(clamped.A(), 300);
    EXPECT_EQ(clamped.H(), 0);
    EXPECT_EQ(clamped.S(), 40);
    EXPECT_EQ(clamped.B(), 255);

    // The hue is clamped, not wrapped: +300 ends at 360 degrees, which is red.
    EXPECT_EQ(HSBColorStr::ShiftHue(Color::FromArgb(200, 0, 255, 0), 300), Color::FromArgb(200, 255, 0, 0));
    EXPECT_EQ(HSBColorStr::ShiftSaturation(Color::FromArgb(255, 255, 0, 0), -255), Color::FromArgb(255, 255, 255, 255));
    EXPECT_EQ(HSBColorStr::ShiftBrighness(Color::FromArgb(255, 255, 0, 0), -255), Color::FromArgb(255, 0, 0, 0));
}

TEST(HSBColorTest, MixModelChannelsAndMixing)
{
    using namespace HueMix;
    // Position 7 gives the same yellow as 1, so the ring repeats after six steps.
    struct Case {
        double pos;
        std::uint8_t r, g, b;
    } const cases[] = {
        {0, 255, 0, 0},   {1, 255, 255, 0}, {2, 0, 255, 0},   {3, 0, 255, 255}, {4, 0, 0, 255},
        {5, 255, 0, 255}, {6, 255, 0, 0},   {0.5, 255, 127, 0}, {7, 255, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(GetColor(c.pos, Red), c.r);
        EXPECT_EQ(GetColor(c.pos, Green), c.g);
        EXPECT_EQ(GetColor(c.pos, Blue), c.b);
    }
    // Both results fit angle / 60 + 4, so red comes out as 6 here, not as 0.
    EXPECT_EQ(PositionOfAngle(120), 6);
    EXPECT_EQ(PositionOfAngle(0), 4);
    // The two percentages run in opposite senses: SetWhite gives full white at 0, SetBlack gives
    // full black at 100.
    EXPECT_EQ(SetWhite(0, 0), 255);
    EXPECT_EQ(SetWhite(0, 100), 0);
    EXPECT_EQ(SetWhite(0, 50), 127);
    EXPECT_EQ(SetBlack(255, 100), 0);
    EXPECT_EQ(SetBlack(255, 0), 255);
    EXPECT_EQ(SetBlack(255, 50), 127);
}

TEST(HSBColorTest, TakingColoursApart)
{
    // x is the saturation and y the darkness, both 0..1. For dark orange the darkness is (255 -
    // 128) / 255 and the pure green 64 * 255 / 128 = 127.5, cut to 127.
    struct Case {
        const char* name;
        Color color;
        float x, y;
        Color pure;
        double pos;
    } const cases[] = {
        {"white", Color::FromArgb(255, 255, 255, 255), 0, 0, Color::FromArgb(255, 255, 255, 255), 1},
        {"red", Color::FromArgb(255, 255, 0, 0), 1, 0, Color::FromArgb(255, 255, 0, 0), 6},
        {"green", Color::FromArgb(255, 0, 255, 0), 1, 0, Color::FromArgb(255, 0, 255, 0), 2},
        {"blue", Color::FromArgb(255, 0, 0, 255), 1, 0, Color::FromArgb(255, 0, 0, 255), 4},
        {"black", Color::FromArgb(255, 0, 0, 0), 0, 1, Color::FromArgb(255, 0, 0, 0), 4},
        {"dark orange", Color::FromArgb(255, 128, 64, 0), 1, float(127.0 / 255), Color::FromArgb(255, 255, 127, 0),
         127.0 / 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColorToHSB parts(c.color);
        EXPECT_FLOAT_EQ(parts.SB.X, c.x);
        EXPECT_FLOAT_EQ(parts.SB.Y, c.y);
        EXPECT_EQ(parts.Pure, c.pure);
        EXPECT_DOUBLE_EQ(parts.Position, c.pos);
        // Mixing the pure colour again gives the colour back (within the
        // truncations of the byte stores).
        const auto mixed = [&](std::uint8_t ch) {
            // White has to go in before black. For black itself SetWhite gives 255 and SetBlack
            // then brings it to 0; the other way round the result would be white.
            return HueMix::SetBlack(HueMix::SetWhite(ch, parts.Saturation()), parts.Darkness());
        };
        EXPECT_NEAR(mixed(parts.Pure.R), c.color.R, 1);
        EXPECT_NEAR(mixed(parts.Pure.G), c.color.G, 1);
        EXPECT_NEAR(mixed(parts.Pure.B), c.color.B, 1);
    }
    // The angle fits (position + 2) * 60, so it can pass 360: red at position 6 gives 480.
    EXPECT_EQ(ColorToHSB(Color::FromArgb(255, 255, 255, 255)).Angle(), 180);
    EXPECT_EQ(ColorToHSB(Color::FromArgb(255, 255, 0, 0)).Angle(), 480);
}

} // namespace
} // namespace Quorbel::ColorPicker
