#include "social/photos/PhotoTileList.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/Photo.h"
#include "api/users/SimpleUser.h"
#include "core/net/ImageDownloader.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

using PhotoRole = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<Photo>>;

constexpr int FooterHeight = 40;
constexpr int Gap = 7;

QCoro::Task<void> LoadPicture(QPointer<PhotoTileList> view, std::weak_ptr<const int> alive, QString address,
                              QHash<QString, QPixmap>* into)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        co_return; // the tile stays grey
    }
    if (!view || alive.expired() || !bitmap)
        co_return;
    into->insert(address, QPixmap::fromImage(bitmap->Picture()));
    view->viewport()->update();
}

int Whole(double value) { return std::isfinite(value) ? std::max(1, static_cast<int>(std::floor(value))) : 1; }

} // namespace

class PhotoTileList::Delegate final : public QStyledItemDelegate {
public:
    Delegate(PhotoTileList* view, bool withFooter) : QStyledItemDelegate(view), view(view), withFooter(withFooter) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return view->TileSize() + QSize(Gap, Gap);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect tile(option.rect.topLeft(), view->TileSize());
        const QRect picture = withFooter ? tile.adjusted(0, 0, 0, -FooterHeight) : tile;
        painter->fillRect(picture, QColor(60, 60, 60));
        const std::shared_ptr<Photo> photo = view->PhotoAt(index);
        if (!photo)
            return;
        const QPixmap pixmap = view->Picture(photo->urlR640x640().toString());
        if (!pixmap.isNull()) {
            const QPixmap cover = pixmap.scaled(picture.size(), Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation);
            const QRect source((cover.width() - picture.width()) / 2, (cover.height() - picture.height()) / 2,
                               picture.width(), picture.height());
            painter->drawPixmap(picture, cover, source);
        }
        if (!withFooter)
            return;
        const QRect footer(tile.left(), picture.bottom() + 1, tile.width(), FooterHeight);
        painter->fillRect(footer, option.palette.base());
        painter->setPen(option.palette.text().color());
        const QString owner = photo->mainUser() ? photo->mainUser()->username() : QString();
        painter->drawText(footer.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, owner);
        const bool liked = photo->IsLiked().value_or(false);
        painter->setPen(liked ? QColor(0xF0, 0x0A, 0x87) : option.palette.text().color());
        painter->drawText(footer.adjusted(8, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("%1 %2").arg(liked ? QStringLiteral("♥") : QStringLiteral("♡"))
                              .arg(photo->likes_count().value_or(0)));
    }

private:
    PhotoTileList* const view;
    const bool withFooter;
};

PhotoTileList::PhotoTileList(bool withFooter, QWidget* parent) : RefreshableListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setItemDelegate(new Delegate(this, withFooter));
    if (withFooter)
        tile.setHeight(tile.height() + FooterHeight);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (std::shared_ptr<Photo> photo = PhotoAt(index))
            emit PhotoClicked(photo);
    });
}

PhotoTileList::~PhotoTileList() = default;

void PhotoTileList::SetTileSize(QSizeF size)
{
    const QSize whole(Whole(size.width()), Whole(size.height()));
    if (whole == tile)
        return;
    tile = whole;
    scheduleDelayedItemsLayout();
}

std::shared_ptr<Photo> PhotoTileList::PhotoAt(const QModelIndex& index) const
{
    return index.data(PhotoRole::ItemRole).value<std::shared_ptr<Photo>>();
}

QPixmap PhotoTileList::Picture(const QString& address)
{
    if (const auto found = pictures.constFind(address); found != pictures.cend())
        return *found;
    if (!address.isEmpty() && !requested.contains(address)) {
        requested.insert(address);
        LoadPicture(this, lifetime, address, &pictures);
    }
    return {};
}

void PhotoTileList::resizeEvent(QResizeEvent* event)
{
    RefreshableListView::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        emit ViewportWidthChanged(viewport()->width());
}

} // namespace Quorbel
