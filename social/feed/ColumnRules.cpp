#include "social/feed/ColumnRules.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::ColumnRules {

namespace {

// A finite, non-negative size; anything else is no room at all.
double Room(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

int Columns(double available, double divisor)
{
    if (!(divisor > 0) || !std::isfinite(divisor))
        return 1;
    return std::max(1, static_cast<int>(std::trunc(Room(available) / divisor)));
}

} // namespace

double TileWidth(double available, double divisor, double spacing)
{
    const int n = Columns(available, divisor);
    return Room((Room(available) - spacing * n) / n);
}

QSizeF FeedCard(double listWidth)
{
    constexpr double Divisor = 322;
    const double width = TileWidth(std::max(Room(listWidth) - FeedSpacing, double(FeedSpacing)), Divisor, FeedSpacing);
    return {width, width * 1.45};
}

QSizeF PhotoTile(double gridWidth, double gutter)
{
    const double w = Room(gridWidth);
    const double width = w == 0 ? 280 : w < 640 ? w : (w - gutter) / 2;
    return {width, width * 9 / 16};
}

ExploreSizes ExploreItem(double panelWidth, int target, bool verticalGrid)
{
    const double w = Room(panelWidth);
    const double usable = w - 4;
    int n = static_cast<int>(std::trunc(usable / (target + 4)));
    if (n < 2) {
        if (!verticalGrid)
            return {w, Room(usable - 4)};
        n = 2;
    }
    return {w, Room((usable - 4.0 * n) / n)};
}

} // namespace Quorbel::ColumnRules
