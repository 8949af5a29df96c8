/*
 * Draws a list tile in two layers: the style's item panel first, then the preview image from the
 * model's decoration role, fitted and centred. A row without a preview shows the panel alone.
 */
#include "import/chooser/CollageDetailDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace Quorbel::Controls {

namespace {

constexpr int Padding = 4;

} // namespace

CollageDetailDelegate::CollageDetailDelegate(QSize tile, QObject* parent) : QStyledItemDelegate(parent), m_tile(tile)
{
}

void CollageDetailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // The panel only (selection, hover): the style's icon drawing would
    // keep a pixmap of the preview in its cache.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    const QImage preview = index.data(Qt::DecorationRole).value<QImage>();
    if (preview.isNull())
        return;
    // The fit uses device-independent units, so a 150 x 75 pixel preview with ratio 1.5 counts as
    // 100 x 50. Its shape is kept inside the padding on either side.
    const QSizeF size = preview.deviceIndependentSize().scaled(option.rect.size() - QSize(2 * Padding, 2 * Padding),
                                                               Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(option.rect).center());
    // The view goes on using this painter for other items, so the hint and opacity must not leak
    // out.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!(option.state & QStyle::State_Enabled))
        painter->setOpacity(0.35);
    painter->drawImage(target, preview);
    painter->restore();
}

QSize CollageDetailDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_tile + QSize(2 * Padding, 2 * Padding);
}

} // namespace Quorbel::Controls
