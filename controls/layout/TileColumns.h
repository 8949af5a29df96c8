#pragma once

namespace Quorbel::TileColumns {

// How many columns of at least `divisor` (a tile's target width plus the
// spacing that goes with it) the available width holds: always at least one,
// so that a width narrower than one tile, no width at all (zero, negative,
// not a number) or a divisor that is no width still gives one column.
int Count(double available, double divisor);

// The width of each tile when the available width is shared by Count
// columns, `spacing` taken off each. A width that leaves no room gives tiles
// of width 0 rather than a negative or undefined size.
double TileWidth(double available, double divisor, double spacing);

} // namespace Quorbel::TileColumns
