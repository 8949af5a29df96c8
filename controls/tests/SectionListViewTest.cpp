// A list whose rows are a page's tall sections scrolls by the wheel as a page
// does, not a section per turn.
#include "controls/lists/SectionListView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(SectionListView, ATurnOfTheWheelScrollsAFewLinesOfASection)
{
    SectionListView view;
    QStandardItemModel sections(3, 1);
    view.setModel(&sections);
    for (int row = 0; row < 3; ++row) {
        auto* const section = new QWidget;
        section->setFixedSize(300, 1300);
        view.setIndexWidget(sections.index(row, 0), section);
        sections.setData(sections.index(row, 0), QSize(300, 1300), Qt::SizeHintRole);
    }
    view.resize(320, 600);
    view.show();
    view.doItemsLayout();
    QApplication::processEvents();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 2000);

    QWheelEvent wheel({150, 300}, view.viewport()->mapToGlobal(QPointF(150, 300)), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    const int moved = view.verticalScrollBar()->value();
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, QApplication::wheelScrollLines() * SectionListView::WheelStep);
}

} // namespace
} // namespace Quorbel
