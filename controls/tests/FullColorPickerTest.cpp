#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/FullColorPicker.h"
#include "controls/colors/HSBCirculPicker.h"
#include "controls/colors/HSBSlider.h"
#include "controls/colors/RGBSlider.h"

#include <gtest/gtest.h>

namespace Quorbel::ColorPicker {
namespace {

TEST(FullColorPickerTest, TheThreePartsFollowOneAnother)
{
    FullColorPicker picker;
    HSBCirculPicker* wheel = picker.circul->HSB();
    EXPECT_EQ(wheel->H(), 0);
    EXPECT_EQ(wheel->S(), 100);
    EXPECT_EQ(wheel->B(), 0);
    EXPECT_EQ(picker.circul->ColorValue(), Color::FromArgb(255, 0, 0, 255));
    // The wheel's own setter reports no colour: the RGB sliders stay.
    EXPECT_EQ(picker.rgb->B(), 0);
    // Its hue and saturation reached the HSB page; no darkness, full brightness.
    EXPECT_EQ(picker.hsb->H(), 0); // the blue angle
    EXPECT_EQ(picker.hsb->S(), 100);
    EXPECT_EQ(picker.hsb->B(), 50);

    // Moving the wheel rewrites all three RGB sliders.
    wheel->SetH(120);
    EXPECT_EQ(picker.circul->ColorValue(), Color::FromArgb(255, 255, 0, 0));
    EXPECT_EQ(picker.rgb->R(), 255);
    EXPECT_EQ(picker.rgb->G(), 0);
    EXPECT_EQ(picker.rgb->B(), 0);
    EXPECT_EQ(picker.hsb->H(), 120);

    // A red slider move repositions the wheel without writing back.
    picker.rgb->SetRed(128);
    // (the wheel keeps the colour within its rounding)
    EXPECT_NEAR(picker.circul->ColorValue().R, 128, 1);
    EXPECT_NEAR(wheel->B(), 100 * (127 / 255.0), 1e-4);
    EXPECT_EQ(picker.rgb->R(), 128);
    EXPECT_NEAR(picker.hsb->B() * 2, 100 - wheel->B(), 1e-4);

    // The HSB page's brightness darkens the wheel, and the exchange ends.
    picker.hsb->SetBrigthness(20);
    EXPECT_EQ(wheel->B(), 80);
    EXPECT_EQ(picker.hsb->B(), 10);
}

} // namespace
} // namespace Quorbel::ColorPicker
