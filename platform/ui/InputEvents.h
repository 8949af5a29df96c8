#pragma once

#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/ManipulationTracker.h"
#include "platform/ui/PointerEventArgs.h"

#include <QElapsedTimer>
#include <QObject>

class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;
class QWidget;

namespace Quorbel::Platform {

// The pointer, wheel, tap and manipulation events of an element, translated
// once from Qt's mouse, touch, trackpad-gesture and wheel events. Attached to
// the element as a child object (Of); it turns on the element's touch events.
// A handler that sets Handled stops the Qt event from reaching the element.
class InputEvents final : public QObject {
    Q_OBJECT

public:
    static InputEvents* Of(QWidget* element);

    static PointerRoutedEventArgs FromMouse(const QMouseEvent& event, QWidget* source);
    static PointerRoutedEventArgs FromWheel(const QWheelEvent& event, QWidget* source);

signals:
    void PointerPressed(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerMoved(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerReleased(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerCanceled(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerEntered(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerExited(Quorbel::Platform::PointerRoutedEventArgs& e);
    void PointerWheelChanged(Quorbel::Platform::PointerRoutedEventArgs& e);
    void Tapped(Quorbel::Platform::TappedRoutedEventArgs& e);
    void DoubleTapped(Quorbel::Platform::TappedRoutedEventArgs& e);
    void ManipulationStarted(Quorbel::Platform::ManipulationStartedRoutedEventArgs& e);
    void ManipulationDelta(Quorbel::Platform::ManipulationDeltaRoutedEventArgs& e);
    void ManipulationCompleted(Quorbel::Platform::ManipulationCompletedRoutedEventArgs& e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputEvents(QWidget* element);
    bool OnMouse(QMouseEvent& event);
    bool OnTouch(QTouchEvent& event);
    bool OnGesture(QNativeGestureEvent& event);
    bool Emit(ManipulationTracker::Events events);

    QWidget* m_element;
    ManipulationTracker m_tracker;
    QPointF m_gesturePosition;
    Platform::ManipulationDelta m_gestureCumulative;
    bool m_gestureActive = false;
    // A press that may still become a tap.
    bool m_tapCandidate = false;
    QPointF m_tapStart;
    QElapsedTimer m_tapTimer;
};

} // namespace Quorbel::Platform
