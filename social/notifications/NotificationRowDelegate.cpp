#include "social/notifications/NotificationRowDelegate.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/Photo.h"
#include "api/users/User.h"
#include "controls/lists/RowDirection.h"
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
      }, view)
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

QRect NotificationRowDelegate::LogicalStripCell(const QRect& row, int position)
{
    return {TextLeft(row) + position * (StripPictureSize + StripGap), row.top() + RowHeight - 6, StripPictureSize,
            StripPictureSize};
}

QRect NotificationRowDelegate::StripCell(const QRect& row, Qt::LayoutDirection direction, int position)
{
    return RowDirection(row, direction).Place(LogicalStripCell(row, position));
}

std::optional<int> NotificationRowDelegate::StripAt(const QRect& row, Qt::LayoutDirection direction,
                                                    const QPoint& point, const NotificationItemsCollection& item)
{
    if (!HasStrip(item))
        return std::nullopt;
    const QPoint logical = RowDirection(row, direction).Logical(point);
    const qsizetype count = StripPictures(item).size();
    for (int position = 0; position < count; ++position) {
        const QRect cell = LogicalStripCell(row, position);
        if (cell.right() > row.right() - Pad)
            break;
        if (cell.contains(logical))
            return position;
    }
    return std::nullopt;
}

NotificationRowDelegate::Zone NotificationRowDelegate::ZoneAt(const QRect& row, Qt::LayoutDirection direction,
                                                              const QPoint& point,
                                                              const NotificationItemsCollection& item)
{
    const QPoint logical = RowDirection(row, direction).Logical(point);
    if (logical.x() < LeftRect(row).right() + Pad / 2)
        return Zone::Left;
    if (!item.RightImageUrl().isEmpty() && logical.x() > RightRect(row).left() - Pad / 2)
        return Zone::Right;
    return Zone::Middle;
}

QList<NotificationRowDelegate::Placed> NotificationRowDelegate::PlaceSentence(const QRect& row,
                                                                              Qt::LayoutDirection direction,
                                                                              const NotificationItemsCollection& item,
                                                                              const QFont& base)
{
    // The runs follow each other from the row's start: laid out left to
    // right and mirrored in a right-to-left row, each reading in the row's
    // direction with its names isolated.
    const RowDirection placing(row, direction);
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
        const int room = std::max(0, textRight - x);
        const QString text =
            run.user ? RowDirection::Fitted(shown, metrics, room) : metrics.elidedText(shown, Qt::ElideRight, room);
        const int width = metrics.horizontalAdvance(text);
        placed << Placed{text, placing.Place(QRect(x, baseline - metrics.ascent(), width, metrics.height())), font,
                         run.user ? QColor(Qt::white) : time ? QColor(0x8a, 0x8a, 0x96) : QColor(0xc8, 0xc8, 0xd0),
                         run.user};
        x += width;
    }
    return placed;
}

std::shared_ptr<User> NotificationRowDelegate::UserLinkAt(const QRect& row, Qt::LayoutDirection direction,
                                                          const QPoint& point, const NotificationItemsCollection& item,
                                                          const QFont& font)
{
    for (const Placed& run : PlaceSentence(row, direction, item, font))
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
    const RowDirection direction(rect, option.direction);
    painter->setLayoutDirection(option.direction);
    painter->fillRect(rect, row->Items.front()->read ? QColor(0x26, 0x26, 0x2b) : QColor(0x30, 0x30, 0x3a));
    painter->setPen(QColor(0x3c, 0x3c, 0x44));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QRect left = direction.Place(LeftRect(rect));
    const QString leftAddress = row->LeftImageUri().toString();
    DrawAvatar(painter, left, pictures.Get(leftAddress, left.size()), ShownName(row->Items.front()->user),
               option.font);
    if (!row->RightImageUrl().isEmpty()) {
        const QRect photo = direction.Place(RightRect(rect));
        const QString address = row->RightImageUrl().toString();
        DrawPhoto(painter, photo, pictures.Get(address, photo.size()), address);
    }

    for (const Placed& run : PlaceSentence(rect, option.direction, *row, option.font)) {
        painter->setFont(run.font);
        painter->setPen(run.colour);
        // On the line's own baseline, whatever font a script falls back on
        // (a box's top would move it by that font's ascent), and unclipped,
        // so the marks below some scripts' letters show whole.
        painter->drawText(QPoint(run.box.left(), run.box.top() + QFontMetrics(run.font).ascent()), run.text);
    }
    const QString comment = row->CommentText();
    if (!comment.isEmpty()) {
        QFont font = option.font;
        font.setPixelSize(StyleSheetFontScaler::Pixels(12));
        font.setItalic(true);
        painter->setFont(font);
        painter->setPen(QColor(0xa0, 0xa0, 0xb0));
        const QFontMetrics metrics(font);
        const QRect line(TextLeft(rect), rect.top() + SentenceBaseline + 22 - metrics.ascent(),
                         TextRight(rect, *row) - TextLeft(rect), metrics.height());
        if (row->CommentImgVisibility() == Platform::Visibility::Visible)
            direction.DrawText(*painter, line, Qt::AlignLeft | Qt::AlignTop, AppResources::notification_comment_open());
        else
            direction.DrawUserText(*painter, line, Qt::AlignLeft | Qt::AlignTop, comment);
    }

    // The grouped row's further users (round) or photos (square).
    const bool users = row->UsersListSectionVisibility() == Platform::Visibility::Visible;
    const QStringList strip = StripPictures(*row);
    for (int position = 0; position < strip.size(); ++position) {
        const QRect logical = LogicalStripCell(rect, position);
        if (logical.right() > rect.right() - Pad)
            break;
        const QRect cell = direction.Place(logical);
        const QPixmap picture = pictures.Get(strip[position], cell.size());
        if (users)
            DrawAvatar(painter, cell, picture, ShownName(row->UsersList()->at(position)), option.font);
        else
            DrawPhoto(painter, cell, picture, strip[position]);
    }
    painter->restore();
}

} // namespace Quorbel
