#include "platform/ui/ToolCanvas.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QResizeEvent>

#include <stdexcept>

namespace Quorbel::Platform {

ToolCanvas::ToolCanvas(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scene is the picture's space: a right-to-left language mirrors the
    // page around the canvas, never the canvas itself.
    setLayoutDirection(Qt::LeftToRight);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    m_scene->setSceneRect(0, 0, 0, 0);
    // A view takes the focus on a click and by Tab; the picture under the
    // pointer is no control a key acts on.
    setFocusPolicy(Qt::NoFocus);
}

bool ToolCanvas::event(QEvent* event)
{
    // A view hands Tab to its scene, which moves the focus among its items,
    // and every embedded widget's proxy takes it there: the picture's surface
    // would keep the keyboard for good. The scene holds pictures and their
    // overlays, never controls, so Tab goes on to the page's next control.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return QAbstractScrollArea::event(event);
    }
    return QGraphicsView::event(event);
}

QGraphicsProxyWidget* ToolCanvas::AddElement(QWidget* element, QPointF position)
{
    if (!element)
        throw std::invalid_argument("ToolCanvas: no element to add");
    auto* proxy = m_scene->addWidget(element); // the scene owns the proxy, the proxy the widget
    proxy->setPos(position);
    return proxy;
}

void ToolCanvas::SetRenderTransform(QGraphicsItem* item, const QTransform& transform, QPointF origin)
{
    if (!item)
        throw std::invalid_argument("ToolCanvas: no item to transform");
    const QRectF bounds = item->boundingRect();
    const QPointF pivot(bounds.left() + origin.x() * bounds.width(), bounds.top() + origin.y() * bounds.height());
    item->setTransform(QTransform::fromTranslate(-pivot.x(), -pivot.y()) * transform
                       * QTransform::fromTranslate(pivot.x(), pivot.y()));
}

void ToolCanvas::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_scene->setSceneRect(0, 0, event->size().width(), event->size().height());
}

} // namespace Quorbel::Platform
