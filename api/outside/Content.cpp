#include "api/outside/Content.h"

#include "api/requests/IRequestSession.h"
#include "api/requests/RequestController.h"
#include "core/imaging/ImageDecoder.h"
#include "core/net/WebException.h"

#include <QBuffer>

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

using Bitmap = ImageCache::ImageDownloader::Bitmap;

// The entry's address below the content endpoint, relative to it.
QString ContentPath(const QString& endpoint, const QString& path)
{
    return endpoint + (path.startsWith(u'/') ? path : u'/' + path);
}

const QString FilesEndpoint = QStringLiteral("files/dropbox");
const QString ThumbnailsEndpoint = QStringLiteral("thumbnails/dropbox");
const QString ThumbnailQuery = QStringLiteral("size=l");

QUrl ContentAddress(const QString& relative)
{
    QUrl address = IRequestSession::Current()->Addresses().BaseAddress(OutsideService::DropboxContent);
    QString base = address.path();
    if (!base.endsWith(u'/'))
        base += u'/';
    address.setPath(base + relative);
    return address;
}

// The cached file under key; else, with a token, the download of address
// with the bearer header, stored under key once it proved to be a picture.
QCoro::Task<std::optional<IO::WFile>> CachedDownload(QString key, QUrl address, QString token,
                                                     CancellationToken cancel,
                                                     std::shared_ptr<ImageCache::ImageDownloader> chain)
{
    auto looking = chain->DiskCache()->GetObjectAsync(key, cancel);
    if (std::optional<IO::WFile> cached = co_await looking)
        co_return cached;
    if (token.isEmpty())
        co_return std::nullopt;
    RequestController controller(
        [address](IUrlRequest&) { return address; },
        [address](IUrlRequest&) { return address.toString(QUrl::FullyEncoded); }, BaseRequestController::Type::Get);
    controller.SetAuthorizationProparty({QStringLiteral("Bearer"), token});
    auto sending = controller.DoRequestAsync(cancel);
    const HttpAnswer answer = co_await sending;
    if (!answer.IsSuccessStatusCode())
        throw Net::WebException(Net::WebExceptionStatus::ProtocolError,
                                QStringLiteral("Dropbox answered %1 for %2").arg(answer.StatusCode).arg(key),
                                answer.StatusCode);
    Imaging::ImageDecoder::Inspect(answer.Body);
    QBuffer body;
    body.setData(answer.Body);
    body.open(QIODevice::ReadOnly);
    auto storing = chain->DiskCache()->CopyToCacheAsync(key, body, cancel);
    co_await storing;
    auto reading = chain->DiskCache()->GetObjectAsync(key, cancel);
    co_return co_await reading;
}

QCoro::Task<Bitmap> CachedThumb(QString key, QUrl address, QString token, CancellationToken cancel,
                                std::shared_ptr<ImageCache::ImageDownloader> chain)
{
    auto looking = chain->GetLocalObjectAsync(key, cancel);
    if (Bitmap shown = co_await looking)
        co_return shown;
    auto fetching = CachedDownload(key, std::move(address), std::move(token), cancel, chain);
    if (!co_await fetching)
        co_return Bitmap();
    auto decoding = chain->GetLocalObjectAsync(key, cancel);
    co_return co_await decoding;
}

} // namespace

QUrl Content::FileUrl() const { return ContentAddress(ContentPath(FilesEndpoint, path)); }

QUrl Content::ThumbUrl() const
{
    QUrl address = ContentAddress(ContentPath(ThumbnailsEndpoint, path));
    address.setQuery(ThumbnailQuery);
    return address;
}

QString Content::ThumbCacheKey() const { return QStringLiteral("dropbox:") + ContentPath(ThumbnailsEndpoint, path); }

QString Content::FileCacheKey() const { return QStringLiteral("dropbox:") + ContentPath(FilesEndpoint, path); }

QCoro::Task<Bitmap> Content::GetThumbAsync(QString token, CancellationToken cancel,
                                           std::shared_ptr<ImageCache::ImageDownloader> chain) const
{
    // Not a coroutine itself: the entry may be gone before the fetch ends.
    return CachedThumb(ThumbCacheKey(), ThumbUrl(), std::move(token), std::move(cancel), std::move(chain));
}

QCoro::Task<std::optional<IO::WFile>> Content::GetFileAsync(QString token, CancellationToken cancel,
                                                            std::shared_ptr<ImageCache::ImageDownloader> chain) const
{
    return CachedDownload(FileCacheKey(), FileUrl(), std::move(token), std::move(cancel), std::move(chain));
}

QString Content::FolderName() const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

bool Content::IsListed() const { return mime_type.isEmpty() || mime_type.section(u'/', 0, 0) == QLatin1String("image"); }

void from_json(const nlohmann::json& json, Content& value)
{
    const auto text = [&json](const char* name) {
        return json.contains(name) && json[name].is_string() ? QString::fromStdString(json[name].get<std::string>())
                                                              : QString();
    };
    const auto flag = [&json](const char* name) { return json.contains(name) && json[name].is_boolean() && json[name].get<bool>(); };
    value.thumb_exists = flag("thumb_exists");
    value.path = text("path");
    value.mime_type = text("mime_type");
    value.is_dir = flag("is_dir");
    value.root = text("root");
}

} // namespace Quorbel
