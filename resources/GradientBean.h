#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace Quorbel::Svg {

enum class GradientType { Linear = 1, Radial = 2 };

// A gradient of an SVG document: linear from (x, y) to (x1, y1), or radial
// about (x, y) with radius r. colors holds one 0xAARRGGBB per stop, the alpha
// from the stop's opacity (0 when none is given), positions the offsets.
struct GradientBean {
    float x = 0, y = 0, x1 = 0, y1 = 0, r = 0;
    std::vector<quint32> colors;
    std::vector<float> positions;
    GradientType gradientType = GradientType::Linear;
    std::optional<std::vector<float>> gradientTransformMatrix;  // a, b, c, d, e, f
};

} // namespace Quorbel::Svg
