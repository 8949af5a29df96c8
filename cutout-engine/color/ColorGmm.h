#pragma once

#include <array>
#include <cstdint>

namespace Maskwright {

// A colour sample: the three Lab bytes of a pixel as floats.
using ColorSample = std::array<float, 3>;

// A Gaussian mixture of five components over Lab colour samples, with the
// statistics it is learnt from.
struct ColorGmm {
  static constexpr int kComponents = 5;

  std::array<float, kComponents> weight{};  // 0 marks an empty component
  std::array<std::array<float, 3>, kComponents> mean{};
  std::array<std::array<float, 9>, kComponents> covariance{};  // row-major
  std::array<std::array<double, 9>, kComponents> inverse{};
  std::array<double, kComponents> determinant{};

  std::array<std::array<double, 3>, kComponents> sums{};
  std::array<std::array<double, 9>, kComponents> products{};
  std::array<int32_t, kComponents> counts{};
  int32_t total = 0;

  void clear_stats();
  void accumulate(int component, const ColorSample& c);
  // Relearns every component from the statistics.
  void estimate();
  void invert_covariance(int component);

  double component_density(int component, const ColorSample& c) const;
  // The mixture likelihood. It carries no normalising factor, so it may
  // exceed 1, and it underflows to 0 far from every component.
  double density(const ColorSample& c) const;
  // The component of highest density; ties keep the lower index.
  int best_component(const ColorSample& c) const;
};

// The determinant of a row-major 3 × 3 matrix in single precision.
float determinant3(const std::array<float, 9>& c);

}  // namespace Maskwright
