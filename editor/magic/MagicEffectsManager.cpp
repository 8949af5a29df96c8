/*
 * Sends a photo to the online effects service and fetches the picture it makes for a named effect.
 * UploadPhoto and AcceptMagic both post the image with the photo's id; AcceptMagic then checks the
 * address in the answer, downloads the result and remembers it by effect name. The cache covers
 * one photo at a time and is looked at again after the waits, since another call can change it
 * meanwhile.
 */
#include "editor/magic/MagicEffectsManager.h"

#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/records/magic/MagicData.h"
#include "api/requests/MagicRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/files/IOException.h"
#include "core/net/WebException.h"

#include <QFile>
#include <QFileInfo>

namespace Quorbel::Editor {

namespace {

using C = QuorbelRequestUrlConstructor;

std::unique_ptr<QIODevice> OpenForReading(const IO::WFile& file)
{
    const QString path = file.FileFullPath();
    if (!QFileInfo(path).isFile())
        throw IO::FileNotFoundException(path);
    auto stream = std::make_unique<QFile>(path);
    if (!stream->open(QIODevice::ReadOnly))
        throw IO::IOException(QStringLiteral("Cannot read %1: %2").arg(path, stream->errorString()), path);
    return stream;
}

// The answer read as MagicData; throws for an HTTP error status.
std::shared_ptr<MagicData> Read(const HttpAnswer& answer)
{
    const ResponceHandler<MagicData> handler(answer);
    // An error status throws, while a success status whose body gives the handler an error yields
    // null, which AcceptMagic turns into an empty answer.
    if (!answer.IsSuccessStatusCode())
        std::rethrow_exception(handler.Error());
    return handler.Error() ? nullptr : handler.Result();
}

} // namespace

MagicEffectsManager::MagicEffectsManager(std::shared_ptr<ImageCache::ImageDownloader> images)
    : m_images(std::move(images))
{
}

MagicEffectsManager& MagicEffectsManager::Instance()
{
    static MagicEffectsManager instance;
    return instance;
}

// Key and files are replaced together, so a file made for one photo is not answered for another.
void MagicEffectsManager::Reset(const QString& newKey) { m_magicImageCache = {newKey, {}}; }

bool MagicEffectsManager::IsAcceptableResultAddress(const QString& address)
{
    return Merovant::IsAcceptableBaseAddress(address);
}

QCoro::Task<std::optional<IO::WFile>> MagicEffectsManager::UploadPhoto(QString photoID, IO::WFile imageFile,
                                                                       CancellationToken token)
{
    MagicRequestController upload(&C::GetAIBaseUrl, &C::GetPhotoForMagicUrl);
    upload.SetRequestProparties(RequestParameters{{QStringLiteral("sid"), photoID}});
    // Opening throws for a missing or unreadable file, so no request is sent then.
    upload.PostImage = {QStringLiteral("image"), OpenForReading(imageFile)};
    const HttpAnswer answer = co_await upload.DoRequestAsync(token);
    // Called for its throw on an error status; the task's value is empty even on success.
    Read(answer);
    co_return std::nullopt;
}

QCoro::Task<std::optional<IO::WFile>> MagicEffectsManager::AcceptMagic(QString effectName, QString photoID,
                                                                       IO::WFile imageFile, CancellationToken token)
{
    if (m_magicImageCache.first == photoID) {
        const auto cached = m_magicImageCache.second.constFind(effectName);
        if (cached != m_magicImageCache.second.constEnd())
            co_return *cached;
    } else {
        Reset(photoID);
    }

    MagicRequestController apply(&C::GetAIBaseUrl, &C::GetMagicUrl);
    apply.SetRequestProparties(RequestParameters{{QStringLiteral("name"), effectName}, {QStringLiteral("sid"), photoID}});
    apply.PostImage = {QStringLiteral("image"), OpenForReading(imageFile)};
    const HttpAnswer answer = co_await apply.DoRequestAsync(token);
    const std::shared_ptr<MagicData> data = Read(answer);
    // Nothing is cached on this way out, so picking the effect again sends a new request.
    if (!data || !data->IsSucsses() || !data->data || data->data->url.isEmpty())
        co_return std::nullopt;

    const QString address = data->data->url;
    // The address comes from the service's answer, so it is checked before anything is fetched
    // from it.
    if (!IsAcceptableResultAddress(address))
        throw Net::WebException(Net::WebExceptionStatus::UnknownError,
                                QStringLiteral("The online effects service named a result address that is not https"));
    // The local pointer keeps the downloader alive until the download ends.
    const std::shared_ptr<ImageCache::ImageDownloader> images = m_images;
    std::optional<IO::WFile> file = co_await images->PrefetchObjectAsync(address, token);
    if (!file)
        co_return std::nullopt;
    // A pick for another photo during the waits resets the cache to that photo's id; this result
    // is then returned but not stored among the other photo's files.
    if (m_magicImageCache.first == photoID) {
        // Another pick of the same effect may have finished first: its file stays.
        const auto cached = m_magicImageCache.second.constFind(effectName);
        if (cached != m_magicImageCache.second.constEnd())
            co_return *cached;
        m_magicImageCache.second.insert(effectName, *file);
    }
    co_return file;
}

} // namespace Quorbel::Editor
