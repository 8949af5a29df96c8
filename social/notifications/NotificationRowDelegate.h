#pragma once

#include "social/browser/ThumbnailCache.h"

#include <QStyledItemDelegate>

#include <memory>
#include <optional>

class QAbstractItemView;

namespace Quorbel {

class NotificationItemsCollection;
class User;

// Draws one row of the notifications pane: the acting user's picture at the
// row's start, the sentence with the user names in bold (each a link to its
// user) and the time, the comment, the photo concerned at the row's end and,
// for a grouped row, a strip of the further users or photos under the
// sentence. A right-to-left row is the mirror of a left-to-right one, its
// sentence's parts following each other from the right; names and comments
// are isolated in it. The parts a click can hit are the row's Zones.
class NotificationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Left is the row's start and Right its end, in either direction.
    enum class Zone { Left, Middle, Right };
    static constexpr int RowHeight = 64;
    static constexpr int PictureSize = 44;
    static constexpr int StripPictureSize = 30;
    static constexpr int StripGap = 4;
    // Under the sentence, for a row with a strip.
    static constexpr int StripHeight = StripPictureSize + 8;

    // The pictures come through the image loader; the view repaints as each
    // arrives.
    explicit NotificationRowDelegate(QAbstractItemView* view);

    static std::shared_ptr<NotificationItemsCollection> RowOf(const QModelIndex& index);
    // The part of a row of that rectangle at the point; Right only where the
    // row shows a picture on the right.
    static Zone ZoneAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point,
                       const NotificationItemsCollection& item);
    // The user whose name in the sentence is at the point, drawn in font.
    static std::shared_ptr<User> UserLinkAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point,
                                            const NotificationItemsCollection& item, const QFont& font);
    // The position in the row's strip (its users, or its photos) at the point.
    static std::optional<int> StripAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point,
                                      const NotificationItemsCollection& item);
    // The rectangle of a strip position.
    static QRect StripCell(const QRect& row, Qt::LayoutDirection direction, int position);
    static bool HasStrip(const NotificationItemsCollection& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // One run of the sentence where it is drawn.
    struct Placed {
        QString text;
        QRect box;
        QFont font;
        QColor colour;
        std::shared_ptr<User> user;
    };
    // The runs where they are drawn, in a row of that direction.
    static QList<Placed> PlaceSentence(const QRect& row, Qt::LayoutDirection direction,
                                       const NotificationItemsCollection& item, const QFont& base);
    // The parts of a left-to-right row.
    static QRect LeftRect(const QRect& row);
    static QRect RightRect(const QRect& row);
    static int TextLeft(const QRect& row);
    static int TextRight(const QRect& row, const NotificationItemsCollection& item);
    static QRect LogicalStripCell(const QRect& row, int position);
    // Strip addresses in order: the further users' pictures or the photos.
    static QStringList StripPictures(const NotificationItemsCollection& item);

    mutable ThumbnailCache pictures;
};

} // namespace Quorbel
