#pragma once

#include <QSizeF>

namespace Quorbel::ColumnRules {

// The tile width of a list page that lays its items out in columns: as many
// columns of at least `divisor` (the tile's minimum width plus the spacing)
// as the available width holds, the spacing taken off each. There is always
// at least one column (a width narrower than one tile would otherwise divide
// by zero), and a width that leaves no room (zero, negative, not a number)
// gives tiles of width 0 rather than a negative or undefined size.
double TileWidth(double available, double divisor, double spacing);

// The feed's card for a list width: two cards from 651 px on, the height
// 1.45 times the width; FeedSpacing between them.
constexpr int FeedSpacing = 7;
QSizeF FeedCard(double listWidth);

// The tile of the photo grid pages for their grid's width: 280 wide while
// the grid has no width yet, the whole width below 640, else two columns
// with `gutter` between (half of it after each tile); 16:9.
QSizeF PhotoTile(double gridWidth, double gutter);

// The explore page's photo section for its panel's width: as many items of
// about `target` (plus 4 px of gap each) as the width less 4 px holds, all
// square; fewer than two fill the whole row, unless the section renders as a
// vertical grid, which always keeps two. Single is the full-width item.
struct ExploreSizes {
    double Single;
    double Item;
};
ExploreSizes ExploreItem(double panelWidth, int target, bool verticalGrid);

} // namespace Quorbel::ColumnRules
