// A scroll area's accessible children follow its child widgets as they are
// when asked: a child asked for by an index counted before a scroll bar hid
// is answered as none, never read from beyond the list. An item view whose
// rows are widgets shows what lies on them.
#include "platform/ui/ScrollAreaAccessibility.h"
#include "platform/tests/ui/ScreenReaderReach.h"

#include <QAccessible>
#include <QGraphicsView>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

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

class SectionRows final : public QListView {
    Q_OBJECT
    Q_CLASSINFO("QuorbelAccessibleChildren", "widgets")

public:
    using QListView::QListView;
};

// Whether a button on the widget put in a row of the view is found among
// the view's accessible descendants.
template <typename View>
bool ReachesTheButtonInARow()
{
    View view;
    QStandardItemModel model(2, 1);
    view.setModel(&model);
    auto* const section = new QWidget;
    auto* const layout = new QVBoxLayout(section);
    layout->addWidget(new QPushButton(QStringLiteral("Golden hour"), section));
    view.setIndexWidget(model.index(1, 0), section);
    view.resize(300, 300);
    view.show();
    return Testing::ReachesButton(QAccessible::queryAccessibleInterface(&view), QStringLiteral("Golden hour"));
}

TEST(ScrollAreaAccessibility, AnItemViewWhoseRowsAreWidgetsShowsWhatLiesOnThem)
{
    ScrollAreaAccessibility::Install();
    EXPECT_TRUE(ReachesTheButtonInARow<SectionRows>());
    // Qt's own description of a list: its cells, and nothing put in them.
    EXPECT_FALSE(ReachesTheButtonInARow<QListView>());
}

} // namespace
} // namespace Quorbel::Platform

#include "ScrollAreaAccessibilityTest.moc"
