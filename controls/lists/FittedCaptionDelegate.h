#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;
class QStyle;

namespace Quorbel {

// Draws a list's captions shortened with the ellipsis at the caption's own
// end and isolated, so that a name in one direction keeps its ellipsis after
// it in a list laid out in the other ("Speech b…" in an Arabic window). The
// view's own shortening puts the ellipsis by the paragraph's direction, on
// the wrong side of such a name. The item's text stays whole for its callers
// and for a screen reader.
class FittedCaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The caption as drawn in a cell of that width.
    static QString Caption(const QString& text, const QFontMetrics& metrics, int cellWidth, const QStyle& style);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace Quorbel
