#pragma once

#include "core/net/ImageDownloader.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

struct FBItem;

// An album as the album chooser shows it.
struct FBAlbum {
    // Stands for the cover of an album that has none.
    static inline const QUrl EmptyAlbumCover{QStringLiteral("/Assets/empty-album.png")};

    QString Id;
    QString Name;
    qint32 Count = 0;
    QString CoverPhotoId;
    QUrl CoverPhotoUri;

    explicit FBAlbum(const FBItem& item);
    bool operator==(const FBAlbum& other) const { return Id == other.Id; }

    // A new load of the item's own cover at each call: an album without a
    // cover gives a null picture, never the empty-album stand-in, which the
    // view shows from CoverPhotoUri.
    QCoro::Task<ImageCache::ImageDownloader::Bitmap>
    CoverPic(std::shared_ptr<ImageCache::ImageDownloader> chain = ImageCache::ImageDownloader::Instance()) const;

private:
    std::optional<QUrl> m_ownCover;
};

} // namespace Quorbel
