#include "api/outside/FBAlbum.h"

#include "api/outside/FBItem.h"

namespace Quorbel {

FBAlbum::FBAlbum(const FBItem& item)
    : Id(item.Id), Name(item.Name), Count(item.Count), CoverPhotoId(item.CoverPhotoId),
      CoverPhotoUri(item.CoverPhotoUri.value_or(EmptyAlbumCover)), m_ownCover(item.CoverPhotoUri)
{
}

QCoro::Task<ImageCache::ImageDownloader::Bitmap> FBAlbum::CoverPic(
    std::shared_ptr<ImageCache::ImageDownloader> chain) const
{
    return LoadCoverPic(m_ownCover, std::move(chain));
}

} // namespace Quorbel
