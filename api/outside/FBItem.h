#pragma once

#include "core/net/ImageDownloader.h"
#include "platform/ui/Visibility.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

// A new load of the cover picture at address through the picture chain; a
// null picture, with nothing requested, without an address.
QCoro::Task<ImageCache::ImageDownloader::Bitmap>
LoadCoverPic(std::optional<QUrl> address,
             std::shared_ptr<ImageCache::ImageDownloader> chain = ImageCache::ImageDownloader::Instance());

// One album or photo of the user's Facebook account, as the album and photo
// listings make it.
struct FBItem {
    QString Id;
    QString Name;
    qint32 Count = 0;
    QString CoverPhotoId;
    std::optional<QUrl> CoverPhotoUri;
    QString Description;
    std::optional<QUrl> ImageUri;
    QImage Image;
    QString Previous;
    QString NextUri;
    bool HasNext = false;
    bool HasPrevious = false;

    // The same album or photo: Graph ids are unique.
    bool operator==(const FBItem& other) const { return Id == other.Id; }

    Platform::Visibility NameVisibility() const { return Platform::ToVisibility(!Name.isEmpty()); }
    // Each call loads anew; nothing holds the picture for the item.
    QCoro::Task<ImageCache::ImageDownloader::Bitmap>
    CoverPic(std::shared_ptr<ImageCache::ImageDownloader> chain = ImageCache::ImageDownloader::Instance()) const
    {
        return LoadCoverPic(CoverPhotoUri, std::move(chain));
    }
    std::optional<QString> CoverPhotoUriString() const
    {
        return CoverPhotoUri ? std::optional<QString>(CoverPhotoUri->toString()) : std::nullopt;
    }
};

} // namespace Quorbel
