/*
 * Sends made-up touch and mouse events to the viewport of a shown canvas and adds up what the item
 * in its scene reports. The events take the real route through the view and scene, so lost touch
 * input would leave the sums at their starting values.
 */
#include "editor/toolpages/ManipulationItem.h"

#include "platform/ui/ToolCanvas.h"

#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Editor {
namespace {

// The crop and perspective pages pan, pinch and turn their picture through
// this item: fingers on a real canvas must reach it, not only the mouse.
TEST(ManipulationItemInput, TwoFingersOnTheCanvasPinchAndOneMousePans)
{
    Platform::ToolCanvas canvas;
    canvas.resize(400, 300);
    auto* item = new ManipulationItem(QStringLiteral("0"));
    item->setRect(0, 0, 400, 300);
    canvas.Scene()->setSceneRect(0, 0, 400, 300);
    // The scene takes ownership of the item, so the test must not delete it.
    canvas.Scene()->addItem(item);
    double scale = 1;
    QPointF pan;
    int completed = 0;
    item->ManipulationDelta = [&](ManipulationItem&, Platform::ManipulationDeltaRoutedEventArgs& e) {
        // Deltas are relative to the previous step, so scales multiply and translations add. The
        // finger distance goes 100, 150, 200, which gives 1.5 times 1.333, or 2.
        scale *= e.Delta.Scale;
        pan += e.Delta.Translation;
    };
    item->ManipulationCompleted = [&](ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&) {
        ++completed;
    };
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));

    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* viewport = canvas.viewport();
    QTest::touchEvent(viewport, device.get()).press(0, {150, 150}).press(1, {250, 150});
    QTest::touchEvent(viewport, device.get()).move(0, {125, 150}).move(1, {275, 150});
    QTest::touchEvent(viewport, device.get()).move(0, {100, 150}).move(1, {300, 150});
    QTest::touchEvent(viewport, device.get()).release(0, {100, 150}).release(1, {300, 150});
    EXPECT_NEAR(scale, 2.0, 0.05) << "the fingers' distance doubled";
    EXPECT_EQ(completed, 1);

    // The mouse goes from (100, 100) to (160, 140), a pan of 60 and 40 with no scaling. The
    // completed count is not reset, so it reaches 2.
    scale = 1;
    pan = {};
    QTest::mousePress(viewport, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(viewport, {140, 130});
    QTest::mouseMove(viewport, {160, 140});
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, {160, 140});
    EXPECT_NEAR(pan.x(), 60, 1);
    EXPECT_NEAR(pan.y(), 40, 1);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(completed, 2);
}

} // namespace
} // namespace Quorbel::Editor
