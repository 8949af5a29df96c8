#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace Quorbel::Controls {

// Paints a collage template of the chooser's list from its preview image,
// centred in a square tile; a template that cannot be chosen is faded. The
// preview is read only while it is painted (no icon or pixmap cache keeps a
// copy), so it can be redrawn in place.
class CollageDetailDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CollageDetailDelegate(QSize tile, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QSize m_tile;
};

} // namespace Quorbel::Controls
