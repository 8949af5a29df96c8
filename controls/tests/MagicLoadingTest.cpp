/*
 * Checks the dot outlines of the loading animation and the way Show and Hide act on a running
 * cycle. Hide lets the cycle finish and RunEnded marks its end; a Show made meanwhile is kept and
 * starts another run. The animation needs the event loop, so the tests pump events until a state
 * is reached.
 */
#include "controls/panels/MagicLoading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <algorithm>

namespace Quorbel::Controls {
namespace {

// Gives up silently after limitMs, so callers have to assert the condition again afterwards.
void PumpUntil(const std::function<bool()>& done, int limitMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The state at rest. An empty opacity list would pass too, as all_of is true for it.
bool AllRed(const MagicLoading& m)
{
    const auto all = [](const std::vector<double>& v, double x) {
        return std::all_of(v.begin(), v.end(), [x](double o) { return o == x; });
    };
    return all(m.BigRedGrid.opacity, 1) && all(m.SmallRedGrid.opacity, 1) && all(m.ElRedGrid.opacity, 1) &&
           all(m.BigBlueGrid.opacity, 0) && all(m.SmallBlueGrid.opacity, 0) && all(m.ElBlueGrid.opacity, 0);
}

TEST(MagicLoadingTest, RingsAndPillOutline)
{
    const MagicLoading loading;
    for (const auto* grid : {&loading.BigRedGrid, &loading.SmallRedGrid, &loading.BigBlueGrid, &loading.SmallBlueGrid})
        EXPECT_EQ(grid->dots.size(), 90u);
    ASSERT_EQ(loading.ElRedGrid.dots.size(), 180u);
    EXPECT_EQ(loading.ElRedGrid.dots, loading.ElBlueGrid.dots);
    EXPECT_NEAR(loading.BigRedGrid.dots[0].x(), 0, 1e-9);
    EXPECT_NEAR(loading.BigRedGrid.dots[0].y(), -50, 1e-9);
    EXPECT_NEAR(loading.SmallRedGrid.dots[45].y(), 25, 1e-9);
    // The 180 dots go clockwise from the top: 20 on a quarter arc of radius 12, 50 down the right
    // side in steps of 1.6 (50 * 1.6 = 80), 40 round the bottom, 50 up the left side and 20 back
    // to the top. Hence the checks at the joints 19, 69, 109 and 159.
    const auto& pill = loading.ElRedGrid.dots;
    const auto near = [](QPointF p, double x, double y) { return std::abs(p.x() - x) < 1e-9 && std::abs(p.y() - y) < 1e-9; };
    EXPECT_TRUE(near(pill[19], 12, 0));
    EXPECT_TRUE(near(pill[20], 12, 1.6));
    EXPECT_TRUE(near(pill[69], 12, 80));
    EXPECT_TRUE(near(pill[109], -12, 80));
    EXPECT_TRUE(near(pill[110], -12, 78.4));
    EXPECT_TRUE(near(pill[159], -12, 0));
    EXPECT_TRUE(near(pill[179], 0, -12));
    EXPECT_EQ(loading.ElRedGrid.margin, QPointF(-38, 0));
    EXPECT_TRUE(AllRed(loading));
}

TEST(MagicLoadingTest, HideEndsTheCycleAndASecondShowWaits)
{
    MagicLoading loading;
    const QSignalSpy ended(&loading, &MagicLoading::RunEnded);
    loading.Show();
    // A blue dot fully lit shows that the cycle has left its resting state, so the next calls meet
    // it halfway.
    PumpUntil([&] { return loading.BigBlueGrid.opacity[30] == 1; });
    ASSERT_EQ(loading.BigBlueGrid.opacity[30], 1);
    loading.Show();
    loading.Hide();
    EXPECT_EQ(ended.count(), 0) << "the cycle under way goes on";
    PumpUntil([&] { return ended.count() == 1; });
    ASSERT_EQ(ended.count(), 1);
    // The second run starts once the first has ended, and goes on.
    EXPECT_TRUE(loading.IsRunning());
    EXPECT_TRUE(loading.IsShow);
    loading.Hide();
    PumpUntil([&] { return ended.count() == 2; });
    ASSERT_EQ(ended.count(), 2);
    EXPECT_FALSE(loading.IsRunning());
    EXPECT_TRUE(AllRed(loading));
}

} // namespace
} // namespace Quorbel::Controls
