#include "shop/ui/IShopPackageCache.h"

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
};

std::shared_ptr<IShopPackageCache>& Slot()
{
    static std::shared_ptr<IShopPackageCache> cache;
    return cache;
}

} // namespace

std::shared_ptr<IShopPackageCache> IShopPackageCache::Current()
{
    if (!Slot())
        Slot() = std::make_shared<DownloaderPackageCache>();
    return Slot();
}

QCoro::Task<bool> IShopPackageCache::TryIsCachedAsync(QString url)
{
    try {
        auto finding = Current()->IsCachedAsync(std::move(url));
        co_return co_await finding;
    } catch (const std::exception&) {
        // A cache that cannot be read holds nothing that can be used.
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
