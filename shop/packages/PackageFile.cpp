#include "shop/packages/PackageFile.h"

#include "shop/packages/PackageFileLayer.h"

namespace Quorbel::Shop {

std::unique_ptr<QFile> OpenPackageFile(const IO::WFile& file)
{
    return PackageFileLayer::Current()->OpenForReading(file);
}

} // namespace Quorbel::Shop
