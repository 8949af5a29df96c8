#pragma once

#include "social/people/ArtistPageSizes.h"

#include <QStyledItemDelegate>

#include <memory>

class QAbstractItemView;
class QEvent;
class QListView;

namespace Quorbel {

class ArtistItem;
class PeopleRowDelegate;
class ProfileListDelegate;

// Draws an artist of the artists' list: the person's line as every list of
// people shows it and, under it, a row of the artist's first photos in cells
// of the artist page's rule, from the row's start in either direction. The rule is applied to the list's own width, so
// the last cell never passes under the scroll bar. An artist without photos
// is the person's line alone.
class ArtistRowDelegate final : public QStyledItemDelegate {
public:
    explicit ArtistRowDelegate(QAbstractItemView* view);
    ~ArtistRowDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    ArtistPageSizes Sizes() const;
    // The person's line of a row of that rectangle.
    static QRect UserRect(const QRect& row, const ArtistPageSizes& sizes, bool withPhotos);
    // The photo cell under point in a row of that rectangle; -1 outside them.
    static int PhotoAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point, const ArtistPageSizes& sizes,
                       int photoCount);

    // What a left click released on the list's viewport hit: the person (null
    // for anything else), and one of their photo cells or the follow button.
    struct Click {
        std::shared_ptr<ArtistItem> user;
        int photo = -1;
        bool onButton = false;
    };
    Click ClickAt(const QListView* list, const QObject* watched, const QEvent* event) const;

private:
    static bool HasPhotos(const ArtistItem* artist);
    static QRect PhotoCell(const QRect& row, Qt::LayoutDirection direction, const ArtistPageSizes& sizes, int column);

    QAbstractItemView* const view;
    PeopleRowDelegate* const people;
    ProfileListDelegate* const pictures;
};

} // namespace Quorbel
