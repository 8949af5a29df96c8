/*
 * Paints one cell of the chooser's effect list from the MyItem behind its index: the thumbnail
 * first, then a frame, the corner badges and the caption. The order matters, as the badges must
 * lie over the picture and frame. The delegate changes nothing on the item, so a new picture or
 * state shows at the next paint.
 */
#include "effects/menu/ChooserItemDelegate.h"

#include "controls/lists/RowDirection.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "effects/menu/ChooserItemListModel.h"
#include "effects/menu/MyItem.h"
#include "texts/AppResources.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

namespace {

const QColor kSelection(0x2f, 0xb5, 0xe6);
const QColor kEmptyTile(0x3a, 0x3a, 0x3a);
const QColor kCaption(0xe6, 0xe6, 0xe6);

// Draws three slider lines in a dark disc at the thumbnail's top right, opposite the new badge.
void DrawSettingsMarker(QPainter& painter, const QRectF& thumbnail)
{
    const QRectF badge(thumbnail.right() - 18, thumbnail.top() + 2, 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawEllipse(badge);
    painter.setPen(QPen(Qt::white, 1.4));
    for (int line = 0; line < 3; ++line) {
        const double y = badge.top() + 4.5 + line * 3.5;
        painter.drawLine(QPointF(badge.left() + 4, y), QPointF(badge.right() - 4, y));
        // Staggers the knobs: the offsets 0, 5 and 10 % 7 = 3 put them 5, 10 and 8 from the
        // badge's left edge.
        const double knob = badge.left() + 5 + ((line * 5) % 7);
        painter.drawEllipse(QPointF(knob, y), 1.2, 1.2);
    }
}

void DrawNewBadge(QPainter& painter, const QRectF& thumbnail)
{
    QFont font = painter.font();
    font.setPixelSize(StyleSheetFontScaler::Pixels(8));
    font.setBold(true);
    painter.setFont(font);
    // As wide as the language's word needs ("NEW", "NOUVEAU"), within the
    // thumbnail.
    const QString word = AppResources::gen_new().toUpper();
    // At least 24 wide for short words, and at most the thumbnail's width less 2 on each side,
    // even if the word is longer.
    const double width = std::min(thumbnail.width() - 4, std::max(24.0, QFontMetricsF(font).horizontalAdvance(word) + 6));
    const QRectF badge(thumbnail.left() + 2, thumbnail.top() + 2, width, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0x3f, 0x6f));
    painter.drawRoundedRect(badge, 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, word);
}

}  // namespace

void ChooserItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The model must hand out the pointer as void* made from a MyItem*, since the cast back is
    // unchecked. An index without an item yields null and paints nothing.
    const auto* item = static_cast<const MyItem*>(index.data(ChooserItemListModel::ItemRole).value<void*>());
    if (!item)
        return;
    // The view uses one painter for many cells, so pen, brush, font and hints are put back at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF cell = option.rect;
    const QRectF thumbnail(cell.left() + (cell.width() - ThumbnailSide) / 2.0, cell.top() + 2, ThumbnailSide,
                           ThumbnailSide);

    const QImage& picture = item->ImageSource();
    if (picture.isNull()) {
        painter->fillRect(thumbnail, kEmptyTile);
    } else {
        // Fill the square with the middle of the picture, whatever its size.
        const double scale = std::max(thumbnail.width() / picture.width(), thumbnail.height() / picture.height());
        // The larger ratio fills the square, and the excess is cut equally from both sides. A 160
        // x 80 picture shows an 80 x 80 part starting at x = 40, whatever the tile's side.
        const QSizeF shown(thumbnail.width() / scale, thumbnail.height() / scale);
        const QRectF source((picture.width() - shown.width()) / 2.0, (picture.height() - shown.height()) / 2.0,
                            shown.width(), shown.height());
        painter->drawImage(thumbnail, picture, source);
    }

    const bool selected = option.state & QStyle::State_Selected;
    const QMarginsF border = item->BorderThikness();
    painter->setBrush(Qt::NoBrush);
    // The selection frame replaces the item's own border, so the two are not drawn together.
    if (selected) {
        painter->setPen(QPen(kSelection, 2.5));
        painter->drawRect(thumbnail.adjusted(1, 1, -1, -1));
    } else if (border.left() > 0 || border.top() > 0 || border.right() > 0 || border.bottom() > 0) {
        // One width serves all four sides, the largest of them. A pen is centred on its line, so
        // the rectangle is inset by half that width to keep the border inside the thumbnail.
        const double width = std::max({border.left(), border.top(), border.right(), border.bottom()});
        QColor colour = item->BorderBrush();
        // Replaces the alpha of the item's colour, so the border is translucent whatever the brush
        // holds.
        colour.setAlpha(90);
        painter->setPen(QPen(colour, width));
        painter->drawRect(thumbnail.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

    if (item->HasSettings() == Platform::Visibility::Visible)
        DrawSettingsMarker(*painter, thumbnail);
    if (item->NewFeatureVisibility() == Platform::Visibility::Visible)
        DrawNewBadge(*painter, thumbnail);

    QFont font = option.font;
    font.setPixelSize(StyleSheetFontScaler::Pixels(11));
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(selected ? kSelection : kCaption);
    // The caption gets what is left of the cell below the thumbnail, and its text is fitted to
    // that width in the font chosen above, bold when selected.
    const QRectF caption(cell.left() + 1, thumbnail.bottom() + 1, cell.width() - 2, cell.bottom() - thumbnail.bottom() - 1);
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                      RowDirection::Fitted(item->Text(), QFontMetrics(font), int(caption.width())));
    painter->restore();
}

// The same size for each cell, whatever the item's text or picture.
QSize ChooserItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {CellWidth, CellHeight};
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
