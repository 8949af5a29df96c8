#include "social/people/ArtistPageSizes.h"

#include <algorithm>
#include <cmath>

namespace Quorbel {

ArtistPageSizes ArtistPageSizes::ForWidth(double w, double wideAbove)
{
    ArtistPageSizes sizes;
    if (!std::isfinite(w))
        w = 0;
    sizes.PageWidth = w - 2;
    sizes.ItemWidth = w <= 893 ? w - 4 : 881;
    sizes.minPhotoSize = sizes.ItemWidth <= wideAbove ? 100 : 150;
    // Below one cell's width the row still shows one photo, not a division
    // by no columns.
    sizes.Columns = std::max(1, static_cast<int>(sizes.ItemWidth / (sizes.minPhotoSize + 3)));
    sizes.PhotoItemSize = std::max(0.0, (sizes.ItemWidth - 3.0 * sizes.Columns) / sizes.Columns);
    sizes.ItemHeight = sizes.PhotoItemSize + 60;
    sizes.PhotoGridViewHeight = sizes.PhotoItemSize;
    return sizes;
}

} // namespace Quorbel
