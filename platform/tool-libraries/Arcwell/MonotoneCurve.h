#pragma once

#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

namespace Arcwell {

// A tone curve through control points (x, y in 0..1, x strictly rising),
// interpolated by a monotone cubic (Fritsch–Carlson), so that the curve never
// overshoots between its points and rising points give a rising curve.
class MonotoneCurve {
public:
    explicit MonotoneCurve(std::vector<QPointF> points);

    double ValueAt(double x) const;
    // The curve sampled at 256 inputs, as 8-bit outputs.
    std::array<std::uint8_t, 256> Lookup() const;

private:
    std::vector<QPointF> m_points;
    std::vector<double> m_tangents;
};

} // namespace Arcwell
