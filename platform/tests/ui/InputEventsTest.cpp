/*
 * Sends made-up Qt mouse, wheel and touch events to a widget and checks the pointer, tap and
 * manipulation events that come out. sendEvent returns after the event has been handled, so
 * results can be read on the next line without running an event loop. A recorder writes the
 * signals as short texts into one list, which lets a test compare content and order together. The
 * last test drives ManipulationTracker directly with contact ids and points.
 */
#include "platform/ui/InputEvents.h"
#include "platform/ui/ManipulationTracker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Quorbel::Platform {
namespace {

// Counts the presses that get through to the widget's own handler, which shows whether a Qt event
// was stopped before it.
class CountingWidget : public QWidget {
public:
    int presses = 0;

protected:
    // QWidget's own handler would ignore the event and so pass it to the parent; without that call
    // it stays accepted here.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Every event the translator raised, as text, in order.
struct Recorder {
    QStringList log;
    PointerRoutedEventArgs lastPointer;

    // The slots capture this, and the connections have no receiver whose end would cut them. The
    // recorder must therefore stay at its address, and no event may be sent to the element once it
    // is gone.
    explicit Recorder(QWidget* element)
    {
        auto* input = InputEvents::Of(element);
        // Builds the slot for one pointer signal. The slots differ only in the leading word, so a
        // press of pointer 1 at (10, 10) reads "pressed 1 10,10".
        const auto pointer = [this](const char* name) {
            return [this, name](PointerRoutedEventArgs& e) {
                // Copied, so that a test can look at the arguments after the signal has returned.
                lastPointer = e;
                log << QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(name)).arg(e.Pointer.PointerId)
                           .arg(e.Pointer.Position.x()).arg(e.Pointer.Position.y());
            };
        };
        QObject::connect(input, &InputEvents::PointerPressed, pointer("pressed"));
        QObject::connect(input, &InputEvents::PointerMoved, pointer("moved"));
        QObject::connect(input, &InputEvents::PointerReleased, pointer("released"));
        QObject::connect(input, &InputEvents::PointerCanceled, pointer("canceled"));
        QObject::connect(input, &InputEvents::PointerWheelChanged, pointer("wheel"));
        QObject::connect(input, &InputEvents::Tapped, [this](TappedRoutedEventArgs& e) {
            log << QStringLiteral("tapped %1,%2").arg(e.Position.x()).arg(e.Position.y());
        });
        QObject::connect(input, &InputEvents::DoubleTapped, [this](TappedRoutedEventArgs&) { log << "double tapped"; });
        QObject::connect(input, &InputEvents::ManipulationStarted, [this](ManipulationStartedRoutedEventArgs&) {
            log << "started";
        });
        // Delta is the step since the last report, while "completed" prints Cumulative, the sum
        // from the start. Steps of 20,0 and 0,30 end as 20,30. A scale of 1 means no change.
        QObject::connect(input, &InputEvents::ManipulationDelta, [this](ManipulationDeltaRoutedEventArgs& e) {
            log << QStringLiteral("delta %1,%2 x%3").arg(e.Delta.Translation.x()).arg(e.Delta.Translation.y()).arg(e.Delta.Scale);
        });
        QObject::connect(input, &InputEvents::ManipulationCompleted, [this](ManipulationCompletedRoutedEventArgs& e) {
            log << QStringLiteral("completed %1,%2").arg(e.Cumulative.Translation.x()).arg(e.Cumulative.Translation.y());
        });
    }
};

// The position is local to target, and the global one is worked out from it. button is the one
// that changed and buttons are those held afterwards, so a release passes no buttons and a move
// passes no button.
void SendMouse(QWidget& target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, target.mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(&target, &event);
}

// A touch screen that sends its touch events straight to one element.
struct TouchScreen {
    QPointingDevice device;
    QWidget& element;

    // The last two numbers tell Qt that the device reports up to 10 points and has no buttons.
    TouchScreen(qint64 id, QWidget& target)
        : device("test touch screen", id, QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
                 QInputDevice::Capability::Position, 10, 0)
        , element(target)
    {
    }

    QEventPoint Point(int id, QEventPoint::State state, QPointF local) const
    {
        return QEventPoint(id, state, local, element.mapToGlobal(local));
    }

