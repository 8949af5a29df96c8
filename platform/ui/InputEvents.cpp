#include "platform/ui/InputEvents.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <stdexcept>

namespace Quorbel::Platform {

namespace {

constexpr std::uint32_t MousePointerId = 1;
constexpr std::uint32_t FirstTouchPointerId = 2;
constexpr qint64 TapMilliseconds = 500;

PointerDeviceType DeviceTypeOf(const QInputDevice* device)
{
    if (!device)
        return PointerDeviceType::Mouse;
    switch (device->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::TouchPad:
        return PointerDeviceType::Touch;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        return PointerDeviceType::Pen;
    default:
        return PointerDeviceType::Mouse;
    }
}

PointerPointProperties ButtonsOf(Qt::MouseButtons buttons)
{
    PointerPointProperties properties;
    properties.IsLeftButtonPressed = buttons.testFlag(Qt::LeftButton);
    properties.IsRightButtonPressed = buttons.testFlag(Qt::RightButton);
    properties.IsMiddleButtonPressed = buttons.testFlag(Qt::MiddleButton);
    return properties;
}

// Input frames are numbered across all elements, so that points of different
// frames never share an id, whichever element raised them.
std::uint32_t NextFrameId()
{
    static std::uint32_t last = 0;
    if (++last == 0)
        last = 1;
    return last;
}

template<typename Args, typename Signal>
bool Raise(InputEvents* self, Signal signal, Args args)
{
    (self->*signal)(args);
    return args.Handled;
}

} // namespace

InputEvents::InputEvents(QWidget* element)
    : QObject(element)
    , m_element(element)
{
    element->setAttribute(Qt::WA_AcceptTouchEvents);
    element->setMouseTracking(true);
    element->installEventFilter(this);
}

InputEvents* InputEvents::Of(QWidget* element)
{
    if (!element)
        throw std::invalid_argument("InputEvents: no element");
    if (auto* existing = element->findChild<InputEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new InputEvents(element); // owned by element (Qt parent)
}

PointerRoutedEventArgs InputEvents::FromMouse(const QMouseEvent& event, QWidget* source)
{
    PointerRoutedEventArgs args;
    args.Pointer.PointerId = MousePointerId;
    args.Pointer.FrameId = NextFrameId();
    args.Pointer.Position = event.position();
    args.Pointer.DeviceType = DeviceTypeOf(event.device());
    args.Pointer.Properties = ButtonsOf(event.buttons());
    args.Pointer.IsInContact = event.buttons() != Qt::NoButton;
    if (args.Pointer.DeviceType == PointerDeviceType::Pen && !event.points().isEmpty())
        args.Pointer.Properties.Pressure = static_cast<float>(event.points().first().pressure());
    args.Pointer.Timestamp = event.timestamp();
    args.KeyModifiers = event.modifiers();
    args.OriginalSource = source;
    return args;
}

PointerRoutedEventArgs InputEvents::FromWheel(const QWheelEvent& event, QWidget* source)
{
    PointerRoutedEventArgs args;
    args.Pointer.PointerId = MousePointerId;
    args.Pointer.FrameId = NextFrameId();
    args.Pointer.Position = event.position();
    args.Pointer.Properties = ButtonsOf(event.buttons());
    args.Pointer.IsInContact = event.buttons() != Qt::NoButton;
    const QPoint angle = event.angleDelta();
    // A wheel turned sideways (or a horizontal trackpad scroll) reports x.
    args.Pointer.Properties.IsHorizontalMouseWheel = angle.y() == 0 && angle.x() != 0;
    args.Pointer.Properties.MouseWheelDelta = args.Pointer.Properties.IsHorizontalMouseWheel ? angle.x() : angle.y();
    args.Pointer.Timestamp = event.timestamp();
    args.KeyModifiers = event.modifiers();
    args.OriginalSource = source;
    return args;
}

bool InputEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_element)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return OnMouse(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel:
        return Raise(this, &InputEvents::PointerWheelChanged, FromWheel(static_cast<QWheelEvent&>(*event), m_element));
    case QEvent::Enter: {
        PointerRoutedEventArgs args;
        args.Pointer.PointerId = MousePointerId;
        args.Pointer.FrameId = NextFrameId();
        args.Pointer.Position = static_cast<QEnterEvent&>(*event).position();
        args.OriginalSource = m_element;
        return Raise(this, &InputEvents::PointerEntered, args);
    }
    case QEvent::Leave: {
        PointerRoutedEventArgs args;
        args.Pointer.PointerId = MousePointerId;
        args.Pointer.FrameId = NextFrameId();
        args.Pointer.Position = m_element->mapFromGlobal(QCursor::pos());
        args.OriginalSource = m_element;
        return Raise(this, &InputEvents::PointerExited, args);
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return OnTouch(static_cast<QTouchEvent&>(*event));
    case QEvent::NativeGesture:
        return OnGesture(static_cast<QNativeGestureEvent&>(*event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool InputEvents::OnMouse(QMouseEvent& event)
{
    // Touch reaches us as touch events; Qt's mouse copies of them would
    // report every finger twice.
    if (event.source() == Qt::MouseEventSynthesizedByQt || event.source() == Qt::MouseEventSynthesizedBySystem)
        return false;
    auto args = FromMouse(event, m_element);
    const QPointF position = args.Pointer.Position;
    bool handled = false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        handled = Raise(this, &InputEvents::PointerPressed, args);
        if (event.button() == Qt::LeftButton) {
            Emit(m_tracker.Press(MousePointerId, position));
            m_tapCandidate = event.type() == QEvent::MouseButtonPress;
            m_tapStart = position;
            m_tapTimer.start();
        }
        if (event.type() == QEvent::MouseButtonDblClick && event.button() == Qt::LeftButton)
            handled = Raise(this, &InputEvents::DoubleTapped, TappedRoutedEventArgs{position, args.Pointer.DeviceType, m_element}) || handled;
        break;
    }
    case QEvent::MouseMove:
        handled = Raise(this, &InputEvents::PointerMoved, args);
        if (event.buttons().testFlag(Qt::LeftButton)) {
            if (QLineF(m_tapStart, position).length() >= QApplication::startDragDistance())
                m_tapCandidate = false;
            Emit(m_tracker.Move(MousePointerId, position));
        }
        break;
    case QEvent::MouseButtonRelease:
        handled = Raise(this, &InputEvents::PointerReleased, args);
        if (event.button() == Qt::LeftButton) {
            Emit(m_tracker.Release(MousePointerId, position));
            if (m_tapCandidate && m_tapTimer.elapsed() <= TapMilliseconds)
                handled = Raise(this, &InputEvents::Tapped, TappedRoutedEventArgs{position, args.Pointer.DeviceType, m_element}) || handled;
            m_tapCandidate = false;
        }
        break;
    default:
        break;
    }
    return handled;
}

bool InputEvents::OnTouch(QTouchEvent& event)
{
    event.accept();
    const std::uint32_t frameId = NextFrameId();
    if (event.type() == QEvent::TouchCancel) {
        for (const auto& point : event.points()) {
            PointerRoutedEventArgs args;
            args.Pointer.PointerId = FirstTouchPointerId + static_cast<std::uint32_t>(point.id());
            args.Pointer.FrameId = frameId;
            args.Pointer.Position = point.position();
            args.Pointer.DeviceType = PointerDeviceType::Touch;
            args.OriginalSource = m_element;
            Raise(this, &InputEvents::PointerCanceled, args);
        }
        Emit(m_tracker.Cancel());
        return true;
    }
    const auto pointerOf = [&](const QEventPoint& point) {
        PointerPoint pointer;
        pointer.PointerId = FirstTouchPointerId + static_cast<std::uint32_t>(point.id());
        pointer.FrameId = frameId;
        // From the global position: a point's local position is only set
        // when Qt delivers the event through a window.
        pointer.Position = m_element->mapFromGlobal(point.globalPosition());
        pointer.DeviceType = DeviceTypeOf(event.device());
        pointer.IsInContact = point.state() != QEventPoint::Released;
        pointer.Properties.IsLeftButtonPressed = pointer.IsInContact;
        if (point.pressure() > 0)
            pointer.Properties.Pressure = static_cast<float>(point.pressure());
        pointer.Timestamp = event.timestamp();
        return pointer;
    };
    std::vector<PointerPoint> still;
    for (const auto& point : event.points()) {
        if (point.state() != QEventPoint::Stationary)
            continue;
        // Where it last was: a still point need not carry its position (Qt's
        // own test sequences leave it unset), its last one is kept for it.
        PointerPoint pointer = pointerOf(point);
        pointer.Position = m_element->mapFromGlobal(point.globalLastPosition());
        still.push_back(pointer);
    }
    for (const auto& point : event.points()) {
        PointerRoutedEventArgs args;
        args.Pointer = pointerOf(point);
        args.KeyModifiers = event.modifiers();
        args.OriginalSource = m_element;
        args.StillPoints = still;
        switch (point.state()) {
        case QEventPoint::Pressed:
            Raise(this, &InputEvents::PointerPressed, args);
            Emit(m_tracker.Press(args.Pointer.PointerId, args.Pointer.Position));
            break;
        case QEventPoint::Updated:
            Raise(this, &InputEvents::PointerMoved, args);
            Emit(m_tracker.Move(args.Pointer.PointerId, args.Pointer.Position));
            break;
        case QEventPoint::Released:
            Raise(this, &InputEvents::PointerReleased, args);
            Emit(m_tracker.Release(args.Pointer.PointerId, args.Pointer.Position));
            break;
        default:
            break;
        }
    }
    // Consumed either way: unaccepted touch would come back as mouse events.
    return true;
}

bool InputEvents::OnGesture(QNativeGestureEvent& event)
{
    m_gesturePosition = event.position();
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        m_gestureActive = true;
        m_gestureCumulative = {};
        return Raise(this, &InputEvents::ManipulationStarted,
                     ManipulationStartedRoutedEventArgs{m_gesturePosition, m_gestureCumulative});
    case Qt::ZoomNativeGesture:
    case Qt::RotateNativeGesture: {
        if (!m_gestureActive)
            return false;
        Platform::ManipulationDelta delta;
        if (event.gestureType() == Qt::ZoomNativeGesture)
            delta.Scale = static_cast<float>(1 + event.value());
        else
            delta.Rotation = static_cast<float>(event.value());
        m_gestureCumulative.Scale *= delta.Scale;
        m_gestureCumulative.Rotation += delta.Rotation;
        return Raise(this, &InputEvents::ManipulationDelta,
                     ManipulationDeltaRoutedEventArgs{m_gesturePosition, delta, m_gestureCumulative});
    }
    case Qt::EndNativeGesture:
        if (!std::exchange(m_gestureActive, false))
            return false;
        return Raise(this, &InputEvents::ManipulationCompleted,
                     ManipulationCompletedRoutedEventArgs{m_gesturePosition, m_gestureCumulative});
    default:
        return false;
    }
}

bool InputEvents::Emit(ManipulationTracker::Events events)
{
    bool handled = false;
    if (events.Started)
        handled = Raise(this, &InputEvents::ManipulationStarted, *events.Started) || handled;
    if (events.Delta)
        handled = Raise(this, &InputEvents::ManipulationDelta, *events.Delta) || handled;
    if (events.Completed)
        handled = Raise(this, &InputEvents::ManipulationCompleted, *events.Completed) || handled;
    return handled;
}

} // namespace Quorbel::Platform
