/*
 * A one-line label that cuts its text with an ellipsis at paint time, while text() keeps the
 * whole.
 */
#include "shell/widgets/ElidedLabel.h"

#include <QPainter>

namespace Quorbel {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // With no minimum width, a layout can make the label narrower than its text.
    return {0, fontMetrics().height()};
}

QString ElidedLabel::ShownText() const
{
    const QMargins margins = contentsMargins();
    return fontMetrics().elidedText(text(), Qt::ElideRight, width() - margins.left() - margins.right());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
}

} // namespace Quorbel
