#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/HSBCirculPicker.h"

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::ColorPicker {
namespace {

TEST(ColorCirculPickerTest, SettingAColourPositionsTheWheelSilently)
{
    struct Case {
        const char* name;
        Color color;
        double angle, x, y;
        Color shown;
    } const cases[] = {
        {"red", Color::FromArgb(255, 255, 0, 0), 120, 100, 0, Color::FromArgb(255, 255, 0, 0)},
        {"white", Color::FromArgb(255, 255, 255, 255), 180, 0, 0, Color::FromArgb(255, 255, 255, 255)},
        {"blue", Color::FromArgb(255, 0, 0, 255), 0, 100, 0, Color::FromArgb(255, 0, 0, 255)},
        {"black", Color::FromArgb(255, 0, 0, 0), 0, 0, 100, Color::FromArgb(255, 0, 0, 0)},
        {"translucent orange", Color::FromArgb(128, 255, 128, 0), 60 * (128 / 255.0 + 2), 100, 0,
         Color::FromArgb(255, 255, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorCirculPicker picker;
        int reported = 0;
        QObject::connect(&picker, &ColorCirculPicker::ColorChanged, [&] { ++reported; });
        picker.SetColorValue(c.color);
        EXPECT_DOUBLE_EQ(picker.HSB()->H(), c.angle);
        EXPECT_DOUBLE_EQ(picker.HSB()->S(), c.x);
        EXPECT_DOUBLE_EQ(picker.HSB()->B(), c.y);
        EXPECT_EQ(picker.ColorValue(), c.shown);
        EXPECT_EQ(picker.HSB()->BackColor(), c.shown);
        EXPECT_EQ(reported, 0);
    }
}

TEST(ColorCirculPickerTest, MovingTheWheelComposesAndReports)
{
    ColorCirculPicker picker;
    std::vector<Color> reported;
    QObject::connect(&picker, &ColorCirculPicker::ColorChanged, [&](Color c) { reported.push_back(c); });
    picker.SetColorValue(Color::FromArgb(255, 255, 0, 0));
    picker.HSB()->SetH(0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), Color::FromArgb(255, 0, 0, 255));
    picker.HSB()->SetS(0);
    EXPECT_EQ(reported.back(), Color::FromArgb(255, 255, 255, 255));
    picker.HSB()->SetS(50);
    picker.HSB()->SetB(100);
    EXPECT_EQ(reported.back(), Color::FromArgb(255, 0, 0, 0));
    // No change of the composed colour, no report.
    const std::size_t before = reported.size();
    picker.HSB()->SetS(70);
    EXPECT_EQ(reported.size(), before);

    // The wheel's own rule: 720 stores 0 and still reports; 0 at 0 does not.
    int hues = 0;
    QObject::connect(picker.HSB(), &HSBCirculPicker::HChanged, [&] { ++hues; });
    picker.HSB()->SetH(720);
    picker.HSB()->SetH(0);
    EXPECT_EQ(picker.HSB()->H(), 0);
    EXPECT_EQ(hues, 1);
}

} // namespace
} // namespace Quorbel::ColorPicker
