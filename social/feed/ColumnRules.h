#pragma once

#include <QSizeF>

namespace Quorbel::ColumnRules {

// The feed's card for a list width: as many columns of about 322 px as fit
// (two from 651 px on), the height 1.45 times the width; FeedSpacing between
// them. Given the list's height, a card that would be taller than the list
// takes more, narrower columns so that one card shows whole, though no more
// columns than cards of FeedMinimumCard fill (a list of no height sets no
// limit).
constexpr int FeedSpacing = 7;
constexpr double FeedMinimumCard = 200;
QSizeF FeedCard(double listWidth, double listHeight = 0);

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
