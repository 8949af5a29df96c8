#include "import/network/CommunityPhotoTiles.h"

#include "api/records/community/Photo.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/NetworkPick.h"

#include <QKeyEvent>
#include <QPointer>

namespace Quorbel::Import {

namespace {

QCoro::Task<void> ShowThumb(QPointer<CloudFolderGrid> grid, int row)
{
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> shown = grid->Shown();
    const std::shared_ptr<Photo> photo = PhotoAt(*grid, row);
    if (!photo)
        co_return;
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await ImageCache::ImageDownloader::GetImageAsync(photo->urlR250x250());
    } catch (...) {
        // A tile without its picture can still be picked.
    }
    // The list may have moved on (another tab, a new search) meanwhile.
    if (!grid || !thumb || grid->Shown() != shown)
        co_return;
    const auto* list = static_cast<const CommunityPhotoList*>(shown.get());
    const qsizetype now = list->Items().indexOf(photo);
    if (now < 0)
        co_return;
    // The picture fills its square tile, cut to the middle, whatever size
    // the service sent.
    const QSize side = grid->iconSize();
    const QImage filled = thumb->Picture().scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    grid->SetThumb(static_cast<int>(now), filled.copy(QRect(QPoint((filled.width() - side.width()) / 2,
                                                                    (filled.height() - side.height()) / 2),
                                                             side)));
}

} // namespace

void ShowPhotos(CloudFolderGrid& grid, const std::shared_ptr<CommunityPhotoList>& photos)
{
    // Photos carry no names: the tiles are their pictures, with no line kept
    // under them.
    grid.ShowNames(false);
    grid.Show(photos, [](int) { return CloudFolderGrid::Tile{}; });
}

void FetchPhotoThumbs(CloudFolderGrid& grid)
{
    QObject::connect(&grid, &CloudFolderGrid::TileAdded, &grid,
                     [grid = QPointer<CloudFolderGrid>(&grid)](int row) { FireAndForget(ShowThumb(grid, row)); });
}

std::shared_ptr<Photo> PhotoAt(const CloudFolderGrid& grid, int row)
{
    const auto* list = dynamic_cast<const CommunityPhotoList*>(grid.Shown().get());
    if (!list || row < 0 || row >= list->rowCount())
        return {};
    return list->At(row);
}

QCoro::Task<PickedPhotoDownload> DownloadPickedPhoto(std::shared_ptr<const Photo> photo,
                                                     std::optional<CancellationToken> token)
{
    using ImageCache::ImageDownloader;
    // Two awaits, not one conditional expression over both: the compiler
    // mishandles the temporaries of an await inside ?:.
    std::optional<IO::WFile> download;
    std::exception_ptr failure;
    try {
        if (token)
            download = co_await ImageDownloader::PrefetchImageAsync(photo->url(), *token);
        else
            download = co_await ImageDownloader::PrefetchImageAsync(photo->url());
    } catch (...) {
        // A refused or broken download is no picture, as the user sees it;
        // only a cancelled one ends quietly.
        download.reset();
        failure = std::current_exception();
    }
    if (token && token->IsCancellationRequested())
        throw std::runtime_error("the pick was cancelled");
    if (!download)
        co_return PickedPhotoDownload{std::nullopt, failure};
    auto copying = NetworkPick::PrivateCopyAsync(*download, *photo);
    IO::WFile copied = co_await copying;
    co_return PickedPhotoDownload{std::move(copied), {}};
}

bool IsEnterReleased(const QEvent& event)
{
    if (event.type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace Quorbel::Import
