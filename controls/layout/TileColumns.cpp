#include "controls/layout/TileColumns.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::TileColumns {

namespace {

// A finite, non-negative size; anything else is no room at all.
double Room(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

} // namespace

int Count(double available, double divisor)
{
    if (!(divisor > 0) || !std::isfinite(divisor))
        return 1;
    return std::max(1, static_cast<int>(std::trunc(Room(available) / divisor)));
}

double TileWidth(double available, double divisor, double spacing)
{
    const int n = Count(available, divisor);
    return Room((Room(available) - spacing * n) / n);
}

} // namespace Quorbel::TileColumns
