/*
 * Runs one opacity animation through its states: stopped, active, then filling, where the end
 * value is held until a stop gives back the value from before the first run.
 */
#include "platform/ui/Storyboard.h"
#include "platform/ui/Visibility.h"
#include "platform/tests/ui/UiTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorbel::Platform {
namespace {

using namespace std::chrono_literals;

using Testing::PumpUntil;

TEST(Storyboard, RunsHoldsTheEndAndStopRestores)
{
    QWidget element;
    SetOpacity(&element, 0.8);
    Storyboard storyboard;
    storyboard.AddOpacityAnimation(&element, 0.0, 0.5, 40ms, QEasingCurve::InOutQuad, 10ms);
    int completed = 0;
    QObject::connect(&storyboard, &Storyboard::Completed, [&] { ++completed; });
    EXPECT_EQ(storyboard.GetCurrentState(), ClockState::Stopped);

    storyboard.Begin();
    EXPECT_EQ(storyboard.GetCurrentState(), ClockState::Active);
    // Completion arrives while events are pumped, so the state is read as Active before this wait
    // and as Filling after it.
    ASSERT_TRUE(PumpUntil([&] { return completed == 1; }));
    EXPECT_EQ(storyboard.GetCurrentState(), ClockState::Filling);
    EXPECT_DOUBLE_EQ(GetOpacity(&element), 0.5);

    // Begun again from the held end, it still remembers the value from before.
    storyboard.Begin();
    storyboard.Stop();
    EXPECT_EQ(storyboard.GetCurrentState(), ClockState::Stopped);
    EXPECT_DOUBLE_EQ(GetOpacity(&element), 0.8);
    // The second run was stopped before its end, so it must not count as completed.
    EXPECT_EQ(completed, 1);

    // An unknown property is refused when the animation is added, not later at Begin.
    EXPECT_THROW(storyboard.AddDoubleAnimation(&element, "noSuchProperty", {}, 1, 10ms), std::invalid_argument);
}

} // namespace
} // namespace Quorbel::Platform
