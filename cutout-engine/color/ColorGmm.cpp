/*
 * Learns a colour mixture from samples and evaluates colours against it. The order is to clear the
 * statistics, accumulate each sample under its component, then estimate, which also refreshes the
 * inverses and determinants that the density functions read. Samples accumulated later have no
 * effect on densities until the next estimate.
 */
#include "cutout-engine/color/ColorGmm.h"

#include <cmath>
#include <limits>

namespace Maskwright {

float determinant3(const std::array<float, 9>& c) {
  return c[0] * (c[4] * c[8] - c[5] * c[7]) - c[1] * (c[3] * c[8] - c[5] * c[6]) +
         c[2] * (c[3] * c[7] - c[4] * c[6]);
}

void ColorGmm::clear_stats() {
  sums = {};
  products = {};
  counts = {};
  total = 0;
}

void ColorGmm::accumulate(int component, const ColorSample& c) {
  auto& s = sums[component];
  auto& p = products[component];
  for (int j = 0; j < 3; ++j) {
    s[j] += c[j];
    for (int k = 0; k < 3; ++k) p[j * 3 + k] += c[j] * c[k];
  }
  ++counts[component];
  ++total;
}

void ColorGmm::estimate() {
  for (int i = 0; i < kComponents; ++i) {
    const int32_t n = counts[i];
    // Avoids dividing by zero. The old mean and covariance stay behind, but weight 0 makes
    // component_density() return 0 before reading them.
    if (n == 0) {
      weight[i] = 0;
      continue;
    }
    weight[i] = static_cast<float>(static_cast<double>(n) / total);
    for (int j = 0; j < 3; ++j) mean[i][j] = static_cast<float>(sums[i][j] / n);
    auto& c = covariance[i];
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) {
        const float mean_product = mean[i][j] * mean[i][k];
        // The mean of the products minus the product of the means: values 2 and 4 in one channel
        // give 20 / 2 - 3 * 3 = 1.
        c[j * 3 + k] = static_cast<float>(products[i][j * 3 + k] / n - mean_product);
      }
    }
    const float d = determinant3(c);
    // Samples of a single colour have no spread and a determinant of about 0, which cannot be
    // inverted. Adding 0.01 to the diagonal of a zero matrix raises it to about 0.000001. The
    // negated test also catches NaN.
    if (!(d > std::numeric_limits<float>::epsilon())) {
      for (int j : {0, 4, 8}) c[j] = static_cast<float>(static_cast<double>(c[j]) + 0.01);
    }
    invert_covariance(i);
  }
}

void ColorGmm::invert_covariance(int component) {
  if (!(weight[component] > 0)) return;
  const auto& c = covariance[component];
  // Computed afresh, because estimate() may have just changed the diagonal.
  const double d = determinant3(c);
  determinant[component] = d;
  auto& inv = inverse[component];
  inv[0] = static_cast<double>(c[4] * c[8] - c[5] * c[7]) / d;
  inv[1] = -static_cast<double>(c[1] * c[8] - c[2] * c[7]) / d;
  inv[2] = static_cast<double>(c[1] * c[5] - c[2] * c[4]) / d;
  inv[3] = -static_cast<double>(c[3] * c[8] - c[5] * c[6]) / d;
  inv[4] = static_cast<double>(c[0] * c[8] - c[2] * c[6]) / d;
  inv[5] = -static_cast<double>(c[0] * c[5] - c[2] * c[3]) / d;
  inv[6] = static_cast<double>(c[3] * c[7] - c[4] * c[6]) / d;
  inv[7] = -static_cast<double>(c[0] * c[7] - c[1] * c[6]) / d;
  inv[8] = static_cast<double>(c[0] * c[4] - c[1] * c[3]) / d;
}

double ColorGmm::component_density(int component, const ColorSample& c) const {
  if (!(weight[component] > 0)) return 0;
  const auto& m = mean[component];
  const double d0 = c[0] - m[0];
  const double d1 = c[1] - m[1];
  const double d2 = c[2] - m[2];
  const auto& inv = inverse[component];
  // The squared distance from the mean, measured in the component's own spread: with an identity
  // covariance, a sample 2 away on one axis gives 4, hence exp(-2).
  const double q = d0 * (d0 * inv[0] + d1 * inv[3] + d2 * inv[6]) +
                   d1 * (d0 * inv[1] + d1 * inv[4] + d2 * inv[7]) +
                   d2 * (d0 * inv[2] + d1 * inv[5] + d2 * inv[8]);
  const double exponent = -0.5 * q;
  const double scale = 1.0 / std::sqrt(determinant[component]);
  // Below this exp() is exactly 0; its slow underflow path is spared.
  return scale * (exponent < -745.2 ? 0.0 : std::exp(exponent));
}

double ColorGmm::density(const ColorSample& c) const {
  double sum = 0;
  for (int i = 0; i < kComponents; ++i) sum += weight[i] * component_density(i, c);
  return sum;
}

// Compares densities without their weights, unlike density(), so a component with few samples can
// win. When every density is 0 the answer is 0, even if that component is empty.
int ColorGmm::best_component(const ColorSample& c) const {
  int best = 0;
  double best_density = 0;
  for (int i = 0; i < kComponents; ++i) {
    const double d = component_density(i, c);
    if (d > best_density) {
      best = i;
      best_density = d;
    }
  }
  return best;
}

}  // namespace Maskwright
