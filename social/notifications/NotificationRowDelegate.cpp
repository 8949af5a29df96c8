#include "social/notifications/NotificationRowDelegate.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/Photo.h"
#include "api/users/User.h"
#include "texts/AppResources.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace Quorbel {

namespace {

constexpr int Pad = 10;
constexpr int SentenceBaseline = 24;

QColor Tint(const QString& seed)
{
    return QColor::fromHsv(static_cast<int>(qHash(seed) % 360), 90, 200);
}

// A picture cut to a circle, or the disc with the initial while it loads.
void DrawAvatar(QPainter* painter, const QRect& box, const QPixmap& picture, const QString& name, const QFont& base)
{
    QPainterPath circle;
    circle.addEllipse(box);
    if (!picture.isNull()) {
        painter->save();
        painter->setClipPath(circle);
        painter->drawPixmap(box, picture);
        painter->restore();
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(Tint(name));
    painter->drawEllipse(box);
    painter->setPen(Qt::white);
    QFont initial = base;
    initial.setBold(true);
    initial.setPixelSize(std::max(10, box.height() * 2 / 5));
    painter->setFont(initial);
    painter->drawText(box, Qt::AlignCenter, name.left(1).toUpper());
}

// A photo's square, or its tint while it loads.
void DrawPhoto(QPainter* painter, const QRect& box, const QPixmap& picture, const QString& address)
{
    QPainterPath rounded;
    rounded.addRoundedRect(box, 3, 3);
    painter->save();
    painter->setClipPath(rounded);
    if (picture.isNull())
        painter->fillRect(box, Tint(address));
    else
        painter->drawPixmap(box, picture);
    painter->restore();
}

QString ShownName(const std::shared_ptr<User>& user)
{
    return user ? (user->name().isEmpty() ? user->username() : user->name()) : QString();
}

} // namespace

NotificationRowDelegate::NotificationRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), pictures([view = QPointer<QAbstractItemView>(view)] {
          if (view)
              view->viewport()->update();
      })
{
}

std::shared_ptr<NotificationItemsCollection> NotificationRowDelegate::RowOf(const QModelIndex& index)
{
    using Model = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<NotificationItemsCollection>>;
    return index.data(Model::ItemRole).value<std::shared_ptr<NotificationItemsCollection>>();
}

QRect NotificationRowDelegate::LeftRect(const QRect& row)
{
    return {row.left() + Pad, row.top() + (RowHeight - PictureSize) / 2, PictureSize, PictureSize};
}

QRect NotificationRowDelegate::RightRect(const QRect& row)
{
    return {row.right() - Pad - PictureSize, row.top() + (RowHeight - PictureSize) / 2, PictureSize, PictureSize};
}

int NotificationRowDelegate::TextLeft(const QRect& row)
{
    return LeftRect(row).right() + Pad;
}

int NotificationRowDelegate::TextRight(const QRect& row, const NotificationItemsCollection& item)
{
    return item.RightImageUrl().isEmpty() ? row.right() - Pad : RightRect(row).left() - Pad;
}

bool NotificationRowDelegate::HasStrip(const NotificationItemsCollection& item)
{
    return item.UsersListSectionVisibility() == Platform::Visibility::Visible
           || item.PhotoListSectionVisibility() == Platform::Visibility::Visible;
}

QStringList NotificationRowDelegate::StripPictures(const NotificationItemsCollection& item)
{
    QStringList addresses;
    if (item.UsersListSectionVisibility() == Platform::Visibility::Visible) {
        for (const auto& user : *item.UsersList())
            addresses << (user ? user->photo() : QString());
    } else if (item.PhotoListSectionVisibility() == Platform::Visibility::Visible) {
        for (const auto& photo : *item.PhotoList())
            addresses << (photo ? photo->urlR240x240().toString() : QString());
    }
    return addresses;
}

QRect NotificationRowDelegate::StripCell(const QRect& row, int position)
{
    return {TextLeft(row) + position * (StripPictureSize + StripGap), row.top() + RowHeight - 6, StripPictureSize,
            StripPictureSize};
}

