#pragma once

#include <QStyledItemDelegate>

namespace Quorbel {

// Paints a choice of a popup's grid as a card: its picture (the item's icon)
// centred in the upper part, its caption under it, the card lit in the
// accent blue while the pointer is over it. The cell is the item's size
// hint less a small inset, so neighbouring cards never touch.
class ChoiceTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The side of the picture in a card of the given side.
    static int PictureSide(int tileSide);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Quorbel
