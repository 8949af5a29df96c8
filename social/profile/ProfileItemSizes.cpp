#include "social/profile/ProfileItemSizes.h"

#include "controls/layout/TileColumns.h"

#include <algorithm>

namespace Quorbel {

ProfileItemSizes ProfileItemSizes::ForWidth(double w) const
{
    if (!(w > 0))
        return ProfileItemSizes{};
    ProfileItemSizes sizes = *this;
    if (w < 500)
        sizes.ItemsWidth = (w - 6) * 0.5;
    else if (w < 840)
        sizes.ItemsWidth = (w - 8) / 3;
    else {
        // Four columns at least, and on a wide list as many of about
        // TargetItemWidth as fit: a screen-wide profile shows more posts,
        // not larger ones. Each column and the edge keep 2 px apart.
        const int n = std::max(4, TileColumns::Count(w, TargetItemWidth));
        sizes.ItemsWidth = (w - 2.0 * (n + 1)) / n;
    }
    // A list narrower than its margins has no room for an item at all.
    sizes.ItemsWidth = std::max(0.0, sizes.ItemsWidth);
    sizes.StasheryItemWidth = std::max(0.0, w - 20);
    return sizes;
}

} // namespace Quorbel
