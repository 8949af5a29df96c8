#include "social/browser/ThumbnailCache.h"

#include "core/net/ImageDownloader.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace Quorbel {

namespace {

// Failed addresses are remembered up to this many; past it they are
// forgotten together (and asked for again when shown).
constexpr qsizetype FailedKept = 4096;

// The loaded pictures go into the table they were asked for only while it
// lives; a view closed or cleared during the download takes none.
QCoro::Task<void> Load(std::weak_ptr<ThumbnailCache::Table> into, QString address, QSize size,
                       std::function<void()> arrived)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    bool failed = false;
    try {
        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        failed = true;
    }
    const std::shared_ptr<ThumbnailCache::Table> table = into.lock();
    if (!table)
        co_return;
    table->loading.remove(address);
    if (failed || !bitmap) {
        if (table->failed.size() >= FailedKept)
            table->failed.clear();
        table->failed.insert(address);
        co_return;
    }
    auto picture = std::make_unique<QPixmap>(
        QPixmap::fromImage(bitmap->Picture()).scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    const int cost = ThumbnailCache::Cost(*picture);
    table->pictures.insert(address, picture.release(), cost);
    if (arrived)
        arrived();
}

} // namespace

// Clears the cache when its view is hidden by the program (not when the
// window is minimised).
class ThumbnailCache::HideWatch final : public QObject {
public:
    HideWatch(QWidget* view, ThumbnailCache* cache) : QObject(view), cache(cache) { view->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            cache->Clear();
        return QObject::eventFilter(watched, event);
    }

private:
    ThumbnailCache* const cache;
};

ThumbnailCache::ThumbnailCache(std::function<void()> arrived, QWidget* view, int budgetKiB)
    : arrived(std::move(arrived)), budgetKiB(budgetKiB), table(std::make_shared<Table>(budgetKiB))
{
    if (view)
        watch = new HideWatch(view, this);
}

ThumbnailCache::~ThumbnailCache() { delete watch.data(); }

int ThumbnailCache::Cost(const QPixmap& picture)
{
    return std::max(1, static_cast<int>(qint64(picture.width()) * picture.height() * 4 / 1024));
}

QPixmap ThumbnailCache::Get(const QString& address, QSize size)
{
    if (const QPixmap* held = table->pictures.object(address))
        return *held;
    if (!address.isEmpty() && !table->loading.contains(address) && !table->failed.contains(address)) {
        table->loading.insert(address);
        Load(table, address, size, arrived);
    }
    return {};
}

void ThumbnailCache::Clear()
{
    if (table->pictures.isEmpty() && table->loading.isEmpty() && table->failed.isEmpty())
        return;
    table = std::make_shared<Table>(budgetKiB);
}

int ThumbnailCache::HeldKiB() const { return static_cast<int>(table->pictures.totalCost()); }

int ThumbnailCache::HeldCount() const { return static_cast<int>(table->pictures.count()); }

} // namespace Quorbel
