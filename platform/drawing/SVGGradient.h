#pragma once

#include <utility>
#include <vector>

namespace LumetraC {

// A gradient of a parsed SVG picture: linear (GradientType 1) from (StartX,
// StartY) to (EndX, EndY), or radial (2) about (StartX, StartY) with Radius,
// in the picture's own units. Stop colours are 0xAARRGGBB, where an alpha
// byte of 0 means "no opacity given" and draws opaque. The optional
// transform holds the six values a, b, c, d, e, f of an SVG matrix().
class SVGGradient {
public:
    static constexpr int Linear = 1;
    static constexpr int Radial = 2;

    int GradientType = Linear;
    float StartX = 0, StartY = 0, EndX = 0, EndY = 0, Radius = 0;

    void SetAt(float position, int color) { m_stops.emplace_back(position, color); }
    void AddTransfMatrixElement(float value) { m_matrix.push_back(value); }

    const std::vector<std::pair<float, int>>& Stops() const { return m_stops; }
    const std::vector<float>& TransformMatrix() const { return m_matrix; }

private:
    std::vector<std::pair<float, int>> m_stops;
    std::vector<float> m_matrix;
};

} // namespace LumetraC
