/*
 * Wires a disk cache and a downloader into one node and routes each call to the layer it needs.
 * GetObjectAsync goes through the node and may download, GetFromCacheAsync and AllKeysAsync ask
 * the file cache alone, and deletions act directly on the disk cache beneath it.
 */
#include "shop/packages/FileCacheChain.h"

#include "core/cache/DiskCacheRegistry.h"

namespace Quorbel::Shop {

FileCacheChain::FileCacheChain(const QString& cacheDirectory, std::int32_t maxItemCount)
    : m_cache(std::make_shared<PresentFileCache>(IO::DiskCacheRegistry::GetDiskCache(cacheDirectory, maxItemCount))),
      m_downloader(std::make_shared<Net::FileDownloader>()),
      m_node(std::make_shared<FileNode>(m_cache))
{
    // The node turns to this source when m_cache has no file; without it an absent address would
    // not be downloaded.
    m_node->SecondaryReadSource = m_downloader;
}

QCoro::Task<std::optional<IO::WFile>> FileCacheChain::GetObjectAsync(QString key, CancellationToken token)
{
    return m_node->GetObjectAsync(std::move(key), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> FileCacheChain::GetFromCacheAsync(QString key)
{
    return m_cache->GetObjectAsync(std::move(key), CancellationToken::None());
}

std::shared_ptr<IO::NodeOperationInfo> FileCacheChain::GetOperationInfo(const QString& key) const
{
    return m_node->GetOperationInfo(key);
}

QCoro::Task<void> FileCacheChain::DeleteFileAsync(QString key) { return disk()->DeleteAsync(std::move(key)); }

QCoro::Task<void> FileCacheChain::DeleteAllFilesAsync()
{
    const std::shared_ptr<IO::DiskCache> cache = disk();
    auto listing = cache->AllKeysAsync();
    // The keys are gathered before the first deletion, so the loop does not walk a listing that is
    // changing.
    const std::vector<QString> keys = co_await listing;
    for (const QString& key : keys) {
        auto deleting = cache->DeleteAsync(key);
        co_await deleting;
    }
    auto reloading = cache->ReloadAsync();
    co_await reloading;
}

QCoro::Task<std::vector<QString>> FileCacheChain::AllKeysAsync() { return m_cache->AllKeysAsync(); }

} // namespace Quorbel::Shop
