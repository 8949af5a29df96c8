#include "social/browser/ThumbnailCache.h"

#include "core/net/ImageDownloader.h"

namespace Quorbel {

namespace {

// The loaded pictures go into the cache's own table only while the cache
// lives; a view closed during the download takes none.
QCoro::Task<void> Load(std::weak_ptr<QHash<QString, QPixmap>> into, QString address, QSize size,
                       std::function<void()> arrived)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        co_return;
    }
    const std::shared_ptr<QHash<QString, QPixmap>> table = into.lock();
    if (!table || !bitmap)
        co_return;
    table->insert(address, QPixmap::fromImage(bitmap->Picture())
                               .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    if (arrived)
        arrived();
}

} // namespace

QPixmap ThumbnailCache::Get(const QString& address, QSize size)
{
    if (const auto found = alive->constFind(address); found != alive->cend())
        return *found;
    if (!address.isEmpty() && !requested.contains(address)) {
        requested.insert(address);
        Load(alive, address, size, arrived);
    }
    return {};
}

} // namespace Quorbel
