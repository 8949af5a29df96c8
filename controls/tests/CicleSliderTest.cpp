/*
 * Drives an angle dial through its setters and through synthetic mouse and wheel events. The value
 * stays within -180 to 180, and the ruler offset of a drag or wheel turn goes with it at 7.5
 * pixels per degree, so 1350 matches 180. Assigned values wrap around, whereas drags and wheel
 * turns stop at the ends. ValueChanging reports a change of the stored value, ValueChanged the end
 * of a drag.
 */
#include "controls/sliders/CicleSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace Quorbel::Controls {
namespace {

TEST(CicleSliderTest, ValueWrapsAndReportsRealChanges)
{
    CicleSlider dial;
    std::vector<std::pair<double, double>> changing;
    std::vector<QString> properties;
    QObject::connect(&dial, &CicleSlider::ValueChanging, [&](double n, double o) { changing.emplace_back(n, o); });
    QObject::connect(&dial, &CicleSlider::PropertyChanged, [&](const QString& p) { properties.push_back(p); });
    struct Case {
        double set, stored;
    } const cases[] = {{190, -170}, {-181, 179}, {540, 180}, {-180, -180}};
    // The order matters, as each case starts from what the last one stored: 0, -170, 179, 180,
    // -180. Every step is a change, even the last, because 180 and -180 are kept as different
    // values.
    for (const Case& c : cases) {
        dial.Value(c.set);
        EXPECT_EQ(dial.Value(), c.stored) << c.set;
    }
    ASSERT_EQ(changing.size(), 4u);
    EXPECT_EQ(changing[0], std::make_pair(-170.0, 0.0));
    EXPECT_EQ(properties.size(), 4u);
    // The fifth change is -180 to -170. 190 wraps to the value already stored and adds none, and
    // the return to -180 is the sixth.
    dial.Value(-170);
    dial.Value(190); // -170 again
    EXPECT_EQ(changing.size(), 5u);
    dial.Value(-180);
    EXPECT_EQ(changing.size(), 6u);
}

TEST(CicleSliderTest, TicksNumbersAndPlacement)
{
    CicleSlider dial;
    const auto ticks = dial.Ticks();
    // One tick per degree with both ends counted gives 361. The 37 labels fit one per 10 degrees
    // (360 / 10 + 1), the 73 wide ticks one per 5.
    EXPECT_EQ(ticks.size(), 361u);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(), [](const auto& t) { return t.labelled; }), 37);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(), [](const auto& t) { return t.width == 3; }), 73);
    EXPECT_EQ(dial.TTs()[0], -1350);
    EXPECT_EQ(dial.TTs()[180], 0);
    EXPECT_EQ(dial.TTs()[360], 1350);
    dial.Value(10);
    dial.Update();
    // Turning by 10 shifts the ticks by 75. The last would stand at 1425, so it wraps by the full
    // circle of 2700 to -1275.
    EXPECT_EQ(dial.TTs()[360], -1275);
    dial.SetDelta(0.5);
    EXPECT_EQ(dial.Delta(), 1);
    dial.SetFontSize(0.5);
    EXPECT_EQ(dial.FontSize(), 1);
}

TEST(CicleSliderTest, DragAndWheelMoveRulerAndValueTogether)
{
    CicleSlider dial;
    dial.resize(400, 100);
    std::vector<std::pair<double, double>> ended;
    QObject::connect(&dial, &CicleSlider::ValueChanged, [&](double n, double o) { ended.emplace_back(n, o); });
    const auto mouse = [&](QEvent::Type type, double x) {
        QMouseEvent e(type, QPointF(x, 50), QPointF(x, 50), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dial, &e);
    };
    mouse(QEvent::MouseButtonPress, 100);
    mouse(QEvent::MouseMove, 110); // the first step only places the ruler
    EXPECT_EQ(dial.Value(), 0);
    EXPECT_EQ(dial.RulerOffset(), 0.0);
    // The distance counts from the previous move at 110, not from the press at 100: 75 / 7.5 = 10
    // degrees.
    mouse(QEvent::MouseMove, 185);
    EXPECT_EQ(dial.Value(), 10);
    EXPECT_EQ(dial.RulerOffset(), 75.0);
    mouse(QEvent::MouseMove, 3000); // beyond the end: both stop there
    EXPECT_EQ(dial.Value(), 180);
    EXPECT_EQ(dial.RulerOffset(), 1350.0);
    // Going back takes effect at once: 75 pixels from 3000 are 10 degrees, and the overshoot past
    // the end is not owed first.
    mouse(QEvent::MouseMove, 2925);
    EXPECT_EQ(dial.Value(), 170);
    EXPECT_EQ(dial.RulerOffset(), 1275.0);
    mouse(QEvent::MouseButtonRelease, 2925);
    ASSERT_EQ(ended.size(), 1u);
    // The old value is the one the drag began with, not the 180 passed on the way.
    EXPECT_EQ(ended[0], std::make_pair(170.0, 0.0));
    // A drag that ends where it started still reports.
    mouse(QEvent::MouseButtonPress, 50);
    mouse(QEvent::MouseButtonRelease, 50);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], std::make_pair(170.0, 170.0));

    // One notch down turns by -2, ruler included; the ends hold.
    QWheelEvent notch(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&dial, &notch);
    EXPECT_EQ(dial.Value(), 168);
    EXPECT_EQ(dial.RulerOffset(), 1260.0);
    // Six notches reach 180 from 168; the others must neither wrap the value nor push the ruler
    // on.
    for (int i = 0; i < 200; ++i) {
        QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&dial, &up);
    }
    EXPECT_EQ(dial.Value(), 180);
    EXPECT_EQ(dial.RulerOffset(), 1350.0);

    // SetValue moves both, from the new value.
    CicleSlider other;
    other.Translate(1); // places the ruler
    other.Value(20);
    // The argument is a step, not a target: 20 + 10 = 30. The ruler shows that step alone, 10 *
    // 7.5 = 75, not the 225 that 30 would give.
    other.SetValue(10);
    EXPECT_EQ(other.Value(), 30);
    EXPECT_EQ(other.RulerOffset(), 75.0);
}

} // namespace
} // namespace Quorbel::Controls
