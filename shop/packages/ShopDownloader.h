#pragma once

#include "api/records/shop/ShopItem.h"
#include "shop/packages/FileCacheChain.h"

#include <QUrl>

#include <limits>

namespace Quorbel::Shop {

// The package cache: one package file per download address in
// "shopresourcesQB", never evicted by count, kept until it is deleted.
//
// Only addresses PackageAddressPolicy allows are fetched, since they come from
// downloaded settings and catalogues. Each download is held to the
// PackageDownloadSettings read when it starts: a package announced or
// arriving larger than the cap, or one that outlasts the deadline, ends the
// request with the downloader's WebException and leaves no file behind.
class ShopDownloader {
public:
    static inline const QString CacheFolder = QStringLiteral("shopresourcesQB");
    static constexpr std::int32_t MaxItemCount = std::numeric_limits<std::int32_t>::max();

    static ShopDownloader& Instance();

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken token);
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString key) { return m_chain.GetFromCacheAsync(key); }
    std::shared_ptr<IO::NodeOperationInfo> GetOperationInfo(const QString& key) const
    {
        return m_chain.GetOperationInfo(key);
    }
    // How far the running download of key has come: bytes received and the
    // announced size (-1 while unknown); none when no download runs.
    struct Progress {
        qint64 Received = 0;
        qint64 Total = -1;
    };
    std::optional<Progress> DownloadProgress(const QString& key) const;
    QCoro::Task<void> DeleteFileAsync(QString uri) { return m_chain.DeleteFileAsync(std::move(uri)); }
    QCoro::Task<void> DeleteAllFilesAsync() { return m_chain.DeleteAllFilesAsync(); }
    QCoro::Task<std::vector<QString>> AllKeysAsync() { return m_chain.AllKeysAsync(); }

    // The item's download address worked out afresh (its kept URL unused).
    static QUrl DownloadUri(const ShopItem& Item);

    // The chain itself: GetObjectAsync on it is GetObjectAsync above, save
    // that it leaves a damaged mark (DamagedPackages) in place.
    const std::shared_ptr<FileCacheChain::FileNode>& node() const { return m_chain.node(); }
    const FileCacheChain& chain() const { return m_chain; }

private:
    ShopDownloader();

    FileCacheChain m_chain;
};

} // namespace Quorbel::Shop
