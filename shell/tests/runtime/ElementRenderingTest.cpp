/*
 * Widgets are rendered to bitmaps of an asked size, and their position and visibility are read
 * within a layout. The rendering borrows the element: it must come without a parent, and it is
 * handed back without one, leaving the app's test grid empty. The second test needs no launched
 * app, only a window whose layout has been carried out.
 */
#include "shell/helpers/FrameworkElementExt.h"

#include "core/imaging/RenderTargetBitmap.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Visibility.h"
#include "shell/tests/window/ShellTestApp.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace Quorbel;

TEST(ElementRendering, RendersAtTheAskedSizeAndHandsTheElementBack)
{
    const Testing::LaunchedApp launched;
    struct Case {
        double width;
        double height;
        QSize expected;
    };
    // A zero side becomes 1000 while the other is kept, and fractions are cut off: 250.9 by 100.2
    // gives 250 by 100.
    const Case cases[] = {{0, 300, {1000, 300}}, {250.9, 100.2, {250, 100}}, {40, 0, {40, 1000}}};
    for (const Case& c : cases) {
        auto element = std::make_unique<QWidget>();
        element->setStyleSheet(QStringLiteral("background: rgb(200, 30, 30)"));
        element->setAttribute(Qt::WA_StyledBackground);
        auto render = FrameworkElementExt::RenderBitmapAsync(element.get(), c.width, c.height);
        const auto outcome = Testing::Settle(render);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully()) << c.width;
        const QImage picture = outcome.Value()->Picture();
        EXPECT_EQ(picture.size(), c.expected) << c.width;
        EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)), QColor(200, 30, 30));
        // With no parent left on it, the element belongs to the unique_ptr alone again.
        EXPECT_EQ(element->parentWidget(), nullptr);
        EXPECT_TRUE(launched.Presenter().GetTestGrid()->findChildren<QWidget*>().isEmpty());
    }
    // A negative side, unlike a zero one, drops the other as well: -1 by 500 gives 1000 by 1000.
    for (const auto& [w, h] : {std::pair{-1, 500}, std::pair{500, -1}}) {
        QWidget element;
        auto render = FrameworkElementExt::RenderAsync(&element, w, h);
        EXPECT_EQ(Testing::Settle(render).Value()->Picture().size(), QSize(1000, 1000));
    }

    QWidget parent;
    auto* owned = new QWidget(&parent);
    // An element that already has a parent is refused through the task's outcome and stays where
    // it was.
    auto refused = FrameworkElementExt::RenderBitmapAsync(owned, 10, 10);
    EXPECT_TRUE(Testing::Settle(refused).IsFaulted());
    EXPECT_EQ(owned->parentWidget(), &parent);
}

TEST(ElementRendering, PointsAndVisibility)
{
    QWidget window;
    window.resize(200, 200);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(10, 20, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget;
    top->setFixedHeight(30);
    auto* below = new QWidget;
    layout->addWidget(top);
    layout->addWidget(below);
    window.show();
    QCoreApplication::processEvents();

    // Left margin 10, and top margin 20 plus the 30 of the widget above, give (10, 50); a null
    // reference measures from the window.
    EXPECT_EQ(FrameworkElementExt::GetElementPoint(below, nullptr), QPoint(10, 50));
    EXPECT_EQ(FrameworkElementExt::GetElementPoint(below, top), QPoint(0, 30));

    FrameworkElementExt::SetVisibility(top, false);
    // The layout moves its widgets only when its posted request is handled, so without this the
    // old position would be read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Platform::GetVisibility(top), Platform::Visibility::Collapsed);
    EXPECT_EQ(FrameworkElementExt::GetElementPoint(below, nullptr), QPoint(10, 20)); // takes no space
    FrameworkElementExt::SetVisibility(top, true);
    EXPECT_EQ(Platform::GetVisibility(top), Platform::Visibility::Visible);
}
