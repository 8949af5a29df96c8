#include "editor/canvas/PointerRecords.h"

#include "platform/ui/InputEvents.h"

#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Editor {
namespace {

using Platform::PointerRoutedEventArgs;

// A page whose pointer surface is wired the way the pinching pages wire
// theirs, fed by touch events that Qt delivers through the window.
struct TouchPage {
    QWidget page;
    QWidget* surface = new QWidget(&page);
    PointerRecords records;
    Platform::CompositeTransform transform;
    PanelPlacement placement{{10, 20}, {0, 0}};

    TouchPage()
    {
        page.resize(400, 300);
        surface->setGeometry(10, 20, 380, 260);
        auto* input = Platform::InputEvents::Of(surface);
        QObject::connect(input, &Platform::InputEvents::PointerPressed,
                         [this](PointerRoutedEventArgs& e) { records.Press(e.GetCurrentPoint(&page)); });
        QObject::connect(input, &Platform::InputEvents::PointerMoved, [this](PointerRoutedEventArgs& e) {
            records.PointerMoved(e, &page, transform, placement);
        });
        QObject::connect(input, &Platform::InputEvents::PointerReleased,
                         [this](PointerRoutedEventArgs&) { records.Forget(); });
        page.show();
    }

    QPointF PageFromPanel(QPointF p) const { return transform.ToTransform().map(p) + placement.GridPosition; }
};

TEST(PointerRecordsTouch, APinchAboutAStillFingerZoomsOncePerTouchEvent)
{
    TouchPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    // Positions relative to the surface; the records take them relative to the page.
    QTest::touchEvent(page.surface, device.get()).press(0, {100, 100}).press(1, {200, 100});
    ASSERT_EQ(page.records.pointerList.size(), 2U);

    // The right finger spreads from 100 to 150 px apart while the left rests.
    QTest::touchEvent(page.surface, device.get()).stationary(0).move(1, {250, 100});
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 1.5);
    ASSERT_TRUE(page.records.firstMidlePoint.has_value());
    const QPointF anchor = *page.records.firstMidlePoint;
    const QPointF mid = QPointF(175, 100) + page.surface->pos();
    EXPECT_NEAR(page.PageFromPanel(anchor).x(), mid.x(), 1e-9);
    EXPECT_NEAR(page.PageFromPanel(anchor).y(), mid.y(), 1e-9);

    // Now the left finger moves out to 200 px apart while the right rests.
    QTest::touchEvent(page.surface, device.get()).move(0, {50, 100}).stationary(1);
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 2.0);

    // Both move in one event: one step of 200 → 300 px, not one per finger.
    QTest::touchEvent(page.surface, device.get()).move(0, {0, 100}).move(1, {300, 100});
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 3.0);
    EXPECT_DOUBLE_EQ(page.transform.ScaleY, 3.0);

    QTest::touchEvent(page.surface, device.get()).release(0, {0, 100}).release(1, {300, 100});
    EXPECT_TRUE(page.records.pointerList.empty());
}

} // namespace
} // namespace Quorbel::Editor
