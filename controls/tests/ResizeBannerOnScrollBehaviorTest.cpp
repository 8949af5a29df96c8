/*
 * Checks the behaviour that folds and fades a banner as the list beneath it scrolls. The
 * arithmetic is tested alone through the static Next, which takes the banner's state, the old and
 * new scroll positions and the full height. A small page of real widgets then shows the scroll bar
 * and a touch driving it. The last test covers how a scroll area is found and what happens without
 * a banner.
 */
#include "controls/behaviors/ResizeBannerOnScrollBehavior.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>

namespace Quorbel {
namespace {

using Behavior = ResizeBannerOnScrollBehavior;

TEST(ResizeBannerOnScrollBehaviorTest, TheBannerShrinksAndFadesWithTheScrollAndGrowsBackNearTheTop)
{
    struct Case {
        const char* name;
        // No value stands for a height that has not been set yet. Scrolling down treats it as the
        // full 200, while scrolling up leaves it unset.
        std::optional<double> height;
        double from, to;
        std::optional<double> expectedHeight;
        // Opacity follows the new height, from 0.85 when folded to 1 at full height: 170 of 200
        // gives 0.85 + 0.15 × 0.85 = 0.9775. Heights are clamped, so 50 − 80 ends at 0 and 200 +
        // 20 stays 200.
        double expectedOpacity;
    } const cases[] = {
        {"first scroll down", std::nullopt, 0, 30, 170, 0.9775},
        {"past the banner", 50, 100, 180, 0, 0.85},
        {"down a little", 120, 10, 30, 100, 0.925},
        {"up near the top", 100, 150, 120, 130, 0.9475},
        {"up from full", 200, 40, 20, 200, 1.0},
        {"up far from the top", 0, 500, 400, 0, 0.85},
        {"up before any change", std::nullopt, 30, 0, std::nullopt, 1.0},
    };
    for (const Case& c : cases) {
        const Behavior::Banner next = Behavior::Next({c.height, 1.0}, c.from, c.to, 200);
        EXPECT_EQ(next.height.has_value(), c.expectedHeight.has_value()) << c.name;
        if (next.height && c.expectedHeight) {
            EXPECT_DOUBLE_EQ(*next.height, *c.expectedHeight) << c.name;
        }
        EXPECT_NEAR(next.opacity, c.expectedOpacity, 1e-9) << c.name;
    }
}

// A page in small: the banner above a scrolling list, in one parent.
struct Page {
    Page()
    {
        banner->setObjectName(QStringLiteral("bannerToHide"));
        // The maximum height is what the behaviour takes as the banner's full height.
        banner->setMaximumHeight(200);
        list->setObjectName(QStringLiteral("list"));
        auto* content = new QWidget;
        content->setFixedSize(300, 3000);
        list->setWidget(content);
        auto* layout = new QVBoxLayout(&root);
        layout->addWidget(banner);
        layout->addWidget(list, 1);
        root.resize(320, 700);
    }
    // Adding the banner and the list to the layout makes them children of root, which deletes
    // them.
    QWidget root;
    QWidget* banner = new QWidget;
    QScrollArea* list = new QScrollArea;
};

// Works once the behaviour has given the banner its opacity effect, not before.
double Opacity(const QWidget* banner)
{
    return qobject_cast<QGraphicsOpacityEffect*>(banner->graphicsEffect())->opacity();
}

TEST(ResizeBannerOnScrollBehaviorTest, AScrollingListFoldsItsBannerAndATouchAtTheTopBringsItBack)
{
    Page page;
    const auto* behavior = new Behavior(page.list);
    ASSERT_EQ(behavior->BannerElement(), page.banner);
    EXPECT_EQ(behavior->MaxHeight(), 200);
    page.root.show();
    QApplication::processEvents();

    page.list->verticalScrollBar()->setValue(30);
    EXPECT_EQ(page.banner->height(), 170);
    EXPECT_NEAR(Opacity(page.banner), 0.9775, 1e-9);
    page.list->verticalScrollBar()->setValue(400);
    EXPECT_EQ(page.banner->height(), 0);
    EXPECT_NEAR(Opacity(page.banner), 0.85, 1e-9);

    // Back at the top without the behaviour seeing it (the list was reset),
    // a touch on the list brings the banner back.
    {
        // With the bar's signals blocked the behaviour is not told of the move, so the banner is
        // still folded at the top.
        const QSignalBlocker quiet(page.list->verticalScrollBar());
        page.list->verticalScrollBar()->setValue(0);
    }
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    QTest::touchEvent(page.list->viewport(), screen.get()).press(0, {20, 20});
    EXPECT_TRUE(behavior->IsAnimationRunning());
    // Opacity jumps back at once while the height grows by animation, so the height is checked
    // only after the animation has ended.
    EXPECT_EQ(Opacity(page.banner), 1.0);
    QTest::touchEvent(page.list->viewport(), screen.get()).release(0, {20, 20});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !behavior->IsAnimationRunning(); }, 2000));
    EXPECT_EQ(page.banner->height(), 200);
}

TEST(ResizeBannerOnScrollBehaviorTest, ThePhotoChooserIsSearchedThroughTheScrollAreaItNames)
{
    QWidget chooser;
    QScrollArea elsewhere;
    EXPECT_EQ(Behavior::GetScrollViewer(&chooser), nullptr);
    // The property is stored as a plain QObject pointer, so the scroll area is wrapped as that
    // type. It need not be a child of the chooser.
    chooser.setProperty(Behavior::ScrollAreaProperty, QVariant::fromValue<QObject*>(&elsewhere));
    EXPECT_EQ(Behavior::GetScrollViewer(&chooser), &elsewhere);

    // An element in a parent without a banner is refused; one without a
    // parent stays inert.
    QWidget parent;
    auto* list = new QScrollArea(&parent);
    list->setObjectName(QStringLiteral("photos"));
    EXPECT_THROW(Behavior{list}, std::runtime_error);
    QScrollArea alone;
    const Behavior inert(&alone);
    EXPECT_EQ(inert.BannerElement(), nullptr);
}

} // namespace
} // namespace Quorbel
