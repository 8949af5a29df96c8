/*
 * Paints a row of photo cells: the delegate asks the view for the photo of an index, then for its
 * thumbnail by address, and leaves a grey cell until the picture is there. The cache's callback
 * repaints the viewport, so the delegate asks again and finds it. A click goes the same way from
 * index to photo before the signal is raised.
 */
#include "social/browser/PhotoGridView.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/Photo.h"

#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace Quorbel {

namespace {

using ItemRole = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<Photo>>;

} // namespace

class PhotoGridView::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(PhotoGridView* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Leaves 2 pixels on each side: 120 + 4 gives a 124 pixel cell, and paint takes the 4 off
        // again.
        return {ThumbSize + 4, ThumbSize + 4};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        painter->fillRect(cell, QColor(60, 60, 60));
        const std::shared_ptr<Photo> photo = view->PhotoAt(index);
        if (!photo)
            return;
        const QPixmap thumb = view->Thumbnail(photo->urlR240x240().toString());
        if (thumb.isNull())
            return;
        // Takes the middle of a thumbnail larger than the cell without scaling it: 180 × 120 in a
        // 120 × 120 cell is read from x = 30, y = 0.
        const QRect source((thumb.width() - cell.width()) / 2, (thumb.height() - cell.height()) / 2, cell.width(),
                           cell.height());
        painter->drawPixmap(cell, thumb, source);
    }

private:
    PhotoGridView* const view;
};

PhotoGridView::PhotoGridView(QWidget* parent)
    : QListView(parent), thumbnails([this] { viewport()->update(); }, this)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFixedHeight(ThumbSize + 24);
    // The view does not own a delegate set this way; the Delegate is freed because its constructor
    // makes the view its parent.
    setItemDelegate(new Delegate(this));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (std::shared_ptr<Photo> photo = PhotoAt(index))
            emit PhotoClicked(photo);
    });
}

PhotoGridView::~PhotoGridView() = default;

std::shared_ptr<Photo> PhotoGridView::PhotoAt(const QModelIndex& index) const
{
    return index.data(ItemRole::ItemRole).value<std::shared_ptr<Photo>>();
}

QPixmap PhotoGridView::Thumbnail(const QString& address)
{
    return thumbnails.Get(address, QSize(ThumbSize, ThumbSize));
}

} // namespace Quorbel
