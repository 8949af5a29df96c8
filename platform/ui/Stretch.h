#pragma once

#include <QRectF>
#include <QSizeF>

namespace Quorbel::Platform {

// How content of one size fills an area of another.
enum class Stretch {
    None,          // natural size, centred; may overflow (and is clipped)
    Fill,          // the whole area, aspect ratio not kept
    Uniform,       // as large as fits whole, aspect kept, centred
    UniformToFill, // covers the area, aspect kept, centred; the overflow is clipped
};

// Where content of the given size lands inside area under a stretch mode. An
// empty content size lands as an empty rectangle at the area's centre.
QRectF StretchInto(QSizeF content, const QRectF& area, Stretch stretch);

} // namespace Quorbel::Platform
