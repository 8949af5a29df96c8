/*
 * Measures and paints the cells of a profile's list, and loads avatars into buttons and labels.
 * For a cell, paint reads the item under ItemRole, decides between a post and a collection, and
 * asks the picture cache by address; a picture not there yet draws nothing, and the cache's
 * callback repaints the viewport later. Avatars take another path: a coroutine waits for the
 * downloader and sets the picture only if the widget still exists.
 */
#include "social/profile/ProfileListDelegate.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "controls/lists/RowDirection.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "social/profile/UserConverterFunctions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPainter>
#include <QPointer>
#include <QLabel>

namespace {
Q_LOGGING_CATEGORY(lcProfileListDelegateCaught, "quorbel.social.profile")
} // namespace

namespace Quorbel {

namespace {

constexpr int ThumbSize = 240;

// A failed download and an empty one both end as a null pixmap, so callers need a single isNull
// test and no exception reaches them.
QCoro::Task<QPixmap> LoadPicture(QUrl address)
{
    try {
        auto loading = ImageCache::ImageDownloader::GetImageAsync(address);
        const ImageCache::ImageDownloader::Bitmap bitmap = co_await loading;
        if (bitmap)
            co_return QPixmap::fromImage(bitmap->Picture());
    } catch (...) {
        qCInfo(lcProfileListDelegateCaught) << "LoadPicture carried on after"
                                            << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    co_return QPixmap();
}

// The button may be destroyed during the download; the QPointer is null then, which is why it is
// tested after the wait.
QCoro::Task<void> AvatarInto(QPointer<QAbstractButton> button, QUrl address)
{
    auto loading = LoadPicture(address);
    const QPixmap picture = co_await loading;
    if (!button || picture.isNull())
        co_return;
    // Up to the button's icon size: an icon is drawn no larger than its
    // picture, and avatars come small.
    button->setIcon(QIcon(picture.scaled(button->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QCoro::Task<void> AvatarOnto(QPointer<QLabel> label, QUrl address, QSize size)
{
    auto loading = LoadPicture(address);
    const QPixmap picture = co_await loading;
    if (!label || picture.isNull())
        co_return;
    label->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Scales the picture until it covers the cell, then cuts out the middle: 240x120 in a 100x100 cell
// becomes 200x100, and the source starts at x = 50.
void DrawCropped(QPainter* painter, const QRect& cell, const QPixmap& picture)
{
    if (picture.isNull())
        return;
    const QPixmap scaled = picture.scaled(cell.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect source((scaled.width() - cell.width()) / 2, (scaled.height() - cell.height()) / 2, cell.width(),
                       cell.height());
    painter->drawPixmap(cell, scaled, source);
}

} // namespace

ProfileListDelegate::ProfileListDelegate(QAbstractItemView* view, std::function<ProfileItemSizes()> sizes)
    : QStyledItemDelegate(view), view(view), sizes(std::move(sizes)),
      // A profile's grid shows a few dozen of its 240 px pictures at once.
      pictures(
          [view = QPointer<QAbstractItemView>(view)] {
              if (view)
                  view->viewport()->update();
          },
          view, 2 * ThumbnailCache::DefaultBudgetKiB)
{
}

ProfileListDelegate::~ProfileListDelegate() = default;

// The sizes are asked for on each call, so a new layout picks up the page's current ones.
QSize ProfileListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const ProfileItemSizes now = sizes();
    if (index.data(ItemRole).canConvert<std::shared_ptr<StasheryItem>>())
        return {static_cast<int>(now.StasheryItemWidth), CollectionHeight};
    const int side = static_cast<int>(now.ItemsWidth);
    return {side, side};
}

void ProfileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(ItemRole);
    // One pixel off each side leaves two between neighbouring cells.
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    painter->fillRect(cell, QColor(50, 50, 50));
    if (value.canConvert<std::shared_ptr<Photo>>()) {
        if (const auto photo = value.value<std::shared_ptr<Photo>>())
            DrawCropped(painter, cell, Picture(photo->urlR240x240().toString()));
        return;
    }
    const auto collection = value.value<std::shared_ptr<StasheryItem>>();
    if (!collection)
        return;
    // The title and the strip from the row's start, whichever way it reads.
    const RowDirection row(cell, option.direction);
    const QRect title = cell.adjusted(10, 6, -10, 0);
    painter->setPen(Qt::white);
    row.DrawUserText(*painter, title, Qt::AlignLeft | Qt::AlignTop, UserConverterFunctions::StasheryTitleFunc()(value));
    // A row of CollectionHeight 150 gives a cell 148 high and thumbnails of 108, which start 32
    // below its top, under the title, and end 8 above its bottom.
    const int side = cell.height() - 40;
    int x = cell.left() + 10;
    if (!collection->photos())
        return;
    // The strip ends at the first photo that is null or would pass the right edge; x counts from
    // the left and row.Place sets it for the reading direction.
    for (const std::shared_ptr<Photo>& photo : *collection->photos()) {
        if (!photo || x + side > cell.right())
            break;
        const QRect thumb = row.Place({x, cell.top() + 32, side, side});
        painter->fillRect(thumb, QColor(70, 70, 70));
        DrawCropped(painter, thumb, Picture(photo->urlR240x240().toString()));
        x += side + 4;
    }
}

QPixmap ProfileListDelegate::Picture(const QString& address) const
{
    return pictures.Get(address, QSize(ThumbSize, ThumbSize));
}

void ProfileListDelegate::DrawPicture(QPainter* painter, const QRect& cell, const QString& address) const
{
    DrawCropped(painter, cell, Picture(address));
}

void ProfileListDelegate::LoadAvatar(QAbstractButton* button, const QUrl& address)
{
    FireAndForget(AvatarInto(button, address));
}

void ProfileListDelegate::LoadAvatar(QLabel* label, const QUrl& address, const QSize& size)
{
    FireAndForget(AvatarOnto(label, address, size));
}

} // namespace Quorbel
