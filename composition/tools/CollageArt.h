#pragma once

#include "resources/CollageFrame.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace Quorbel::Resources::Tools {

// A frame picture that shows behind the photos, and its photo boxes in the
// picture's pixels, each turned by its angle in degrees about its centre.
struct CollageFrameItem {
    QString key;
    QString title;
    QImage picture;
    QList<ImageInfo> boxes;
};

QList<CollageFrameItem> CollageFrames();

// A grid template: its cells as rectangles in fractions of the collage.
struct GridTemplate {
    QString key;
    QList<QRectF> cells;
};

// The layouts of one aspect of collage: its key and title, its width and
// height (as the layout lists store them: a width of 1 and the height as a
// share of it), and its templates of 2 to 9 cells, fewest cells first.
struct GridCategory {
    QString key;
    QString title;
    double width;
    double height;
    QList<GridTemplate> grids;
};

// The five aspects in the order the collage pages index them by: square,
// landscape 4:3, portrait 3:4, cover (about 2.7 : 1) and strips.
QList<GridCategory> GridCategories();

// The layout text of a template: one outline per cell, its vertices running
// top-left, bottom-left, bottom-right, top-right (the inside on the left when
// walked on screen), so edge 0 is the left side, 1 the bottom, 2 the right
// and 3 the top.
QStringList GridPaths(const QList<QRectF>& cells);
// One handle per inner line piece: every cell edge that lies on the same line
// and overlaps its neighbours moves with the handle ("v" vertical, "h"
// horizontal edges).
QStringList GridControls(const QList<QRectF>& cells);
// The cells drawn into a square icon, in a box of the collage's aspect
// (width over height) centred in it.
QImage GridIcon(const QList<QRectF>& cells, double aspect, int pixels);

} // namespace Quorbel::Resources::Tools
