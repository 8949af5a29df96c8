#pragma once

#include <QChar>

namespace Quorbel::Resources {

// One edge a collage handle moves: cell X (a row of the cell outlines) and
// its edge from vertex Y to vertex Y + 1 (the last vertex's edge runs to
// vertex 0), both used truncated toward zero. C is the entry's tag, kept as
// written; no collage logic reads it.
struct CollageControls {
    double X = 0;
    double Y = 0;
    QChar C;
};

} // namespace Quorbel::Resources
