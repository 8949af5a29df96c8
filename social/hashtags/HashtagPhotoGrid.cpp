/*
 * Shows photos either as a column of wide rows or as a wrapped grid of squares, and turns clicks
 * on their parts into signals. The delegate's painting and the mouse handlers use the same
 * PhotoRect, OwnerRect and RemixRect, so a part is clicked where it is drawn. PlaceAds adds and
 * removes banner widgets to match the ad rule, then asks for a new layout, because sizeHint makes
 * a row with a banner taller. Pictures come from a cache whose callback repaints the viewport.
 */
#include "social/hashtags/HashtagPhotoGrid.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/lists/RowDirection.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

namespace Quorbel {

namespace {

using ItemRole = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<Photo>>;

// The photo's picture drawn to fill the cell, cut to its aspect.
void DrawFilled(QPainter& painter, const QRect& cell, const QPixmap& picture)
{
    // The picture grows until it covers the cell on both axes. A 640 × 640 picture in an 800 × 450
    // cell becomes 800 × 800, centred, with about 175 pixels cut off above and below.
    const QSize scaled = picture.size().scaled(cell.size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(cell.center().x() - scaled.width() / 2, cell.center().y() - scaled.height() / 2,
                       scaled.width(), scaled.height());
    painter.save();
    // Without the clip the overhang would paint over the owner's bar and the neighbouring rows.
    painter.setClipRect(cell);
    painter.drawPixmap(target, picture);
    painter.restore();
}

} // namespace

// Reads everything from the view, through a plain pointer that holds because the delegate is the
// view's child.
class HashtagPhotoGrid::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(HashtagPhotoGrid* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Rounded down just as PhotoRect does, so the row's height and the photo's agree.
        const int side = static_cast<int>(std::floor(view->itemSize));
        if (view->kind == Kind::Recent)
            return {side, side};
        // The list puts its spacing on both sides of a row: an 800 pixel viewport with a spacing
        // of 2 leaves 796.
        const int width = view->viewport()->width() - 2 * view->spacing();
        // An item size of 450 makes a row of 482, or 572 with a banner.
        return {width, side + OwnerBarHeight + (view->RowHasAd(index.row()) ? AdHeight : 0)};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The parts are placed in the view's direction already: only moved to
        // where this paint draws the row.
        const QPoint shift = option.rect.topLeft() - view->visualRect(index).topLeft();
        QRect cell = view->PhotoRect(index).translated(shift);
        if (view->kind == Kind::Recent)
            cell.adjust(1, 1, -1, -1);
        // This grey stays visible while there is no photo or the cache gives a null picture.
        painter->fillRect(cell, QColor(60, 60, 60));
        const std::shared_ptr<Photo> photo = view->PhotoAt(index);
        if (!photo)
            return;
        const QString address =
            view->kind == Kind::Recent ? photo->urlR240x240().toString() : photo->urlR640x640().toString();
        if (const QPixmap picture = view->pictures.Get(address, cell.size()); !picture.isNull())
            DrawFilled(*painter, cell, picture);
        if (view->kind == Kind::Recent)
            return;
        const QRect owner = view->OwnerRect(index).translated(shift);
        painter->fillRect(owner, QColor(37, 37, 37));
        painter->setPen(Qt::white);
        // A photo without a user still gets its bar, with an empty name.
        const QString name = photo->user() ? photo->user()->username() : QString();
        RowDirection(owner, option.direction)
            .DrawUserText(*painter, owner.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          TextDirection::UserName(name));
        if (view->remixVisible) {
            const QRect remix = view->RemixRect(index).translated(shift);
            painter->fillRect(remix, QColor(0xC2, 0x09, 0x8B));
            painter->drawText(remix, Qt::AlignCenter, AppResources::challenges_remix());
        }
    }

private:
    HashtagPhotoGrid* const view;
};

// The marker is a child of the viewport, so it shares the coordinates PhotoRect returns.
HashtagPhotoGrid::HashtagPhotoGrid(Kind kind, QWidget* parent)
    : RefreshableListView(parent), kind(kind), borderLiked(new QLabel(QStringLiteral("\u2665"), viewport())),
      pictures([this] { viewport()->update(); }, this)
{
    borderLiked->setObjectName(QStringLiteral("borderLiked"));
    borderLiked->setStyleSheet(QStringLiteral("color:white; font-size:64px; background:transparent;"));
    borderLiked->setAlignment(Qt::AlignCenter);
    borderLiked->hide();
    if (kind == Kind::Recent) {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        // The rule's sizes already leave the gaps: cells touch and paint
        // their own one-pixel margin.
        setSpacing(0);
        setUniformItemSizes(true);
    } else {
        setViewMode(QListView::ListMode);
        setSpacing(2);
        // Rows with a banner are taller; with uniform sizes Qt would measure one row and use its
        // height for the rest.
        setUniformItemSizes(false);
    }
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setItemDelegate(new Delegate(this));
}

HashtagPhotoGrid::~HashtagPhotoGrid() = default;

void HashtagPhotoGrid::SetItemSize(double size)
{
    if (size == itemSize)
        return;
    itemSize = size;
    PlaceAds();
}

void HashtagPhotoGrid::SetRemixVisible(bool visible)
{
    // The button lies on the photo and changes no row's height, so a repaint is enough.
    remixVisible = visible;
    viewport()->update();
}

// Rows that had a banner and still want one keep the old widget; the new maker serves only rows
// that lack one. An empty rule names no row.
void HashtagPhotoGrid::SetAdRule(std::function<bool(int)> rule, std::function<QWidget*()> ads)
{
    adRule = std::move(rule);
    makeAd = std::move(ads);
    PlaceAds();
}

// Finds the border around the banner by its object name inside the row's holder. Null without a
// model, for a row outside it, or for a row without a banner.
QWidget* HashtagPhotoGrid::AdAt(int row) const
{
    if (!model())
        return nullptr;
    QWidget* holder = indexWidget(model()->index(row, 0));
    return holder ? holder->findChild<QWidget*>(QStringLiteral("currentAdBorder")) : nullptr;
}

void HashtagPhotoGrid::PlaceAds()
{
    if (!model())
        return;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        const bool wanted = RowHasAd(row) && makeAd;
        // Rows that already match are left alone, so repeated calls do not pile up new banners.
        if (wanted == (indexWidget(index) != nullptr))
            continue;
        if (!wanted) {
            // The view owns its index widgets: setting null deletes the holder together with its
            // border and banner.
            setIndexWidget(index, nullptr);
            continue;
        }
        // The holder covers the whole row but lets the photo and the owner's
        // bar take their clicks; the banner sits in the room under them.
        auto* holder = new QWidget;
        holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* border = new QWidget(holder);
        border->setObjectName(QStringLiteral("currentAdBorder"));
        QWidget* ad = makeAd();
        // The maker has to return a widget here; the border becomes its owner.
        ad->setParent(border);
        // Measured from the row's top: with an item size of 450 the banner starts at 482, right
        // under the owner's bar.
        border->setGeometry(0, static_cast<int>(std::floor(itemSize)) + OwnerBarHeight, 728, AdHeight);
        setIndexWidget(index, holder);
    }
    // Asked for even when no banner changed, since SetItemSize relies on it to give the rows their
    // new height.
    scheduleDelayedItemsLayout();
}

