#pragma once
// Draws one chooser menu entry: its thumbnail (a plain tile while it has
// none) framed by its border, its caption below, the "new" badge, and on the
// selected entry that has settings the marker that says a second click opens
// them.
#include <QStyledItemDelegate>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class ChooserItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The cell of one entry; with the list's thin scroll bar it fills the
    // menu's list row.
    static constexpr int CellWidth = 66;
    static constexpr int CellHeight = 70;
    static constexpr int ThumbnailSide = 52;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
