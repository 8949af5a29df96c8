#include "api/outside/FBAlbum.h"

#include "api/outside/FBItem.h"

namespace Quorbel {

FBAlbum::FBAlbum(const FBItem& item)
    : Id(item.Id), Name(item.Name), Count(item.Count), CoverPhotoId(item.CoverPhotoId),
      CoverPhotoUri(item.CoverPhotoUri.value_or(EmptyAlbumCover)), CoverPic(item.CoverPhotoUri)
{
}

} // namespace Quorbel
