/*
 * Loads a cover through the picture chain for both FBItem and FBAlbum, and completes with a null
 * picture when there is no address.
 */
#include "api/outside/FBItem.h"

namespace Quorbel {

QCoro::Task<ImageCache::ImageDownloader::Bitmap> LoadCoverPic(std::optional<QUrl> address,
                                                              std::shared_ptr<ImageCache::ImageDownloader> chain)
{
    if (!address)
        co_return ImageCache::ImageDownloader::Bitmap();
    auto loading = chain->GetObjectAsync(address->toString(), {});
    co_return co_await loading;
}

} // namespace Quorbel
