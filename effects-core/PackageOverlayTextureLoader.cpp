/*
 * Bridges the overlay interface to the package loader, converting the path list and handing back
 * only the overlay arrays.
 */
#include "effects-core/PackageOverlayTextureLoader.h"

#include "effects-core/PackageImageLoader.h"

#include <vector>

namespace Quorbel {

void PackageOverlayTextureLoader::LoadeImageSetToMasivs(const QStringList& paths, Parametrs& param)
{
    const std::vector<QString> list(paths.begin(), paths.end());
    // Works on a copy of param, so a path that throws leaves the caller's set unchanged.
    Parametrs loaded = Editor::Effects::PackageImageLoader::ReadImageSet(list, param);
    param.picselsWB = std::move(loaded.picselsWB);
    param.picselsWBWidth = std::move(loaded.picselsWBWidth);
    param.picselsWBHight = std::move(loaded.picselsWBHight);
}

}  // namespace Quorbel
