/*
 * Chains a memory cache, a disk cache and a downloader into one lookup by address, and turns the
 * file that comes back into a bitmap. The static forms pass on to one shared instance, whose
 * lookups run through GetObjectAsync or, for a prefetch, through the inner node alone. Files are
 * tested at two points: a download by CheckDownloadedPicture as it comes in, and a file about to
 * be shown by the decoding in ConvertSecondaryToFirstValueAsync, whose failure makes
 * GetObjectAsync delete the cached file.
 */
#include "core/net/ImageDownloader.h"

#include "core/cache/DiskCacheRegistry.h"
#include "core/extensions/TaskExtension.h"
#include "core/files/DiskOperations.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"

#include <QFile>

namespace Quorbel::ImageCache {

namespace {

// Lets a downloaded file into the disk cache only when it holds a picture
// (every check short of decoding its pixels, on the thread pool); otherwise
// the file is deleted and the lookup fails.
QCoro::Task<std::optional<IO::WFile>> CheckDownloadedPicture(std::optional<IO::WFile> file, CancellationToken)
{
    // No file is a miss, not a failure, so it passes through unchecked.
    if (!file)
        co_return file;
    const QString path = file->FileFullPath();
    // The path is captured by value, so the pool thread never touches the file object held by this
    // coroutine.
    auto checking = IO::Detail::RunOnPoolAsync([path] {
        QFile stream(path);
        if (!stream.open(QIODevice::ReadOnly))
            IO::Detail::ThrowOpenFailure(stream, path, false);
        Imaging::ImageDecoder::Inspect(stream.readAll());
    });
    try {
        co_await checking;
    } catch (...) {
        // A catch block cannot co_await, so the deletion is not waited for and the caller gets the
        // check's own failure.
        file->TryDeleteFileAsync();
        throw;
    }
    co_return file;
}

} // namespace

ImageDownloader::ImageDownloader() : Node(std::make_shared<MemoryLink>())
{
    m_fileDownloader = std::make_shared<Net::FileDownloader>();
    m_fileDownloader->SetParallelDownloadCount(ParallelDownloads);
    m_fileDownloader->SetMaxFileSize(MaxImageFileSize);
    m_diskCache = IO::DiskCacheRegistry::GetDiskCache(CacheFolder, MaxCachedFiles);
    m_dfNode = std::make_shared<DiskFileNode>(m_diskCache);
    m_dfNode->SecondaryReadSource = m_fileDownloader;
    // Both sides of this converter are files, so it changes nothing: it serves as a gate between
    // the network and the disk link.
    m_dfNode->SecondaryToFirstValueAsyncConverter = CheckDownloadedPicture;
    m_memCache = std::make_shared<MemoryLink>();
    SecondaryReadSource = m_dfNode;
}

const std::shared_ptr<ImageDownloader>& ImageDownloader::Instance()
{
    // Built once, at the first call, even when threads race for it. The shared_ptr is what
    // weak_from_this in GetObjectAsync relies on.
    static const std::shared_ptr<ImageDownloader> instance = std::make_shared<ImageDownloader>();
    return instance;
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetImageAsync(const QUrl& address)
{
    return Instance()->GetObjectAsync(address.toString(), {});
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetImageAsync(const QUrl& address, CancellationToken token)
{
    return Instance()->GetObjectAsync(address.toString(), std::move(token));
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetImageAsync(const QString& address)
{
    return Instance()->GetObjectAsync(address, {});
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetImageAsync(const QString& address, CancellationToken token)
{
    return Instance()->GetObjectAsync(address, std::move(token));
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetLocalImageAsync(const QString& address,
                                                                          CancellationToken token)
{
    return Instance()->GetLocalObjectAsync(address, std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ImageDownloader::PrefetchImageAsync(const QUrl& address)
{
    return Instance()->PrefetchObjectAsync(address.toString(), {});
}

QCoro::Task<std::optional<IO::WFile>> ImageDownloader::PrefetchImageAsync(const QUrl& address,
                                                                           CancellationToken token)
{
    return Instance()->PrefetchObjectAsync(address.toString(), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ImageDownloader::PrefetchImageAsync(const QString& address)
{
    return Instance()->PrefetchObjectAsync(address, {});
}

QCoro::Task<std::optional<IO::WFile>> ImageDownloader::PrefetchImageAsync(const QString& address,
                                                                           CancellationToken token)
{
    return Instance()->PrefetchObjectAsync(address, std::move(token));
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetLocalObjectAsync(QString address, CancellationToken token)
{
    // Taken as ICacheLevel to compare with the level the predicate is given; the pointer is only
    // compared, never dereferenced.
    const IO::ICacheLevel* const network = m_fileDownloader.get();
    return GetObjectAsync(std::move(address), std::move(token),
                          [network](const IO::ICacheLevel& level) { return &level != network; });
}

QCoro::Task<std::optional<IO::WFile>> ImageDownloader::PrefetchObjectAsync(QString address, CancellationToken token)
{
    // This goes past GetObjectAsync below, so a file already on disk is returned without a try at
    // decoding it.
    return m_dfNode->GetObjectAsync(std::move(address), std::move(token));
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::GetObjectAsync(QString key, CancellationToken token,
                                                                      IO::LevelPredicate predicate)
{
    // The owner may let go while the lookup is suspended; this keeps the object alive for the use
    // of m_diskCache afterwards. Without a shared owner it is null and holds nothing.
    const auto keepAlive = weak_from_this().lock();
    // The key is copied, not moved, because the deletion below needs it again.
    auto lookup = Node::GetObjectAsync(key, std::move(token), std::move(predicate));
    std::exception_ptr undecodable;
    try {
        co_return co_await lookup;
    } catch (const Imaging::ImageDecodeException&) {
        // The exception is stored because the clean-up has to co_await, which the language forbids
        // inside a catch block.
        undecodable = std::current_exception();
    }
    // A cached file that is no picture must not be served again.
    auto deleting = m_diskCache->DeleteAsync(key);
    auto removing = Operation::TaskExtension::CompletionTaskAsync(std::move(deleting));
    co_await removing;
    std::rethrow_exception(undecodable);
}

QCoro::Task<QString> ImageDownloader::ConvertFirstToSecondaryKeyAsync(QString input, CancellationToken)
{
    // Both links go by the same key, which is why GetObjectAsync can delete from the disk cache
    // with the key it was given.
    co_return input;
}

QCoro::Task<ImageDownloader::Bitmap> ImageDownloader::ConvertSecondaryToFirstValueAsync(std::optional<IO::WFile> input,
                                                                                         CancellationToken)
{
    // A missing file becomes a null bitmap, not an exception, so GetObjectAsync has nothing to
    // delete.
    if (!input)
        co_return Bitmap();
    auto bitmap = std::make_shared<Imaging::BitmapImage>();
    auto opening = input->OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
    // SetSourceAsync gets the stream by reference, so it has to live here until the decoding has
    // ended.
    const std::unique_ptr<QIODevice> stream = co_await opening;
    auto decoding = bitmap->SetSourceAsync(*stream);
    co_await decoding;
    co_return bitmap;
}

} // namespace Quorbel::ImageCache
