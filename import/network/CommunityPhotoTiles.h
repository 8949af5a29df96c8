#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "import/network/CommunityPhotoLists.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

class QEvent;

namespace Quorbel {
class Photo;
}

namespace Quorbel::Import {

class CloudFolderGrid;

// One tile per photo of the list, the grid asking for further pages as it
// is scrolled; none empties the grid.
void ShowPhotos(CloudFolderGrid& grid, const std::shared_ptr<CommunityPhotoList>& photos);
// Makes each tile the grid adds for a shown photo list fetch the photo's
// small picture; called once per grid.
void FetchPhotoThumbs(CloudFolderGrid& grid);
// The photo behind a tile of the shown list; none for a row it does not hold.
std::shared_ptr<Photo> PhotoAt(const CloudFolderGrid& grid, int row);

// The photo's full picture through the image cache, handed over as a private
// copy that credits the photo when it is Reworkable: the cache may evict its
// own file while the editor still reads it. No file when the picture cannot
// be had (refused, broken, not a file), with what the download raised; a
// cancelled token ends it with an exception.
struct PickedPhotoDownload {
    std::optional<IO::WFile> File;
    std::exception_ptr Failure;
};
QCoro::Task<PickedPhotoDownload> DownloadPickedPhoto(std::shared_ptr<const Photo> photo,
                                                     std::optional<CancellationToken> token);

// Whether the event is the release of Enter, which runs a search box's
// search.
bool IsEnterReleased(const QEvent& event);

} // namespace Quorbel::Import
