/*
 * Lays out, paints and hit-tests an artist's row: the person's line on top and a strip of photo
 * cells below. Sizes turns the list's width into cell sizes, and sizeHint, paint and ClickAt all
 * start from it, so a click lands on what was drawn. The line is left to PeopleRowDelegate and the
 * pictures to ProfileListDelegate; this class only decides their rectangles. In a viewport 600
 * wide with its scroll bar showing, a row has 5 columns of 117 and is 177 high, 60 of it the
 * person's line.
 */
#include "social/people/ArtistRowDelegate.h"

#include "controls/lists/RowDirection.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/profile/ProfileListDelegate.h"

#include "api/records/community/ArtistItem.h"
#include "api/records/community/Photo.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace Quorbel {

namespace {

// The gap between photo cells of the rule.
constexpr double Gap = 3;

} // namespace

// The delegate belongs to the view and takes both helpers as its own children. Only DrawPicture of
// the second is used here, so the size rule it gets just returns defaults.
ArtistRowDelegate::ArtistRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view(view), people(new PeopleRowDelegate(view)),
      pictures(new ProfileListDelegate(view, [] { return ProfileItemSizes{}; }))
{
    // Both are the view's children: they live as long as the view.
    people->setParent(this);
    pictures->setParent(this);
}

ArtistRowDelegate::~ArtistRowDelegate() = default;

ArtistRowDelegate::Click ArtistRowDelegate::ClickAt(const QListView* list, const QObject* watched,
                                                    const QEvent* event) const
{
    // The type is checked before the cast to QMouseEvent below. Requiring the viewport also means
    // the mouse position is in the same coordinates as indexAt and visualRect.
    if (watched != list->viewport() || event->type() != QEvent::MouseButtonRelease)
        return {};
    const auto* const mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return {};
    const QPoint point = mouse->position().toPoint();
    const QModelIndex index = list->indexAt(point);
    Click click;
    // A click below the last row gives an invalid index, whose data holds no user, so the result
    // is an empty Click.
    click.user = index.data(PeopleRowDelegate::ItemRole).value<std::shared_ptr<ArtistItem>>();
    if (!click.user)
        return {};
    const QRect row = list->visualRect(index);
    const ArtistPageSizes sizes = Sizes();
    const bool withPhotos = HasPhotos(click.user.get());
    if (withPhotos)
        click.photo = PhotoAt(row, list->layoutDirection(), point, sizes, static_cast<int>(click.user->Photos->size()));
    click.onButton = click.photo < 0 && PeopleRowDelegate::PartAt(UserRect(row, sizes, withPhotos), list->layoutDirection(),
                                                                  point) == PeopleRowDelegate::Part::Button;
    return click;
}

// The rule is applied to the width the list has beside its scroll bar, shown
// or not. Cells that changed with the bar change the rows' heights, which can
// make the bar come or go again, and rows laid out before it did were left in
// the cells of a width the list no longer had.
ArtistPageSizes ArtistRowDelegate::Sizes() const
{
    // A visible bar has already narrowed the viewport; a hidden one that may still appear is
    // subtracted here, so the width is the same in both cases.
    const QScrollBar* const bar = view->verticalScrollBar();
    const bool roomForBar = view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !bar->isVisibleTo(view);
    const int width = view->viewport()->width() - (roomForBar ? bar->sizeHint().width() : 0);
    // ForWidth takes 4 off a page's width to get the row's, so adding 4 makes the rows as wide as
    // the list, up to 889; beyond that they stay at 881.
    return ArtistPageSizes::ForWidth(width + 4);
}

bool ArtistRowDelegate::HasPhotos(const ArtistItem* artist) { return artist && artist->Photos && !artist->Photos->isEmpty(); }

QRect ArtistRowDelegate::UserRect(const QRect& row, const ArtistPageSizes& sizes, bool withPhotos)
{
    if (!withPhotos)
        return row;
    return {row.left(), row.top(), row.width(), static_cast<int>(sizes.ItemHeight - sizes.PhotoItemSize)};
}

QRect ArtistRowDelegate::PhotoCell(const QRect& row, Qt::LayoutDirection direction, const ArtistPageSizes& sizes,
                                   int column)
{
    const int edge = static_cast<int>(sizes.PhotoItemSize);
    // The offset is cut to whole pixels only after multiplying, so rounding does not add up over
    // the columns: with cells of 100.33, column 5 starts at 516, not 515.
    const int left = row.left() + static_cast<int>(column * (sizes.PhotoItemSize + Gap));
    return RowDirection(row, direction)
        .Place({left, row.top() + static_cast<int>(sizes.ItemHeight - sizes.PhotoItemSize), edge, edge});
}

// Only columns that have a photo count. With cells of 117 placed 120 apart from the left, a point
// 118 into the strip falls in a gap and gives -1.
int ArtistRowDelegate::PhotoAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point,
                               const ArtistPageSizes& sizes, int photoCount)
{
    for (int column = 0; column < std::min(sizes.Columns, photoCount); ++column)
        if (PhotoCell(row, direction, sizes, column).contains(point))
            return column;
    return -1;
}

QSize ArtistRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto artist = index.data(PeopleRowDelegate::ItemRole).value<std::shared_ptr<ArtistItem>>();
    if (!HasPhotos(artist.get()))
        return people->sizeHint(option, index);
    return {view->viewport()->width(), static_cast<int>(Sizes().ItemHeight)};
}

void ArtistRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto artist = index.data(PeopleRowDelegate::ItemRole).value<std::shared_ptr<ArtistItem>>();
    const ArtistPageSizes sizes = Sizes();
    // The option is const and its rectangle covers the whole row, so a copy is narrowed to the
    // person's line.
    QStyleOptionViewItem line = option;
    line.rect = UserRect(option.rect, sizes, HasPhotos(artist.get()));
    people->paint(painter, line, index);
    if (!HasPhotos(artist.get()))
        return;
    const QList<std::shared_ptr<Photo>>& photos = *artist->Photos;
    for (int column = 0; column < std::min<int>(sizes.Columns, static_cast<int>(photos.size())); ++column) {
        const QRect cell = PhotoCell(option.rect, option.direction, sizes, column);
        // The square is filled first, so a null photo still shows as a cell.
        painter->fillRect(cell, QColor(45, 45, 48));
        if (photos.at(column))
            pictures->DrawPicture(painter, cell, photos.at(column)->urlR240x240().toString());
    }
}

} // namespace Quorbel
