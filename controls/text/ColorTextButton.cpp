#include "controls/text/ColorTextButton.h"

#include <QPainter>

namespace Quorbel {

ColorTextButton::ColorTextButton(const QString& text, QColor textColor, QColor background, QWidget* parent)
    : QAbstractButton(parent), m_textColor(textColor), m_background(background)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

QSize ColorTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * HorizontalPadding, metrics.height() + 2 * VerticalPadding};
}

void ColorTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_background.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawRoundedRect(rect(), 4, 4);
    }
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace Quorbel
