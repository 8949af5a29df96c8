#include "social/profile/ProfileItemSizes.h"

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
    else
        sizes.ItemsWidth = (w - 10) * 0.25;
    // A list narrower than its margins has no room for an item at all.
    sizes.ItemsWidth = std::max(0.0, sizes.ItemsWidth);
    sizes.StasheryItemWidth = std::max(0.0, w - 20);
    return sizes;
}

} // namespace Quorbel
