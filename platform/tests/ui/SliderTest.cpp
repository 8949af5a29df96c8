/*
 * Moves a slider in two ways and expects different rounding from each. An action on the inner
 * QSlider stands for the user and must land on a step or an end of the range. A value set from
 * code keeps its exact figure and is only held to the range, with each real change signalled as
 * old and new value.
 */
#include "platform/ui/Slider.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorbel::Platform {
namespace {

TEST(Slider, UserMovesSnapToStepsWithinTheRange)
{
    struct Case {
        const char* name;
        double minimum, maximum, step, smallChange, start;
        QAbstractSlider::SliderAction action;
        double expected;
    };
    // Off the grid, 0.3 + 0.25 = 0.55 snaps to 0.5. The maximum 1 is no multiple of 0.3, yet the
    // end is reached exactly instead of stopping at 0.9.
    const Case cases[] = {
        {"small change in half steps", 0, 10, 0.5, 1, 2, QAbstractSlider::SliderSingleStepAdd, 3},
        {"small change below the step is one step", 0, 10, 0.5, 0.1, 2, QAbstractSlider::SliderSingleStepAdd, 2.5},
        {"page change", -5, 5, 1, 1, 0, QAbstractSlider::SliderPageStepSub, -5},
        {"far end is the maximum itself", 0, 1, 0.3, 0.3, 0, QAbstractSlider::SliderToMaximum, 1},
        {"a step from an off-grid value lands on the grid", 0, 1, 0.25, 0.25, 0.3, QAbstractSlider::SliderSingleStepAdd, 0.5},
        {"never past the end", 0, 1, 0.3, 0.3, 0.9, QAbstractSlider::SliderSingleStepAdd, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider;
        slider.SetMinimum(c.minimum);
        slider.SetMaximum(c.maximum);
        slider.SetStepFrequency(c.step);
        slider.SetSmallChange(c.smallChange);
        // Larger than any range in the table, so a page step always runs to the end: 0 - 100 is
        // held at -5.
        slider.SetLargeChange(100);
        slider.SetValue(c.start);
        slider.InnerSlider()->triggerAction(c.action);
        EXPECT_DOUBLE_EQ(slider.Value(), c.expected);
    }
}

TEST(Slider, CodeValuesStayExactAndReportTheirChange)
{
    Slider slider;
    std::vector<std::pair<double, double>> changes;
    QObject::connect(&slider, &Slider::ValueChanged, [&](double from, double to) { changes.emplace_back(from, to); });
    slider.SetValue(3.3);
    slider.SetValue(3.3);
    slider.SetValue(250);
    slider.SetMaximum(50);
    slider.SetMinimum(80); // the maximum follows the minimum up
    EXPECT_DOUBLE_EQ(slider.Maximum(), 80);
    // The repeated 3.3 adds no entry, and 250 is held to the default maximum of 100. Moving either
    // bound past the value drags it along and reports that too.
    EXPECT_EQ(changes, (std::vector<std::pair<double, double>>{{0, 3.3}, {3.3, 100}, {100, 50}, {50, 80}}));
    EXPECT_THROW(slider.SetStepFrequency(0), std::invalid_argument);
    EXPECT_THROW(slider.SetValue(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

} // namespace
} // namespace Quorbel::Platform
