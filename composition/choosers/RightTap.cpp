/*
 * Turns a context-menu event, a held mouse press and a held one-finger touch into one callback
 * with a position. A filter object on the watched widget feeds Press, Move and Release, which
 * share one timer and the state of one press. When the timer fires, the press counts as long, and
 * Release then answers whether the ending event is to be swallowed.
 */
#include "composition/choosers/RightTap.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>

namespace Quorbel::Choosers {
namespace {

// A press that moves further than this is a drag or a scroll, not a hold.
constexpr int StillDistance = 12;

class RightTapFilter final : public QObject {
public:
    RightTapFilter(QWidget* widget, std::function<void(QPoint)> handler)
        : QObject(widget), m_widget(widget), m_handler(std::move(handler))
    {
        m_hold.setSingleShot(true);
        m_hold.setInterval(RightTap::LongPressMs);
        connect(&m_hold, &QTimer::timeout, this, [this] {
            // Set before the handler runs: if the handler opens a menu with its own event loop,
            // the release can arrive before it returns.
            m_longPressed = true;
            m_handler(m_pressAt);
        });
        widget->installEventFilter(this);
        // Without this attribute Qt delivers no touch events to the widget, and the touch cases
        // below would not be reached.
        widget->setAttribute(Qt::WA_AcceptTouchEvents);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::ContextMenu:
            m_handler(static_cast<QContextMenuEvent*>(event)->pos());
            // Stops the event here, so the widget does not open a context menu of its own as well.
            return true;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                Press(mouse->position().toPoint());
            return false;
        }
        case QEvent::MouseMove:
            Move(static_cast<QMouseEvent*>(event)->position().toPoint());
            return false;
        case QEvent::MouseButtonRelease:
            return Release();
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            // A second finger makes it another gesture: the hold ends and the widget gets the
            // event.
            if (touch->points().size() != 1) {
                m_hold.stop();
                return false;
            }
            const QPoint at = touch->points().first().position().toPoint();
            if (event->type() == QEvent::TouchBegin)
                Press(at);
            else if (event->type() == QEvent::TouchUpdate)
                Move(at);
            else
                return Release();
            return false;
        }
        default:
            return false;
        }
    }

private:
    void Press(QPoint at)
    {
        m_pressAt = at;
        m_longPressed = false;
        m_hold.start();
    }
    void Move(QPoint at)
    {
        // Measured from the press, as the sum of both directions: 5 across and 7 down is 12 and
        // still a hold, 6 and 7 is 13 and ends it.
        if (m_hold.isActive() && (at - m_pressAt).manhattanLength() > StillDistance)
            m_hold.stop();
    }
    bool Release()
    {
        m_hold.stop();
        const bool swallow = m_longPressed;
        // Cleared so that a long press swallows one release and not the next one too.
        m_longPressed = false;
        return swallow;
    }

    QWidget* m_widget;
    std::function<void(QPoint)> m_handler;
    QTimer m_hold;
    QPoint m_pressAt;
    bool m_longPressed = false;
};

} // namespace

void RightTap::Watch(QWidget* widget, std::function<void(QPoint)> handler)
{
    // The widget is the filter's parent and deletes it, so nothing is kept here. The widget must
    // not be null.
    new RightTapFilter(widget, std::move(handler));
}

} // namespace Quorbel::Choosers
