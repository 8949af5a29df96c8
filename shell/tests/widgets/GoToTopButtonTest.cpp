// The go-to-top button floats over a long list: in its lower trailing
// corner, and offered to a screen reader as the list's neighbour (an item
// view tells of its cells only, never of a widget laid over them).
#include "shell/widgets/GoToTopButton.h"

#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/ScrollAreaAccessibility.h"
#include "platform/tests/ui/ScreenReaderReach.h"
#include "texts/AppResources.h"

#include <QAccessible>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel {
namespace {

void ExpectOfferedInTheCorner(const std::function<QWidget*(QWidget*)>& makeHost, Qt::LayoutDirection direction)
{
    // As the program describes its widgets to a screen reader.
    Platform::ButtonAccessibility::Install();
    Platform::ScrollAreaAccessibility::Install();
    QWidget page;
    page.setLayoutDirection(direction);
    auto* const rows = new QVBoxLayout(&page);
    rows->addWidget(new QPushButton(QStringLiteral("Header"), &page));
    QWidget* const host = makeHost(&page);
    rows->addWidget(host, 1);
    GoToTopButton button;
    button.FloatOver(host);
    page.resize(400, 500);
    page.show();
    button.show();

    EXPECT_TRUE(Testing::ReachesButton(QAccessible::queryAccessibleInterface(&page), AppResources::gen_go_to_top()));
    page.resize(420, 600);
    const QRect shown(host->mapFromGlobal(button.mapToGlobal(QPoint())), button.size());
    EXPECT_TRUE(host->rect().contains(shown)) << "inside its host";
    EXPECT_GT(shown.top(), host->height() / 2) << "in the lower half";
    EXPECT_EQ(shown.center().x() > host->width() / 2, direction == Qt::LeftToRight) << "on the trailing side";
    host->hide();
    EXPECT_FALSE(button.isVisible()) << "gone with its host";
}

TEST(GoToTopButtonTest, OverAListOrAnyOtherHostItLiesInTheLowerTrailingCornerAndAScreenReaderFindsIt)
{
    const auto list = [](QWidget* parent) -> QWidget* {
        auto* const view = new QListView(parent);
        view->setModel(new QStringListModel(QStringList(40, QStringLiteral("row")), view));
        return view;
    };
    const auto area = [](QWidget* parent) -> QWidget* { return new QScrollArea(parent); };
    const auto plain = [](QWidget* parent) { return new QWidget(parent); };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        {
            SCOPED_TRACE("list");
            ExpectOfferedInTheCorner(list, direction);
        }
        {
            SCOPED_TRACE("scroll area");
            ExpectOfferedInTheCorner(area, direction);
        }
        {
            SCOPED_TRACE("plain");
            ExpectOfferedInTheCorner(plain, direction);
        }
    }
}

} // namespace
} // namespace Quorbel
