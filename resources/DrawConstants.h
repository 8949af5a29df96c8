#pragma once

#include <QColor>
#include <QSizeF>

namespace Quorbel::Resources {

// The values the drawing page's layers and brushes share. The blank-canvas
// page sets the canvas size before it opens the drawing page; the drawing
// page sets the rest.
struct DrawConstants {
    static inline int BrushId = 0;
    // The size of every blank layer, in pixels (whole-number parts are used).
    static inline QSizeF CanvasSize = QSizeF(0, 0);
    static inline float ScaleCoefficient = 0;
    static inline QColor BrushColor = QColor(0, 0, 0, 0);
};

} // namespace Quorbel::Resources
