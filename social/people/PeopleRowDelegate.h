#pragma once

#include "social/browser/ThumbnailCache.h"

#include <QStyledItemDelegate>

#include <memory>

class QAbstractItemView;
class QListView;

namespace Quorbel {

class ArtistItem;
class SimpleUser;

// Draws the rows of a list of people or of followed hashtags: a user row is
// the avatar, "@username" over the display name and, at the right, a Follow
// or Following button by the row's follow flag; a hashtag row is "#title"
// with a Follow or Unfollow button. A right-to-left row is the mirror image,
// its names isolated. Part tells which of them a point hits.
class PeopleRowDelegate final : public QStyledItemDelegate {
public:
    static constexpr int ItemRole = Qt::UserRole + 1;
    static constexpr int RowHeight = 64;
    static constexpr int ButtonWidth = 110;

    enum class Part { None, Avatar, Name, Button, Row };

    explicit PeopleRowDelegate(QAbstractItemView* view);
    ~PeopleRowDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where in a row of that rectangle the point lies.
    static Part PartAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point);
    static QRect ButtonRect(const QRect& row, Qt::LayoutDirection direction);
    // A list of such rows that never scrolls sideways, its clicks shown to
    // clickFilter (which tells the parts apart by PartAt).
    static QListView* NewList(QWidget* parent, QObject* clickFilter);
    // The user of a row of either list (people or artists); null for a tag.
    static std::shared_ptr<SimpleUser> UserOf(const QVariant& value);

    // A left click released on a row of artists: whose row, and whether on
    // its button. No user for any other event, button or place.
    struct ArtistClick {
        std::shared_ptr<ArtistItem> User;
        bool OnButton = false;
    };
    static ArtistClick ArtistClicked(const QListView* list, const QObject* watched, const QEvent* event);

private:
    QAbstractItemView* const view;
    mutable ThumbnailCache avatars;
};

} // namespace Quorbel
