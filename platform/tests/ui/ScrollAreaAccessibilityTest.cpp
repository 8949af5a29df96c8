// A scroll area's accessible children follow its child widgets as they are
// when asked: a child asked for by an index counted before a scroll bar hid
// is answered as none, never read from beyond the list.
#include "platform/ui/ScrollAreaAccessibility.h"

#include <QAccessible>
#include <QGraphicsView>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

template <typename Area>
void ExpectChildrenFollowTheScrollBars()
{
    ScrollAreaAccessibility::Install();
    Area area;
    area.resize(200, 200);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.show();
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&area);
    ASSERT_NE(accessible, nullptr);
    const int counted = accessible->childCount();
    ASSERT_GE(counted, 3); // the viewport and the two scroll bars' containers
    for (int i = 0; i < counted; ++i)
        EXPECT_NE(accessible->child(i), nullptr) << i;

    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int now = accessible->childCount();
    for (int i = now; i < counted; ++i)
        EXPECT_EQ(accessible->child(i), nullptr) << i;
    EXPECT_EQ(accessible->child(counted + 5), nullptr);
    for (int i = 0; i < now; ++i)
        EXPECT_EQ(accessible->child(i)->parent()->object(), &area) << i;
}

TEST(ScrollAreaAccessibility, AScrollAreasChildrenAreThoseItHasWhenAsked)
{
    ExpectChildrenFollowTheScrollBars<QScrollArea>();
    ExpectChildrenFollowTheScrollBars<QGraphicsView>();
}

} // namespace
} // namespace Quorbel::Platform
