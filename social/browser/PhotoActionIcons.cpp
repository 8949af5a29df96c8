/*
 * Asks the network functions for the address of the picture that fits the state and loads it from
 * the packaged file that the address resolves to.
 */
#include "social/browser/PhotoActionIcons.h"

#include "api/functions/NetworkFunctions.h"
#include "core/files/WFile.h"

namespace Quorbel {

namespace {

QIcon PackageIcon(const QVariant& address)
{
    return QIcon(IO::WFile(address.toString()).FileFullPath());
}

} // namespace

QIcon PhotoActionIcons::Like(bool liked)
{
    return PackageIcon(NetworkFunctions::IsPhotoLikedImgUriFunc()(liked));
}

QIcon PhotoActionIcons::Repost(bool reposted)
{
    return PackageIcon(NetworkFunctions::IsPhotoRepostImgUriFunc()(reposted));
}

} // namespace Quorbel
