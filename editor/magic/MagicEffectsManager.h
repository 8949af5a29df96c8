#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/net/ImageDownloader.h"

#include <QMap>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace Quorbel::Editor {

// The editor's client of the online effects service: uploads a photo under
// an id the caller chooses, asks for named effects on it, and keeps the result
// file of every effect already applied to the current photo id, so that a
// second pick of an effect costs no request.
//
// Every call builds a request object of its own, so calls that overlap keep
// their own id and photo. A call whose effect was cached by another while it
// ran keeps the cached file; a result that comes after the cache moved to
// another photo id is not cached.
//
// Failures reach the caller as exceptions: a photo file that cannot be read,
// a request that cannot be built or got no answer (network, time-out), an HTTP
// error status, a result address that is neither https nor plain http to this
// machine (nothing is fetched from it), and cancellation. An answer whose
// status is not "success" gives no file and caches nothing. Used on the UI
// thread.
class MagicEffectsManager {
public:
    using CacheMap = QMap<QString, IO::WFile>;

    explicit MagicEffectsManager(std::shared_ptr<ImageCache::ImageDownloader> images = ImageCache::ImageDownloader::Instance());

    static MagicEffectsManager& Instance();

    // Drops every cached result and makes newKey the cache's photo id.
    void Reset(const QString& newKey);
    const std::pair<QString, CacheMap>& MagicImageCache() const { return m_magicImageCache; }

    // Completes with nothing once the service took the photo.
    QCoro::Task<std::optional<IO::WFile>> UploadPhoto(QString photoID, IO::WFile imageFile, CancellationToken token);
    // The local file of effectName applied to the photo; nothing when the
    // service answered without a result.
    QCoro::Task<std::optional<IO::WFile>> AcceptMagic(QString effectName, QString photoID, IO::WFile imageFile,
                                                      CancellationToken token);

    // Where result images are fetched and cached.
    void SetImageDownloader(std::shared_ptr<ImageCache::ImageDownloader> images) { m_images = std::move(images); }

    // Result images are fetched over https, or over plain http from this
    // machine only; the host itself is free (results may live on a CDN).
    static bool IsAcceptableResultAddress(const QString& address);

private:
    std::shared_ptr<ImageCache::ImageDownloader> m_images;
    std::pair<QString, CacheMap> m_magicImageCache;
};

} // namespace Quorbel::Editor
