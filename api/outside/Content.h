#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/net/ImageDownloader.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace Quorbel {

// One entry of a Dropbox folder listing: a folder or a file.
struct Content {
    bool thumb_exists = false;
    QString path;
    // Empty for a folder.
    QString mime_type;
    bool is_dir = false;
    QString root;

    // The file and its large thumbnail on the content endpoint. Neither
    // carries the token: addresses end up in caches and logs, so the picture
    // is fetched with the token as a bearer header instead.
    QUrl FileUrl() const;
    QUrl ThumbUrl() const;
    // The large thumbnail as a picture, and the file itself, fetched with
    // token as the bearer header and kept in the picture chain's disk cache
    // under the entry's path (never under an address), so a second look
    // costs no request and no cache entry or meta file holds the token.
    // Only pictures are kept: another answer fails with ImageDecodeException,
    // a refused request with WebException (ProtocolError). Without a token
    // nothing is sent: a cached copy or nothing.
    QCoro::Task<ImageCache::ImageDownloader::Bitmap>
    GetThumbAsync(QString token, CancellationToken cancel = {},
                  std::shared_ptr<ImageCache::ImageDownloader> chain = ImageCache::ImageDownloader::Instance()) const;
    QCoro::Task<std::optional<IO::WFile>>
    GetFileAsync(QString token, CancellationToken cancel = {},
                 std::shared_ptr<ImageCache::ImageDownloader> chain = ImageCache::ImageDownloader::Instance()) const;
    // The cache keys of the two.
    QString ThumbCacheKey() const;
    QString FileCacheKey() const;

    // The last part of the path; the whole path when it has no "/".
    QString FolderName() const;
    // Folders, and files whose type is an image ("image" or "image/…").
    bool IsListed() const;

    // The same entry: paths are unique in a listing.
    bool operator==(const Content& other) const { return path == other.path; }
};

void from_json(const nlohmann::json& json, Content& value);

} // namespace Quorbel
