/*
 * Shows tags as rows with a title bar over a strip of square photos, all measured from the one
 * TagLayout the view holds. LogicalTitle and LogicalPhoto place the parts as if the row ran left
 * to right, and RowDirection turns them to the real direction both for painting and for the click
 * tests. A left click is tried on the title bar first, then on the squares that hold a photo.
 * Pictures come from a cache whose callback repaints the viewport.
 */
#include "social/hashtags/TagListView.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagItem.h"
#include "controls/lists/RowDirection.h"
#include "texts/AppResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace Quorbel {

namespace {

using ItemRole = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<TagItem>>;

} // namespace

class TagListView::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(TagListView* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The same for each row, as the uniform item sizes set in the constructor require. The
        // sizes are zero until SetLayout brings a real layout.
        return {static_cast<int>(view->layout.ItemWidth), static_cast<int>(view->layout.ItemHeight)};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const std::shared_ptr<TagItem> tag = view->TagAt(index);
        if (!tag)
            return;
        const RowDirection row(option.rect, option.direction);
        // Kept left to right, since the row object is what applies the direction; using TitleRect
        // here would mirror it beforehand.
        const QRect title = view->LogicalTitle(option.rect);
        painter->setPen(Qt::white);
        painter->setFont(option.font);
        const QString state = tag->Is_follow().value_or(false) ? AppResources::social_following() : QString();
        const QString count =
            tag->photosCountShowXaml() + (state.isEmpty() ? QString() : QStringLiteral(" · ") + state);
        row.DrawText(*painter, title.adjusted(0, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, count);
        // The tag takes the room the count leaves, shortened at its own end.
        const int countWidth = painter->fontMetrics().horizontalAdvance(count);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        row.DrawUserText(*painter, title.adjusted(4, 0, -(countWidth + 12), 0), Qt::AlignVCenter | Qt::AlignLeft,
                         tag->tagShowXaml());
        painter->setFont(option.font);
        const auto& photos = tag->Photos();
        for (int i = 0; i < view->layout.Columns; ++i) {
            const QRect square = row.Place(view->LogicalPhoto(option.rect, i));
            painter->fillRect(square, QColor(60, 60, 60));
            // A tag with fewer photos than columns keeps plain grey squares in the rest of its
            // strip.
            if (!photos || i >= photos->size())
                continue;
            const QPixmap picture = view->pictures.Get(photos->at(i)->urlR240x240().toString(), QSize(240, 240));
            if (!picture.isNull()) {
                // Cuts the middle square out of a wide picture: 320 × 240 gives the 240 × 240 part
                // starting at x 40.
                const QRect source((picture.width() - picture.height()) / 2, 0, picture.height(), picture.height());
                painter->drawPixmap(square, picture, picture.width() >= picture.height() ? source : picture.rect());
            }
        }
    }

private:
    TagListView* const view;
};

TagListView::TagListView(QWidget* parent)
    : RefreshableListView(parent), pictures([this] { viewport()->update(); }, this)
{
    setViewMode(QListView::ListMode);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(4);
    setItemDelegate(new Delegate(this));
}

TagListView::~TagListView() = default;

// Painting, row sizes and click tests all read this copy, so they change together.
void TagListView::SetLayout(const TagLayout& value)
{
    layout = value;
    scheduleDelayedItemsLayout();
}

// Null for an invalid index, such as that of a click below the last row.
std::shared_ptr<TagItem> TagListView::TagAt(const QModelIndex& index) const
{
    return index.data(ItemRole::ItemRole).value<std::shared_ptr<TagItem>>();
}

QRect TagListView::LogicalTitle(const QRect& row) const
{
    return {row.left(), row.top(), static_cast<int>(layout.ItemWidth), static_cast<int>(TagLayout::TitleHeight)};
}

// The offset is rounded once, from the full product, so lost fractions do not add up along the
// strip. With squares of 95.5 the fourth starts at 295, where steps of 98 would reach only 294.
// The 2 pixels above the square are half of the 4 that the layout adds to the strip's height.
QRect TagListView::LogicalPhoto(const QRect& row, int position) const
{
    const int side = static_cast<int>(std::floor(layout.PhotoItemSize));
    const int left = row.left() + static_cast<int>(std::floor(position * (layout.PhotoItemSize + 3)));
    return {left, row.top() + static_cast<int>(TagLayout::TitleHeight) + 2, side, side};
}

QRect TagListView::TitleRect(const QModelIndex& index) const
{
    const QRect row = visualRect(index);
    return RowDirection(row, layoutDirection()).Place(LogicalTitle(row));
}

QRect TagListView::PhotoRect(const QModelIndex& index, int position) const
{
    const QRect row = visualRect(index);
    return RowDirection(row, layoutDirection()).Place(LogicalPhoto(row, position));
}

void TagListView::mouseReleaseEvent(QMouseEvent* event)
{
    RefreshableListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const std::shared_ptr<TagItem> tag = TagAt(index);
    if (!tag)
        return;
    if (TitleRect(index).contains(at)) {
        emit TagClicked(tag);
        return;
    }
    const auto& photos = tag->Photos();
    // Only squares that show a photo answer. With 3 photos in 5 columns the last two squares
    // ignore clicks, and photos beyond the columns have no square at all.
    for (int i = 0; photos && i < std::min<int>(layout.Columns, photos->size()); ++i)
        if (PhotoRect(index, i).contains(at)) {
            emit PhotoClicked(tag, photos->at(i));
            return;
        }
}

} // namespace Quorbel
