#pragma once

#include <QPointF>

namespace LumetraC {

// One sample of a stroke, in the pixels of the texture the brush paints into.
// A pressure of -1 (or 0) means "no pressure"; values in (0, 1] narrow the dab.
struct Touch {
    QPointF Point;
    float Pressure = 0;
};

} // namespace LumetraC
