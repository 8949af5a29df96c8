#pragma once

#include "shop/packages/FileCacheChain.h"

namespace Quorbel::Shop {

// Single editor resources (a mask's file, say) and, apart from them, their
// icons, each kept in a disk cache of at most 50 files in front of a
// downloader of its own.
class ResourceDownloader {
public:
    static inline const QString CacheFolder = QStringLiteral("ResourceDownloaderQB");
    static inline const QString IconCacheFolder = QStringLiteral("IconResourceDownloaderQB");
    static constexpr std::int32_t MaxItemCount = 50;

    static ResourceDownloader& Instance();

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken token)
    {
        return m_resources.GetObjectAsync(std::move(key), std::move(token));
    }
    QCoro::Task<std::optional<IO::WFile>> GetIconObjectAsync(QString key, CancellationToken token)
    {
        return m_icons.GetObjectAsync(std::move(key), std::move(token));
    }
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString key) { return m_resources.GetFromCacheAsync(key); }
    std::shared_ptr<IO::NodeOperationInfo> GetOperationInfo(const QString& key) const
    {
        return m_resources.GetOperationInfo(key);
    }
    QCoro::Task<void> DeleteFileAsync(QString uri) { return m_resources.DeleteFileAsync(std::move(uri)); }
    // Empties the resources; the icons stay.
    QCoro::Task<void> DeleteAllFilesAsync() { return m_resources.DeleteAllFilesAsync(); }
    QCoro::Task<std::vector<QString>> AllKeysAsync() { return m_resources.AllKeysAsync(); }

    const std::shared_ptr<FileCacheChain::FileNode>& node() const { return m_resources.node(); }
    const std::shared_ptr<FileCacheChain::FileNode>& iconNode() const { return m_icons.node(); }

private:
    ResourceDownloader() : m_resources(CacheFolder, MaxItemCount), m_icons(IconCacheFolder, MaxItemCount) {}

    FileCacheChain m_resources;
    FileCacheChain m_icons;
};

} // namespace Quorbel::Shop
