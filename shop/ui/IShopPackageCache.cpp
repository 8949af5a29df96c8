/*
 * Supplies the package cache that the shop's pages reach through Current(), by default an adapter
 * over the ShopDownloader singleton. The adapter hands lookups, downloads, progress and deletion
 * to the downloader and adds a damage check, which opens the package on a pool thread and discards
 * a bad one. The Try functions each await one request on the current cache and turn a
 * std::exception into an ordinary answer. The cache in use sits in one slot, which Current() fills
 * when it is empty and SetCurrent() replaces.
 */
#include "shop/ui/IShopPackageCache.h"

#include "core/files/RunOnPool.h"
#include "shop/packages/DamagedPackages.h"
#include "shop/packages/PackageCheck.h"
#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/ShopDownloader.h"

namespace Quorbel::Shop {
namespace {

class DownloaderPackageCache final : public IShopPackageCache {
public:
    bool IsDownloading(const QString& url) const override
    {
        return ShopDownloader::Instance().GetOperationInfo(url) != nullptr;
    }
    QCoro::Task<bool> IsCachedAsync(QString url) override
    {
        auto finding = ShopDownloader::Instance().GetFromCacheAsync(url);
        co_return (co_await finding).has_value();
    }
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString url) override
    {
        return ShopDownloader::Instance().GetObjectAsync(std::move(url), CancellationToken::None());
    }
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString url, CancellationToken token) override
    {
        return ShopDownloader::Instance().GetObjectAsync(std::move(url), std::move(token));
    }
    std::optional<Progress> DownloadProgress(const QString& url) const override
    {
        const auto progress = ShopDownloader::Instance().DownloadProgress(url);
        if (!progress)
            return std::nullopt;
        return Progress{progress->Received, progress->Total};
    }
    QCoro::Task<void> DeleteFileAsync(QString url) override
    {
        return ShopDownloader::Instance().DeleteFileAsync(std::move(url));
    }
    QCoro::Task<bool> IsDamagedAsync(QString url) override
    {
        // The mark is read before the file is looked up, so a marked address counts as damaged
        // even when the cache holds no file for it.
        if (DamagedPackages::IsMarked(url))
            co_return true;
        auto finding = ShopDownloader::Instance().GetFromCacheAsync(url);
        const std::optional<IO::WFile> file = co_await finding;
        if (!file)
            co_return false;
        // The lambda owns its copy of the file, so the pool works on nothing that belongs to this
        // coroutine. Only PackageFormatException means damaged; another failure is not turned into
        // an answer here.
        auto checking = IO::Detail::RunOnPoolAsync([package = *file]() -> bool {
            try {
                PackageCheck::Check(*OpenPackageFile(package));
                return false;
            } catch (const PackageFormatException&) {
                return true;
            }
        });
        if (!co_await checking)
            co_return false;
        // The popup says it itself: the message is for the choosers.
        auto discarding = DamagedPackages::DiscardAsync(url);
        // Awaited before the answer, so a caller that next asks whether the package is cached does
        // so after the removal.
        co_await discarding;
        co_return true;
    }
};

std::shared_ptr<IShopPackageCache>& Slot()
{
    static std::shared_ptr<IShopPackageCache> cache;
    return cache;
}

} // namespace

// After SetCurrent(nullptr) the next call makes a new adapter. That loses nothing, as the adapter
// has no state and works on the same downloader.
std::shared_ptr<IShopPackageCache> IShopPackageCache::Current()
{
    if (!Slot())
        Slot() = std::make_shared<DownloaderPackageCache>();
    return Slot();
}

QCoro::Task<bool> IShopPackageCache::TryIsCachedAsync(QString url)
{
    try {
        // The call is inside the try as well as the wait, so a cache that throws before it returns
        // a task is covered too.
        auto finding = Current()->IsCachedAsync(std::move(url));
        co_return co_await finding;
    } catch (const std::exception&) {
        // A cache that cannot be read holds nothing that can be used.
        co_return false;
    }
}

QCoro::Task<bool> IShopPackageCache::TryIsDamagedAsync(QString url)
{
    try {
        auto checking = Current()->IsDamagedAsync(std::move(url));
        co_return co_await checking;
    } catch (const std::exception&) {
        // A package that cannot be looked at now (a read error) is not
        // called damaged: it may read again.
        co_return false;
    }
}

QCoro::Task<IShopPackageCache::FetchOutcome> IShopPackageCache::TryFetchAsync(QString url)
{
    return TryFetchAsync(std::move(url), CancellationToken::None());
}

QCoro::Task<IShopPackageCache::FetchOutcome> IShopPackageCache::TryFetchAsync(QString url, CancellationToken token)
{
    try {
        auto fetching = Current()->GetObjectAsync(std::move(url), std::move(token));
        co_return FetchOutcome{(co_await fetching).has_value(), {}};
    } catch (const std::exception&) {
        // Any failure of the transfer or the cache is a failed download.
        co_return FetchOutcome{false, std::current_exception()};
    }
}

void IShopPackageCache::SetCurrent(std::shared_ptr<IShopPackageCache> cache) { Slot() = std::move(cache); }

} // namespace Quorbel::Shop
