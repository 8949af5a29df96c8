#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/DiskCache.h"
#include "core/cache/IKeyPredicateReadable.h"
#include "core/cache/Node.h"
#include "core/cache/RecentlyUsedMemoryCache.h"
#include "core/files/WFile.h"
#include "core/imaging/BitmapImage.h"
#include "core/net/FileDownloader.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorbel::ImageCache {

// The program's loader of pictures by web address, a chain of three links:
// decoded bitmaps held weakly in memory (as long as something shows them),
// the downloaded files in the disk cache "Cache\ImageQB" (300 entries, kept
// across runs), and the network through a FileDownloader (4 at once).
//
// A lookup runs once per address at a time: a second request for an address
// that is loading waits for it and is then served by the memory or the disk
// link, so a picture is downloaded and decoded once. Keys are the address
// text as given (a QUrl counts as its toString() text); nothing is
// normalised.
//
// Only pictures are kept: a download that is no picture never enters the
// disk cache, and a cached file that fails to decode is removed from it;
// either way the lookup fails with ImageDecodeException. Decoding runs on the
// thread pool; the bitmaps are made on the calling thread. Other failures are
// the downloader's (WebException, ...); cancellation aborts a download under
// way. A null result means that no link had the picture.
//
// Used on the UI thread. The chain is held in a std::shared_ptr; the program
// uses Instance(), tests build their own.
class ImageDownloader
    : public IO::Node<QString, std::shared_ptr<Imaging::BitmapImage>, QString, std::optional<IO::WFile>> {
public:
    using Bitmap = std::shared_ptr<Imaging::BitmapImage>;
    using MemoryLink = IO::RecentlyUsedMemoryCache<QString, Imaging::BitmapImage>;
    using DiskFileNode = IO::Node<QString, std::optional<IO::WFile>>;

    static inline const QString CacheFolder = QStringLiteral("Cache\\ImageQB");
    static constexpr std::int32_t MaxCachedFiles = 300;
    static constexpr std::int32_t ParallelDownloads = 4;
    // The largest picture file downloaded; its downloader's bound unless
    // changed there.
    static constexpr qint64 MaxImageFileSize = 64LL * 1024 * 1024;

    // Wires a new chain; nothing is loaded but the disk cache's own index.
    ImageDownloader();

    static const std::shared_ptr<ImageDownloader>& Instance();

    // The whole chain: memory, disk, network.
    static QCoro::Task<Bitmap> GetImageAsync(const QUrl& address);
    static QCoro::Task<Bitmap> GetImageAsync(const QUrl& address, CancellationToken token);
    static QCoro::Task<Bitmap> GetImageAsync(const QString& address);
    static QCoro::Task<Bitmap> GetImageAsync(const QString& address, CancellationToken token);
    // Memory, then disk; never the network.
    static QCoro::Task<Bitmap> GetLocalImageAsync(const QString& address, CancellationToken token);
    // Disk, then network: the file lands in the disk cache; nothing is
    // decoded and the memory link is not touched.
    static QCoro::Task<std::optional<IO::WFile>> PrefetchImageAsync(const QUrl& address);
    static QCoro::Task<std::optional<IO::WFile>> PrefetchImageAsync(const QUrl& address, CancellationToken token);
    static QCoro::Task<std::optional<IO::WFile>> PrefetchImageAsync(const QString& address);
    static QCoro::Task<std::optional<IO::WFile>> PrefetchImageAsync(const QString& address, CancellationToken token);

    // What the static forms do, on this chain.
    QCoro::Task<Bitmap> GetLocalObjectAsync(QString address, CancellationToken token);
    QCoro::Task<std::optional<IO::WFile>> PrefetchObjectAsync(QString address, CancellationToken token);

    // The node's lookup, which also removes from the disk cache a file that
    // does not decode.
    using Node::GetObjectAsync;
    QCoro::Task<Bitmap> GetObjectAsync(QString key, CancellationToken token, IO::LevelPredicate predicate) override;

    const std::shared_ptr<Net::FileDownloader>& FileDownloader() const { return m_fileDownloader; }
    const std::shared_ptr<IO::DiskCache>& DiskCache() const { return m_diskCache; }
    // A memory cache of the same kind as the memory link, outside the chain.
    const std::shared_ptr<MemoryLink>& MemoryCache() const { return m_memCache; }
    const std::shared_ptr<DiskFileNode>& DiskFileDownloaderNode() const { return m_dfNode; }

protected:
    QCoro::Task<QString> ConvertFirstToSecondaryKeyAsync(QString input, CancellationToken token) override;
    QCoro::Task<Bitmap> ConvertSecondaryToFirstValueAsync(std::optional<IO::WFile> input,
                                                          CancellationToken token) override;

private:
    std::shared_ptr<Net::FileDownloader> m_fileDownloader;
    std::shared_ptr<IO::DiskCache> m_diskCache;
    std::shared_ptr<MemoryLink> m_memCache;
    std::shared_ptr<DiskFileNode> m_dfNode;
};

} // namespace Quorbel::ImageCache
