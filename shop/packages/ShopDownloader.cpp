#include "shop/packages/ShopDownloader.h"

#include "core/net/FileDownloaderStatus.h"

#include "shop/packages/DamagedPackages.h"
#include "shop/packages/PackageAddressPolicy.h"
#include "shop/packages/PackageDownloadSettings.h"

namespace Quorbel::Shop {
namespace {

// Runs before every download: the address check, and the bounds as the
// settings stand now.
QCoro::Task<QString> CheckAndBound(QString address, std::weak_ptr<Net::FileDownloader> downloader)
{
    PackageAddressPolicy::Check(address);
    if (const std::shared_ptr<Net::FileDownloader> target = downloader.lock()) {
        const PackageDownloadSettings settings = PackageDownloadSettings::FromLocalSettings();
        target->SetMaxFileSize(settings.MaxPackageBytes);
        target->SetDeadline(settings.DeadlineMs);
    }
    co_return address;
}

} // namespace

ShopDownloader::ShopDownloader() : m_chain(CacheFolder, MaxItemCount)
{
    const std::weak_ptr<Net::FileDownloader> downloader = m_chain.downloader();
    m_chain.node()->FirstToSecondaryKeyAsyncConverter = [downloader](QString address, CancellationToken) {
        return CheckAndBound(std::move(address), downloader);
    };
}

ShopDownloader& ShopDownloader::Instance()
{
    static ShopDownloader instance;
    return instance;
}

QCoro::Task<std::optional<IO::WFile>> ShopDownloader::GetObjectAsync(QString key, CancellationToken token)
{
    auto fetching = m_chain.GetObjectAsync(key, std::move(token));
    std::optional<IO::WFile> file = co_await fetching;
    // A damaged package is deleted when it is found: a file now is a new one.
    if (file)
        DamagedPackages::Forget(key);
    co_return file;
}

QUrl ShopDownloader::DownloadUri(const ShopItem& Item)
{
    ShopItem fresh;
    fresh.set_data(Item.data());
    return QUrl(fresh.DownloadUrl());
}

std::optional<ShopDownloader::Progress> ShopDownloader::DownloadProgress(const QString& key) const
{
    const auto lookup = GetOperationInfo(key);
    if (!lookup)
        return std::nullopt;
    // Until the transfer has begun nothing has been received.
    const auto transfer = std::dynamic_pointer_cast<Net::FileDownloaderStatus>(lookup->InnerInfo());
    if (!transfer)
        return Progress{};
    return Progress{transfer->DownloadedSize.load(), transfer->FileSize.load()};
}

} // namespace Quorbel::Shop