std::optional<int> NotificationRowDelegate::StripAt(const QRect& row, const QPoint& point,
                                                    const NotificationItemsCollection& item)
{
    if (!HasStrip(item))
        return std::nullopt;
    const qsizetype count = StripPictures(item).size();
    for (int position = 0; position < count; ++position) {
        const QRect cell = StripCell(row, position);
        if (cell.right() > row.right() - Pad)
            break;
        if (cell.contains(point))
            return position;
    }
    return std::nullopt;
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

QList<NotificationRowDelegate::Placed> NotificationRowDelegate::PlaceSentence(const QRect& row,
                                                                              const NotificationItemsCollection& item,
                                                                              const QFont& base)
{
    QList<Placed> placed;
    const int textRight = TextRight(row, item);
    int x = TextLeft(row);
    const int baseline = row.top() + SentenceBaseline;
    const QList<NotificationMessageComponent> runs = item.Message();
    for (qsizetype i = 0; i < runs.size() && x < textRight; ++i) {
        const NotificationMessageComponent& run = runs.at(i);
        // The last run is the time ago, set apart and quieter.
        const bool time = i == runs.size() - 1 && !run.user;
        QFont font = base;
        font.setPixelSize(StyleSheetFontScaler::Pixels(time ? 11 : 13));
        font.setWeight(run.user ? QFont::Bold : QFont::Normal);
        const QFontMetrics metrics(font);
        const QString shown = time ? QStringLiteral("  ") + run.Message : run.Message;
        const QString text = metrics.elidedText(shown, Qt::ElideRight, std::max(0, textRight - x));
        const int width = metrics.horizontalAdvance(text);
        placed << Placed{text, QRect(x, baseline - metrics.ascent(), width, metrics.height()), font,
                         run.user ? QColor(Qt::white) : time ? QColor(0x8a, 0x8a, 0x96) : QColor(0xc8, 0xc8, 0xd0),
                         run.user};
        x += width;
    }
    return placed;
}

std::shared_ptr<User> NotificationRowDelegate::UserLinkAt(const QRect& row, const QPoint& point,
                                                          const NotificationItemsCollection& item, const QFont& font)
{
    for (const Placed& run : PlaceSentence(row, item, font))
        if (run.user && run.box.contains(point))
            return run.user;
    return nullptr;
}

QSize NotificationRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto row = RowOf(index);
    return {option.rect.width(), RowHeight + (row && HasStrip(*row) ? StripHeight : 0)};
}

void NotificationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto row = RowOf(index);
    if (!row || row->Items.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect rect = option.rect;
    painter->fillRect(rect, row->Items.front()->read ? QColor(0x26, 0x26, 0x2b) : QColor(0x30, 0x30, 0x3a));
    painter->setPen(QColor(0x3c, 0x3c, 0x44));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QRect left = LeftRect(rect);
    const QString leftAddress = row->LeftImageUri().toString();
    DrawAvatar(painter, left, pictures.Get(leftAddress, left.size()), ShownName(row->Items.front()->user),
               option.font);
    if (!row->RightImageUrl().isEmpty()) {
        const QRect photo = RightRect(rect);
        const QString address = row->RightImageUrl().toString();
        DrawPhoto(painter, photo, pictures.Get(address, photo.size()), address);
    }

    for (const Placed& run : PlaceSentence(rect, *row, option.font)) {
        painter->setFont(run.font);
        painter->setPen(run.colour);
        painter->drawText(run.box.left(), rect.top() + SentenceBaseline, run.text);
    }
    const QString comment = row->CommentText();
    if (!comment.isEmpty()) {
        QFont font = option.font;
        font.setPixelSize(StyleSheetFontScaler::Pixels(12));
        font.setItalic(true);
        painter->setFont(font);
        painter->setPen(QColor(0xa0, 0xa0, 0xb0));
        const int width = TextRight(rect, *row) - TextLeft(rect);
        const QString shown = row->CommentImgVisibility() == Platform::Visibility::Visible
                                  ? AppResources::notification_comment_open()
                                  : QFontMetrics(font).elidedText(comment, Qt::ElideRight, width);
        painter->drawText(TextLeft(rect), rect.top() + SentenceBaseline + 22, shown);
    }

    // The grouped row's further users (round) or photos (square).
    const bool users = row->UsersListSectionVisibility() == Platform::Visibility::Visible;
    const QStringList strip = StripPictures(*row);
    for (int position = 0; position < strip.size(); ++position) {
        const QRect cell = StripCell(rect, position);
        if (cell.right() > rect.right() - Pad)
            break;
        const QPixmap picture = pictures.Get(strip[position], cell.size());
        if (users)
            DrawAvatar(painter, cell, picture, ShownName(row->UsersList()->at(position)), option.font);
        else
            DrawPhoto(painter, cell, picture, strip[position]);
    }
    painter->restore();
}

} // namespace Quorbel
