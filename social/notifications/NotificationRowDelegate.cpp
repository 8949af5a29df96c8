#include "social/notifications/NotificationRowDelegate.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/NotificationItemsCollection.h"
#include "api/users/User.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorbel {

namespace {

constexpr int Pad = 10;

QColor Tint(const QString& seed)
{
    return QColor::fromHsv(static_cast<int>(qHash(seed) % 360), 90, 200);
}

} // namespace

std::shared_ptr<NotificationItemsCollection> NotificationRowDelegate::RowOf(const QModelIndex& index)
{
    using Model = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<NotificationItemsCollection>>;
    return index.data(Model::ItemRole).value<std::shared_ptr<NotificationItemsCollection>>();
}

QRect NotificationRowDelegate::LeftRect(const QRect& row)
{
    return {row.left() + Pad, row.top() + (row.height() - PictureSize) / 2, PictureSize, PictureSize};
}

QRect NotificationRowDelegate::RightRect(const QRect& row)
{
    return {row.right() - Pad - PictureSize, row.top() + (row.height() - PictureSize) / 2, PictureSize, PictureSize};
}

NotificationRowDelegate::Zone NotificationRowDelegate::ZoneAt(const QRect& row, const QPoint& point,
                                                              const NotificationItemsCollection& item)
{
    if (point.x() < LeftRect(row).right() + Pad / 2)
        return Zone::Left;
    if (!item.RightImageUrl().isEmpty() && point.x() > RightRect(row).left() - Pad / 2)
        return Zone::Right;
    return Zone::Middle;
}

QSize NotificationRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), RowHeight};
}

void NotificationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto row = RowOf(index);
    if (!row || row->Items.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    painter->fillRect(rect, row->Items.front()->read ? QColor(0x26, 0x26, 0x2b) : QColor(0x30, 0x30, 0x3a));
    painter->setPen(QColor(0x3c, 0x3c, 0x44));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // The acting user: a disc with the initial (pictures come with the
    // image cache of the feed).
    const auto user = row->Items.front()->user;
    const QString name = user ? (user->name().isEmpty() ? user->username() : user->name()) : QString();
    const QRect left = LeftRect(rect);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Tint(name));
    painter->drawEllipse(left);
    painter->setPen(Qt::white);
    QFont initialFont = option.font;
    initialFont.setBold(true);
    initialFont.setPixelSize(18);
    painter->setFont(initialFont);
    painter->drawText(left, Qt::AlignCenter, name.left(1).toUpper());

    const bool right = !row->RightImageUrl().isEmpty();
    if (right) {
        const QRect photo = RightRect(rect);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Tint(row->RightImageUrl().toString()));
        painter->drawRoundedRect(photo, 3, 3);
    }

    // The sentence, run by run, then the comment below it.
    const int textLeft = left.right() + Pad;
    const int textRight = right ? RightRect(rect).left() - Pad : rect.right() - Pad;
    int x = textLeft;
    const int baseline = rect.top() + 24;
    const QList<NotificationMessageComponent> runs = row->Message();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const NotificationMessageComponent& run = runs.at(i);
        // The last run is the time ago, set apart and quieter.
        const bool time = i == runs.size() - 1 && !run.user;
        QFont font = option.font;
        font.setPixelSize(time ? 11 : 13);
        font.setWeight(run.user ? QFont::Bold : QFont::Normal);
        painter->setFont(font);
        painter->setPen(run.user ? QColor(Qt::white) : time ? QColor(0x8a, 0x8a, 0x96) : QColor(0xc8, 0xc8, 0xd0));
        const QFontMetrics metrics(font);
        const QString shown = time ? QStringLiteral("  ") + run.Message : run.Message;
        const QString text = metrics.elidedText(shown, Qt::ElideRight, std::max(0, textRight - x));
        painter->drawText(x, baseline, text);
        x += metrics.horizontalAdvance(text);
        if (x >= textRight)
            break;
    }
    const QString comment = row->CommentText();
    if (!comment.isEmpty()) {
        QFont font = option.font;
        font.setPixelSize(12);
        font.setItalic(true);
        painter->setFont(font);
        painter->setPen(QColor(0xa0, 0xa0, 0xb0));
        const QString shown = row->CommentImgVisibility() == Platform::Visibility::Visible
                                  ? tr("Picture comment – open")
                                  : QFontMetrics(font).elidedText(comment, Qt::ElideRight, textRight - textLeft);
        painter->drawText(textLeft, baseline + 22, shown);
    }
    painter->restore();
}

} // namespace Quorbel
