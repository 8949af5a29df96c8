#pragma once

#include <QString>

#include <optional>

namespace Quorbel::Svg {

struct SvgElement;

// The basic shapes of SVG as the path data SVG defines them by: rect (with
// its rounded corners), circle, ellipse, line, polyline and polygon. A shape
// that draws nothing (a rectangle without width, a circle without radius)
// gives none. Lengths are numbers or pixels; any other unit, or a number that
// does not read, throws SvgFormatError.
class SvgShapeGeometry {
public:
    static bool IsShape(const QString& localName);
    static std::optional<QString> PathData(const SvgElement& shape);
};

} // namespace Quorbel::Svg
