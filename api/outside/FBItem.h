#pragma once

#include "platform/ui/Visibility.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

namespace Quorbel {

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
    std::optional<QString> CoverPhotoUriString() const
    {
        return CoverPhotoUri ? std::optional<QString>(CoverPhotoUri->toString()) : std::nullopt;
    }
};

} // namespace Quorbel
