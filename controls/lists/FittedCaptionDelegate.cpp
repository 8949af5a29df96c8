#include "controls/lists/FittedCaptionDelegate.h"

#include "controls/lists/RowDirection.h"

#include <QApplication>
#include <QStyle>

namespace Quorbel {

QString FittedCaptionDelegate::Caption(const QString& text, const QFontMetrics& metrics, int cellWidth,
                                       const QStyle& style)
{
    // The style draws the text inside the cell less a focus margin on each
    // side; shortened to that, it needs no shortening of the style's own.
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    return RowDirection::Fitted(text, metrics, cellWidth - 2 * margin);
}

void FittedCaptionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty())
        return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    option->text = Caption(option->text, option->fontMetrics, option->rect.width(), *style);
    option->textElideMode = Qt::ElideNone;
}

} // namespace Quorbel
