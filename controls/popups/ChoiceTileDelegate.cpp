/*
 * Draws one cell of a choice grid in a single pass: rounded card, then picture, then caption. The
 * card is split into a picture area and a caption strip, both derived from the cell's rectangle,
 * so the drawing scales with the item. Icon and text come from the model's decoration and display
 * roles, the highlight from the option's state flags.
 */
#include "controls/popups/ChoiceTileDelegate.h"
#include "shell/window/StyleSheetFontScaler.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Quorbel {

namespace {

// The card on the popup's panel (#1f1f25), its caption at 12 : 1 on it.
const QColor CardFill(0x2a, 0x2a, 0x31);
const QColor CardHover(0x1e, 0x4a, 0x78);
const QColor CardEdge(0x3a, 0x3a, 0x42);
const QColor CardEdgeHover(0x4a, 0xa3, 0xff);
const QColor Caption(0xf0, 0xf0, 0xf4);

// The caption's share of the card, under the picture.
constexpr double CaptionShare = 0.24;

} // namespace

// Never below 1, so even a tiny tile asks for a non-empty picture; a side of 200 gives 112.
int ChoiceTileDelegate::PictureSide(int tileSide) { return std::max(1, qRound(tileSide * 0.56)); }

void ChoiceTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF card = QRectF(option.rect).adjusted(2, 2, -2, -2);
    // Lit under the pointer, and as the keyboard's current card.
    const bool lit = (option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_HasFocus);
    // The view's painter serves other items too, so pen, font and hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    painter->fillPath(shape, lit ? CardHover : CardFill);
    painter->setPen(QPen(lit ? CardEdgeHover : CardEdge, lit ? 2 : 1));
    painter->drawPath(shape);

    const int side = std::min(option.rect.width(), option.rect.height());
    const qreal captionHeight = card.height() * CaptionShare;
    const QRectF pictureArea(card.left(), card.top(), card.width(), card.height() - captionHeight);
    const int pictureSide = PictureSide(side);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        // Requested at the device's pixel ratio but measured in device-independent units, so it
        // stays sharp and centred on a scaled screen.
        const QPixmap picture = icon.pixmap(QSize(pictureSide, pictureSide), painter->device()->devicePixelRatioF());
        const QSizeF shown = picture.deviceIndependentSize();
        painter->drawPixmap(QPointF(pictureArea.center().x() - shown.width() / 2,
                                    pictureArea.bottom() - shown.height() - card.height() * 0.02),
                            picture);
    }

    QFont font = option.font;
    // A sixteenth of the side, held between 13 and 24 before font scaling: 320 gives 20, while 160
    // gives 10 and is lifted to 13.
    font.setPixelSize(StyleSheetFontScaler::Pixels(std::clamp(side / 16, 13, 24)));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Caption);
    const QRectF captionArea(card.left() + 8, pictureArea.bottom(), card.width() - 16, captionHeight - 6);
    const QString caption = index.data(Qt::DisplayRole).toString();
    painter->drawText(captionArea, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    painter->restore();
}

} // namespace Quorbel
