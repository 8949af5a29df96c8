#pragma once

#include "controls/cards/CardView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QTest>

namespace Quorbel::Testing {

// Where a widget of the top card's content shows in the stack's viewport,
// through the card's item transform; a null point when the widget is not on
// the top card.
inline QPoint OnTopCard(const CardView& view, const QWidget* widget)
{
    QWidget* const content = view.LayerContent(0);
    if (!content || !widget || !content->isAncestorOf(widget) || !content->graphicsProxyWidget())
        return {};
    const QPoint inContent = widget->mapTo(content, widget->rect().center());
    return view.mapFromScene(content->graphicsProxyWidget()->mapToScene(QPointF(inContent)));
}

// The child of that name in the top card's content, if any.
template<typename T>
T* OnTopCardNamed(const CardView& view, const QString& name)
{
    QWidget* const content = view.LayerContent(0);
    return content ? content->findChild<T*>(name) : nullptr;
}

// A mouse press at the viewport point, one move by dx and the release there,
// then the wait until the top card is settled and opaque again.
inline bool PressMoveRelease(CardView& view, QPoint at, int dx)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view.viewport(), at + QPoint(dx, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(dx, 0));
    return QTest::qWaitFor(
        [&view] { return !view.IsAnimating() && (!view.Layer(0) || view.Layer(0)->opacity() == 1.0); }, 2000);
}

} // namespace Quorbel::Testing
