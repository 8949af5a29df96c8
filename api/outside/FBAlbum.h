#pragma once

#include <QString>
#include <QUrl>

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
    // The item's own cover address, loaded by the view; none without one.
    std::optional<QUrl> CoverPic;

    explicit FBAlbum(const FBItem& item);
    bool operator==(const FBAlbum& other) const { return Id == other.Id; }
};

} // namespace Quorbel
