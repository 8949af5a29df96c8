#pragma once

#include <QSize>

namespace Quorbel::Choosers {

// The tile and panel sizes of the chooser pages.
struct ChooserSizing {
    // The side of one tile for a grid of the given width: as many tiles of
    // about preferred width as fit with 4 between them fill the row; a grid
    // narrower than two tiles shows one, 8 narrower than the grid.
    static double ItemSize(double width, double preferred);
    // The background chooser's panel on a window of that size, off a phone:
    // at most 480 wide and 720 high.
    static QSize BackgroundPanelSize(QSize window);
};

} // namespace Quorbel::Choosers
