/*
 * Exercises a colour picker built around a wheel, through setters and through mouse events sent to
 * the wheel. H is an angle with blue at 0 and red at 120, S runs from white at 0 to the full hue
 * at 100, and B is darkness, so 100 is black. Setting a colour on the picker moves the wheel
 * silently, while moving the wheel composes an opaque colour and reports it if it changed.
 */
#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/HSBCirculPicker.h"

#include <QApplication>
#include <QMouseEvent>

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
    // White and black have no hue, yet their angles are fixed too, at 180 and 0. The orange lies
    // 128/255 of a 60 degree step past red, at about 150.1, and its alpha of 128 becomes 255 in
    // the shown colour.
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
    // This call reports nothing, so the single report expected below comes from SetH.
    picker.SetColorValue(Color::FromArgb(255, 255, 0, 0));
    picker.HSB()->SetH(0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), Color::FromArgb(255, 0, 0, 255));
    picker.HSB()->SetS(0);
    EXPECT_EQ(reported.back(), Color::FromArgb(255, 255, 255, 255));
    picker.HSB()->SetS(50);
    // Full darkness is black at any S, which is why S can go from 50 to 70 below without a new
    // colour.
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

TEST(ColorCirculPickerTest, PointerOnTheRingAndTheSquare)
{
    ColorCirculPicker picker;
    picker.resize(200, 200);
    HSBCirculPicker* wheel = picker.HSB();
    // The presses below use the wheel's own coordinates, so its size is set directly: the centre
    // is then (100, 100).
    wheel->resize(200, 200);
    const auto press = [&](QPointF p) {
        QMouseEvent e(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wheel, &e);
        // The release ends the gesture, so that the next press is judged afresh as ring or square.
        QMouseEvent up(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(wheel, &up);
    };
    // The thumb in the white corner: a press on the ring first moves it to
    // the full colour, silently, then turns the ring under the pointer.
    wheel->SetS(0);
    wheel->SetB(0);
    press(QPointF(196, 100)); // right of the centre: a quarter turn
    EXPECT_DOUBLE_EQ(wheel->H(), 90);
    EXPECT_EQ(wheel->S(), 100);
    EXPECT_EQ(wheel->B(), 0);
    // 90 degrees is 1.5 steps of 60 past blue, halfway from magenta to red. Half of 255 is 127.5,
    // cut to 127.
    EXPECT_EQ(picker.ColorValue(), Color::FromArgb(255, 255, 0, 127)); // position 5.5: between magenta and red
    // About 71 from the centre, against 96 for the press on the ring, so this one moves the thumb
    // in the square.
    press(QPointF(50, 50)); // the square's top-left corner: white
    EXPECT_EQ(wheel->S(), 0);
    EXPECT_EQ(wheel->B(), 0);
    EXPECT_EQ(picker.ColorValue(), Color::FromArgb(255, 255, 255, 255));
}

} // namespace
} // namespace Quorbel::ColorPicker
