#include "controls/lists/RowDirection.h"

#include "texts/TextDirection.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace Quorbel {

QRect RowDirection::Place(const QRect& part) const { return QStyle::visualRect(direction, row, part); }

QPoint RowDirection::Logical(QPoint point) const { return QStyle::visualPos(direction, row, point); }

Qt::Alignment RowDirection::Align(Qt::Alignment alignment) const
{
    return QStyle::visualAlignment(direction, alignment) | Qt::AlignAbsolute;
}

void RowDirection::DrawText(QPainter& painter, const QRect& part, Qt::Alignment alignment, const QString& text) const
{
    painter.save();
    painter.setLayoutDirection(direction);
    // Unclipped: the text is shortened to the width already, and the marks
    // of some scripts reach below the line's height.
    painter.drawText(Place(part), int(Align(alignment)) | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

void RowDirection::DrawUserText(QPainter& painter, const QRect& part, Qt::Alignment alignment,
                                const QString& text) const
{
    DrawText(painter, part, alignment, Fitted(text, painter.fontMetrics(), part.width()));
}

QString RowDirection::Fitted(const QString& text, const QFontMetrics& metrics, int width)
{
    // Shortened bare: isolates cut off with the end would leave the ellipsis
    // outside the run it shortens.
    return TextDirection::Isolated(metrics.elidedText(TextDirection::WithoutIsolates(text), Qt::ElideRight, width));
}

} // namespace Quorbel
