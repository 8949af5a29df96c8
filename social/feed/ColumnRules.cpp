#include "social/feed/ColumnRules.h"

#include "controls/layout/TileColumns.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::ColumnRules {

namespace {

// A finite, non-negative size; anything else is no room at all.
double Room(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

} // namespace

QSizeF FeedCard(double listWidth, double listHeight)
{
    constexpr double Divisor = 322;
    constexpr double Ratio = 1.45;
    const double available = std::max(Room(listWidth) - FeedSpacing, double(FeedSpacing));
    double width = TileColumns::TileWidth(available, Divisor, FeedSpacing);
    const double widest = Room(listHeight) / Ratio;
    if (widest > 0 && width > widest) {
        // The fewest columns whose cards are no wider than the widest that
        // fits, but no more than cards of the minimum width fill.
        const int fitting = static_cast<int>(std::ceil(available / (widest + FeedSpacing)));
        const int columns = std::min(fitting, TileColumns::Count(available, FeedMinimumCard + FeedSpacing));
        width = Room((available - FeedSpacing * columns) / columns);
    }
    return {width, width * Ratio};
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