// The base class goes first so the view knows the new rows before widgets are set on them. Holders
// move with their rows, so the whole list is checked: if the rule names row 3 and one row is
// inserted at the top, the old banner, now on row 4, is removed and row 3 gets a new one.
void HashtagPhotoGrid::rowsInserted(const QModelIndex& parent, int start, int end)
{
    RefreshableListView::rowsInserted(parent, start, end);
    PlaceAds();
}

std::shared_ptr<Photo> HashtagPhotoGrid::PhotoAt(const QModelIndex& index) const
{
    // An invalid index gives no data and so a null photo, which callers take as "nothing here".
    return index.data(ItemRole::ItemRole).value<std::shared_ptr<Photo>>();
}

// A popular row also holds the owner's bar and perhaps a banner, so the photo takes only its upper
// part. A recent cell is all photo.
QRect HashtagPhotoGrid::PhotoRect(const QModelIndex& index) const
{
    const QRect cell = visualRect(index);
    const int side = static_cast<int>(std::floor(itemSize));
    if (kind == Kind::Recent)
        return cell;
    return {cell.left(), cell.top(), cell.width(), side};
}

QRect HashtagPhotoGrid::OwnerRect(const QModelIndex& index) const
{
    if (kind == Kind::Recent)
        return {};
    const QRect photo = PhotoRect(index);
    // QRect's bottom is its last row of pixels: a photo from 0 to 449 puts the bar at 450.
    return {photo.left(), photo.bottom() + 1, photo.width(), OwnerBarHeight};
}

QRect HashtagPhotoGrid::RemixRect(const QModelIndex& index) const
{
    // An empty rectangle contains no point, so the click handler can test it without asking for
    // the kind.
    if (kind == Kind::Recent || !remixVisible)
        return {};
    // At the photo's bottom corner where the row ends.
    const QRect photo = PhotoRect(index);
    // For a photo over x 0 to 795 and y 0 to 449 the button covers 685 to 784 and 405 to 438, 11
    // pixels inside both edges, before it is placed for the direction.
    return RowDirection(photo, layoutDirection()).Place({photo.right() - 110, photo.bottom() - 44, 100, 34});
}

void HashtagPhotoGrid::ShowLiked(const QModelIndex& index, int milliseconds)
{
    borderLiked->setGeometry(PhotoRect(index));
    borderLiked->show();
    borderLiked->raise();
    QTimer::singleShot(milliseconds, borderLiked, &QWidget::hide);
}

void HashtagPhotoGrid::mouseReleaseEvent(QMouseEvent* event)
{
    RefreshableListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const std::shared_ptr<Photo> photo = PhotoAt(index);
    if (!photo)
        return;
    const QPoint at = event->position().toPoint();
    // The button lies inside the photo, so it has to be tested first or its clicks would count as
    // photo clicks. A click in the banner's room matches none of the three.
    if (RemixRect(index).contains(at)) {
        emit RemixClicked(photo);
    } else if (OwnerRect(index).contains(at)) {
        if (photo->user())
            emit OwnerClicked(photo->user()->id());
    } else if (PhotoRect(index).contains(at)) {
        emit PhotoClicked(photo);
    }
}

// Qt sends a release both before and after this event, so a double click on a photo raises
// PhotoClicked as well.
void HashtagPhotoGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    RefreshableListView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (PhotoRect(index).contains(event->position().toPoint()))
        emit PhotoDoubleClicked(PhotoAt(index), index);
}

void HashtagPhotoGrid::resizeEvent(QResizeEvent* event)
{
    RefreshableListView::resizeEvent(event);
    // The popular rows are as wide as the view.
    if (kind == Kind::Popular)
        PlaceAds();
}

} // namespace Quorbel
