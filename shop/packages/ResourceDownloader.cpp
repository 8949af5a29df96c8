#include "shop/packages/ResourceDownloader.h"

namespace Quorbel::Shop {

ResourceDownloader& ResourceDownloader::Instance()
{
    static ResourceDownloader instance;
    return instance;
}

} // namespace Quorbel::Shop
