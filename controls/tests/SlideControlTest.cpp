#include "controls/sliders/SlideControl.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel {
namespace {

TEST(SlideControlTest, ReleasesSnapToTheNearestPageOrOnePageInTheFlicksDirection)
{
    struct Case {
        const char* name;
        double x, speed, target;
    } const cases[] = {
        {"boundary, fast right", 0, 250, 480},       {"boundary, fast left", 0, -250, 0},
        {"exactly half, slow", -240, 0, 0},          {"just under half, slow", -241, 0, -480},
        {"slow, near below", 100, 199, 0},           {"slow, near above", 300, -199, 480},
        {"just over the speed", 100, 200.5, 480},    {"exactly the speed is slow", 100, 200, 0},
        {"fast left from inside", 700, -300, 480},   {"far left", -1000, 0, -960},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SlideControl::SnapTarget(c.x, c.speed, 480), c.target) << c.name;

    EXPECT_NEAR(SlideControl::ReleaseSpeed(250, 0.1), 192.3, 0.05);
    EXPECT_EQ(SlideControl::IndexFor(-240, 480), 0);
    EXPECT_EQ(SlideControl::IndexFor(-480, 480), -1);
    EXPECT_EQ(SlideControl::IndexFor(959, 480), 1);
}

TEST(SlideControlTest, AFingerFlickTurnsThePageAndARestingFingerSnapsBack)
{
    SlideControl control;
    qint64 now = 0;
    control.SetClock([&now] { return now; });
    auto* content = new QWidget;
    content->resize(480 * 4, 300);
    control.SetContent(content);
    control.resize(480, 300);
    control.show();
    QSignalSpy changes(&control, &SlideControl::StepIndexChaged);
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());

    // A quick drag of 100 px to the left in 100 ms, lifted at once.
    QTest::touchEvent(&control, screen.get()).press(0, {300, 150});
    now += 50;
    QTest::touchEvent(&control, screen.get()).move(0, {250, 150});
    now += 50;
    QTest::touchEvent(&control, screen.get()).move(0, {200, 150});
    EXPECT_EQ(control.Position(), -100);
    EXPECT_EQ(content->x(), -100);
    QTest::touchEvent(&control, screen.get()).release(0, {200, 150});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.IsSnapping(); }, 2000));
    EXPECT_EQ(control.Position(), -480);
    EXPECT_EQ(control.StepIndex(), -1);
    EXPECT_EQ(changes.size(), 1);

    // The same quick drag (1,000 px/s) with the finger resting 2 s before
    // lifting counts as 1000 / 7 px/s, slow: 100 px of 480 snaps back.
    QTest::touchEvent(&control, screen.get()).press(0, {300, 150});
    now += 50;
    QTest::touchEvent(&control, screen.get()).move(0, {250, 150});
    now += 50;
    QTest::touchEvent(&control, screen.get()).move(0, {200, 150});
    now += 2000;
    QTest::touchEvent(&control, screen.get()).release(0, {200, 150});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.IsSnapping(); }, 2000));
    EXPECT_EQ(control.Position(), -480);
    EXPECT_EQ(control.StepIndex(), -1);

    // Setting the index leaves the content; setting the position the index.
    control.set_StepIndex(2);
    EXPECT_EQ(control.Position(), -480);
    control.set_Position(0);
    EXPECT_EQ(control.StepIndex(), 2);
}

} // namespace
} // namespace Quorbel
