#pragma once

#include "shell/widgets/GoToTopButton.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// Scrolls the list as a user does and checks the page's go-to-top button
// after each move: hidden while going down and at the top, shown while going
// back up away from the top; then it lies in the lower trailing corner of
// its host, over the list, and a press takes the list back to the top. The
// moves are tenths of the list's scroll range (a list may scroll by items
// or by pixels), which must hold six of them.
inline void ExpectGoToTopFollowsTheList(QAbstractScrollArea& list, GoToTopButton& button, const QWidget& host)
{
    QScrollBar* const bar = list.verticalScrollBar();
    ASSERT_GE(bar->maximum(), 6);
    const int tenth = bar->maximum() / 10 > 0 ? bar->maximum() / 10 : 1;
    bar->setValue(0);
    EXPECT_FALSE(button.isVisible()) << "at the top";
    struct Step {
        int tenths;
        bool shown;
    } const steps[] = {{6, false}, {4, true}, {4, true}, {5, false}, {0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tenths);
        bar->setValue(step.tenths * tenth);
        EXPECT_EQ(button.isVisible(), step.shown);
    }
    bar->setValue(6 * tenth);
    bar->setValue(3 * tenth);
    ASSERT_TRUE(button.isVisible());
    // Over a list the button lies beside it, on the list's parent.
    const QRect shown(host.mapFromGlobal(button.mapToGlobal(QPoint())), button.size());
    EXPECT_TRUE(host.rect().contains(shown)) << "inside its host";
    EXPECT_GT(shown.top(), host.height() / 2) << "in the lower half";
    const bool leftToRight = host.layoutDirection() == Qt::LeftToRight;
    EXPECT_EQ(shown.center().x() > host.width() / 2, leftToRight) << "on the trailing side";
    QTest::mouseClick(button.BtnTop, Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(button.isVisible());
}

} // namespace Quorbel::Testing
