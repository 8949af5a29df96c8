#pragma once

#include <QString>

namespace Quorbel {

// What a screen reader says of a control that shows a picture alone: its
// kind and its number among its kind ("Brush 3", "Photo 12"), numbered from 1.
QString NumberedName(const QString& kind, int number);

} // namespace Quorbel
