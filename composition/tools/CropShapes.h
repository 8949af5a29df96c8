#pragma once

#include <QStringList>

namespace Quorbel::Resources::Tools {

// The outlines of the shape crop tool, in the order of its buttons: path data
// in the views' path mini-language, each drawn in a box of about 40 × 40
// (the circle in one of 104 × 104).
QStringList CropShapes();

} // namespace Quorbel::Resources::Tools
