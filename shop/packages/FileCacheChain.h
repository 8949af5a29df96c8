#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/Node.h"
#include "core/cache/NodeOperationInfo.h"
#include "core/files/WFile.h"
#include "core/net/FileDownloader.h"
#include "shop/packages/PresentFileCache.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quorbel::Shop {

// Files by address that stay on the device: a disk cache in one folder in
// front of a file downloader, joined by a cache node. The first request of an
// address downloads it, later ones are served from the folder; requests of
// one address share one download, and the downloader runs at most three at
// once.
class FileCacheChain {
public:
    using FileNode = IO::Node<QString, std::optional<IO::WFile>>;

    FileCacheChain(const QString& cacheDirectory, std::int32_t maxItemCount);
    FileCacheChain(const FileCacheChain&) = delete;
    FileCacheChain& operator=(const FileCacheChain&) = delete;

    // The cached file, downloading it first when absent.
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken token);
    // The cached file, or none; never downloads.
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString key);
    std::shared_ptr<IO::NodeOperationInfo> GetOperationInfo(const QString& key) const;
    QCoro::Task<void> DeleteFileAsync(QString key);
    // Removes every entry, leaving the cache empty.
    QCoro::Task<void> DeleteAllFilesAsync();
    QCoro::Task<std::vector<QString>> AllKeysAsync();

    const std::shared_ptr<FileNode>& node() const { return m_node; }
    const std::shared_ptr<Net::FileDownloader>& downloader() const { return m_downloader; }
    const std::shared_ptr<IO::DiskCache>& disk() const { return m_cache->Disk(); }

private:
    std::shared_ptr<PresentFileCache> m_cache;
    std::shared_ptr<Net::FileDownloader> m_downloader;
    std::shared_ptr<FileNode> m_node;
};

} // namespace Quorbel::Shop
