/*
 * Checks that setting a colour places the cursors silently and leaves ColorValue alone, while
 * moving a cursor composes a new colour and reports it.
 */
#include "controls/colors/ColorPicker.h"

#include <gtest/gtest.h>

namespace Quorbel::ColorPicker {
namespace {

TEST(ColorPickerTest, SettingPlacesTheCursorsAndUserMovesCompose)
{
    ColorPicker picker;
    picker.resize(240, 120); // a 200 x 120 rectangle and a 120 high strip
    int reported = 0;
    QObject::connect(&picker, &ColorPicker::ColorChanged, [&] { ++reported; });
    const Color before = picker.ColorValue();
    picker.SetColorValue(Color::FromArgb(128, 255, 0, 0));
    EXPECT_EQ(picker.PureColor(), Color::FromArgb(128, 255, 0, 0));
    EXPECT_EQ(picker.ColorValue(), before);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(picker.RectangleCursor(), QPointF(200, 0));
    EXPECT_EQ(picker.StripCursor(), 120);

    picker.SetColorValue(Color::FromArgb(255, 128, 64, 0));
    // The pure colour is scaled to full brightness: 64 * 255 / 128 = 127.5, cut to 127. The
    // missing brightness, 127/255, becomes the cursor's height, about 59.8 of 120.
    EXPECT_EQ(picker.PureColor(), Color::FromArgb(255, 255, 127, 0));
    EXPECT_NEAR(picker.RectangleCursor().y(), 120 * 127 / 255.0, 1e-4);

    picker.TranslateCursor(40); // hue position 2: green
    EXPECT_EQ(picker.PureColor(), Color::FromArgb(255, 0, 255, 0));
    picker.TranslateEllips(QPointF(500, -10)); // clamped to the top right
    EXPECT_EQ(picker.ColorValue(), Color::FromArgb(255, 0, 255, 0));
    picker.TranslateEllips(QPointF(0, 60));
    // The left edge carries no hue, and half the height leaves half the brightness, 127.5 cut to
    // 127.
    EXPECT_EQ(picker.ColorValue(), Color::FromArgb(255, 127, 127, 127));
    // One report for each cursor move, none for the two colours set.
    EXPECT_EQ(reported, 3);
}

} // namespace
} // namespace Quorbel::ColorPicker