    // Pass a point for each finger on the screen, as a real touch event does; one that has not
    // moved is given as Stationary.
    void Send(QEvent::Type type, const QList<QEventPoint>& points)
    {
        QTouchEvent event(type, &device, Qt::NoModifier, points);
        QCoreApplication::sendEvent(&element, &event);
    }
};

TEST(InputEvents, MouseBecomesPointerTapAndPanEvents)
{
    QWidget window;
    window.resize(200, 200);
    auto* element = new CountingWidget; // owned by window
    element->setParent(&window);
    // The offset makes the two coordinate systems differ: (10, 10) in the element is (15, 17) in
    // the window.
    element->setGeometry(5, 7, 100, 100);
    Recorder recorder(element);

    SendMouse(*element, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    const auto pressed = recorder.lastPointer;
    EXPECT_TRUE(pressed.Pointer.Properties.IsLeftButtonPressed);
    EXPECT_FALSE(pressed.Pointer.Properties.IsRightButtonPressed);
    EXPECT_TRUE(pressed.Pointer.IsInContact);
    EXPECT_EQ(pressed.Pointer.DeviceType, PointerDeviceType::Mouse);
    EXPECT_EQ(pressed.KeyModifiers, Qt::ShiftModifier);
    EXPECT_EQ(pressed.GetCurrentPoint(&window).Position, QPointF(15, 17));
    EXPECT_EQ(pressed.GetCurrentPoint(element).Position, QPointF(10, 10));

    // Released where it was pressed, which makes a tap.
    SendMouse(*element, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    SendMouse(*element, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // One pixel is reported as a move but is too little to start a manipulation. The move to 30
    // starts it, and its delta counts from the press at 10, hence 20,0 and not 19,0.
    SendMouse(*element, QEvent::MouseMove, {11, 10}, Qt::NoButton, Qt::LeftButton);
    SendMouse(*element, QEvent::MouseMove, {30, 10}, Qt::NoButton, Qt::LeftButton);
    SendMouse(*element, QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::LeftButton);
    // A press that turned into a pan ends with "completed" and gives no tap.
    SendMouse(*element, QEvent::MouseButtonRelease, {30, 40}, Qt::LeftButton, Qt::NoButton);
    SendMouse(*element, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(recorder.lastPointer.Pointer.Properties.IsRightButtonPressed);
    SendMouse(*element, QEvent::MouseMove, {90, 50}, Qt::NoButton, Qt::RightButton);
    SendMouse(*element, QEvent::MouseButtonRelease, {90, 50}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(recorder.log, (QStringList{
                                "pressed 1 10,10", "released 1 10,10", "tapped 10,10",
                                "pressed 1 10,10", "moved 1 11,10", "moved 1 30,10", "started", "delta 20,0 x1",
                                "moved 1 30,40", "delta 0,30 x1", "released 1 30,40", "completed 20,30",
                                // Only the left button pans.
                                "pressed 1 50,50", "moved 1 90,50", "released 1 90,50",
                            }));
    // Two left presses and one right press, none of them marked as handled.
    EXPECT_EQ(element->presses, 3);

    // A handled press stops the Qt event.
    QObject::connect(InputEvents::Of(element), &InputEvents::PointerPressed, [](PointerRoutedEventArgs& e) { e.Handled = true; });
    SendMouse(*element, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(element->presses, 3);
}

TEST(InputEvents, WheelDeltasAndModifiers)
{
    struct Case {
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        int delta;
        bool horizontal;
    };
    // MouseWheelDelta is one number for both axes, so the flag has to tell them apart: angles (0,
    // 120) and (120, 0) both give 120.
    const Case cases[] = {
        {{0, 120}, Qt::ControlModifier, 120, false},
        {{0, -240}, Qt::AltModifier, -240, false},
        {{120, 0}, Qt::NoModifier, 120, true},
    };
    QWidget element;
    Recorder recorder(&element);
    for (const auto& c : cases) {
        // The empty third argument is the pixel delta, so the result can only come from the angle.
        QWheelEvent event({4, 5}, element.mapToGlobal(QPointF(4, 5)), {}, c.angle, Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&element, &event);
        const auto& wheel = recorder.lastPointer;
        EXPECT_EQ(wheel.Pointer.Properties.MouseWheelDelta, c.delta);
        EXPECT_EQ(wheel.Pointer.Properties.IsHorizontalMouseWheel, c.horizontal);
        EXPECT_EQ(wheel.KeyModifiers, c.modifiers);
        EXPECT_EQ(wheel.Pointer.Position, QPointF(4, 5));
    }
}

TEST(InputEvents, TouchFingersArePointersAndPinch)
{
    QWidget element;
    element.resize(300, 300);
    TouchScreen screen(4711, element);
    Recorder recorder(&element);
    // Fingers 0 and 1 appear as pointers 2 and 3, apart from the mouse, which has id 1 in the test
    // above.
    screen.Send(QEvent::TouchBegin, {screen.Point(0, QEventPoint::Pressed, {100, 100}),
                                     screen.Point(1, QEventPoint::Pressed, {200, 100})});
    EXPECT_EQ(recorder.lastPointer.Pointer.DeviceType, PointerDeviceType::Touch);
    EXPECT_TRUE(recorder.lastPointer.Pointer.IsInContact);
    // Finger 1 goes from x 200 to 300. The distance between the fingers grows from 100 to 200,
    // which gives scale 2, and their midpoint goes from 150 to 200, which gives a translation of
    // 50. The stationary finger raises no move.
    screen.Send(QEvent::TouchUpdate, {screen.Point(0, QEventPoint::Stationary, {100, 100}),
                                      screen.Point(1, QEventPoint::Updated, {300, 100})});
    // Both fingers leave in one event, and the manipulation completes after the last of them.
    screen.Send(QEvent::TouchEnd, {screen.Point(0, QEventPoint::Released, {100, 100}),
                                   screen.Point(1, QEventPoint::Released, {300, 100})});
    EXPECT_FALSE(recorder.lastPointer.Pointer.IsInContact);
    EXPECT_EQ(recorder.log, (QStringList{
                                "pressed 2 100,100", "pressed 3 200,100",
                                "moved 3 300,100", "started", "delta 50,0 x2",
                                "released 2 100,100", "released 3 300,100", "completed 50,0",
                            }));
}

TEST(InputEvents, PointsOfOneTouchEventShareTheirFrame)
{
    QWidget element;
    element.resize(300, 300);
    TouchScreen screen(4712, element);
    std::vector<PointerPoint> points;
    const auto record = [&points](PointerRoutedEventArgs& e) { points.push_back(e.Pointer); };
    auto* input = InputEvents::Of(&element);
    QObject::connect(input, &InputEvents::PointerPressed, record);
    QObject::connect(input, &InputEvents::PointerMoved, record);
    QObject::connect(input, &InputEvents::PointerReleased, record);
    screen.Send(QEvent::TouchBegin, {screen.Point(0, QEventPoint::Pressed, {10, 10}),
                                     screen.Point(1, QEventPoint::Pressed, {90, 10})});
    screen.Send(QEvent::TouchUpdate, {screen.Point(0, QEventPoint::Updated, {5, 10}),
                                      screen.Point(1, QEventPoint::Updated, {95, 10})});
    screen.Send(QEvent::TouchUpdate, {screen.Point(0, QEventPoint::Updated, {0, 10}),
                                      screen.Point(1, QEventPoint::Stationary, {95, 10})});
    SendMouse(element, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(element, QEvent::MouseMove, {25, 20}, Qt::NoButton, Qt::LeftButton);

    // Points 0 and 1 are the presses, 2 and 3 the shared move, 4 the move of one finger alone, 5
    // and 6 the mouse press and move. The stationary finger adds none.
    ASSERT_EQ(points.size(), 7U);
    EXPECT_NE(points[0].FrameId, 0U);
    EXPECT_EQ(points[0].FrameId, points[1].FrameId) << "both presses came in one event";
    EXPECT_EQ(points[2].FrameId, points[3].FrameId) << "both moves came in one event";
    std::set<std::uint32_t> frames;
    // Takes one point from each of the five events. A set drops equal values, so five entries mean
    // five different ids.
    for (const std::size_t i : {1, 3, 4, 5, 6})
        frames.insert(points[i].FrameId);
    EXPECT_EQ(frames.size(), 5U) << "each event, and each mouse event, is a frame of its own";
}

TEST(ManipulationTracker, PanPinchAndTurnOfTwoContacts)
{
    ManipulationTracker tracker;
    tracker.Press(2, {0, 0});
    tracker.Press(3, {100, 0});
    // The second finger swings a quarter turn clockwise on screen and twice as far.
    const auto turned = tracker.Move(3, {0, 200});
    // Has to stop the test on failure, because Delta is dereferenced below.
    ASSERT_TRUE(turned.Started && turned.Delta);
    // The distance goes from 100 to 200: scale 2, expansion 100. The direction turns from right to
    // down, as y grows downwards, which is 90 degrees. The midpoint goes from (50, 0) to (0, 100),
    // a translation of (-50, 100).
    EXPECT_FLOAT_EQ(turned.Delta->Delta.Scale, 2);
    EXPECT_NEAR(turned.Delta->Delta.Rotation, 90, 1e-4);
    EXPECT_FLOAT_EQ(turned.Delta->Delta.Expansion, 100);
    EXPECT_EQ(turned.Delta->Delta.Translation, QPointF(-50, 100));
    // Back at its starting point, the finger must have undone the whole turn and stretch, so the
    // steps may not leave a remainder.
    const auto back = tracker.Move(3, {100, 0});
    EXPECT_NEAR(back.Delta->Cumulative.Rotation, 0, 1e-4);
    EXPECT_FLOAT_EQ(back.Delta->Cumulative.Scale, 1);
    // One contact is still down, so the manipulation goes on.
    EXPECT_FALSE(tracker.Release(2, {0, 0}).Completed);
    // The remaining finger pans on its own; small moves do not restart anything.
    const auto pan = tracker.Move(3, {110, 0});
    EXPECT_FALSE(pan.Started);
    // Measured from the remaining finger, 100 to 110. Lifting the other one moved the centre from
    // (50, 0) to (100, 0), and that jump must not count as movement.
    EXPECT_EQ(pan.Delta->Delta.Translation, QPointF(10, 0));
    const auto cancelled = tracker.Cancel();
    ASSERT_TRUE(cancelled.Completed);
    // The first two moves cancelled each other out, so only the pan of 10 is left in the sum.
    EXPECT_EQ(cancelled.Completed->Cumulative.Translation, QPointF(10, 0));
    EXPECT_FALSE(tracker.IsActive());

    // A contact that barely moves is no manipulation.
    tracker.Press(1, {0, 0});
    EXPECT_FALSE(tracker.Move(1, {2, 2}).Started);
    // Nothing was started, so there is nothing to complete.
    EXPECT_FALSE(tracker.Release(1, {2, 2}).Completed);
}

} // namespace
} // namespace Quorbel::Platform
