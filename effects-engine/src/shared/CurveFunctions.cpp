// Level tables, per-channel curves, Gaussian kernels and numeric helpers.
#include <algorithm>
#include <cmath>
#include <limits>

#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// Turns float arithmetic into level tables, curve bytes and filter weights. The level and curve
// functions compute in float and pass the result through the saturating conversion to int32_t
// before narrowing it to 0..255, so extreme parameters still give a defined value. A Curve only
// records a kind and a parameter, chosen from a mode and an amount, and does its arithmetic when
// called with a level. The two-dimensional Gaussian kernel is the product of two one-dimensional
// ones.
int32_t clamp_to_int32(double v)
{
    // NaN fails both range tests below, and casting it to int32_t would be undefined.
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
}

void film_levels_table(int32_t* out, float low, float high, float low_output, float high_output, float gamma)
{
    const float a = low * 255.0f;
    const float b = high * 255.0f;
    // Equal ends would divide by zero, so the range becomes 1 there.
    const float range = (a != b ? b : b + 1.0f) - a;
    const float exponent = 1.0f / gamma;
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        float power = std::pow((static_cast<float>(i) - a) / range, exponent);
        // A level below a has a negative base, and a fractional exponent makes its power NaN; 0
        // puts such levels at low_output.
        if (std::isnan(power)) {
            power = 0.0f;
        }
        const float v = (power * (high_output - low_output) + low_output) * 255.0f;
        out[i] = std::clamp(clamp_to_int32(v), 0, 255);
    }
}

uint8_t contrast_curve(int32_t v, float power)
{
    const float base = static_cast<float>(v) / 128.0f;
    // The upper half mirrors the lower around 128: with power 2, 64 gives 0.25 x 128 = 32 and 192
    // gives 256 - 32 = 224.
    const float value = v >= 128 ? 256.0f - std::pow(2.0f - base, power) * 128.0f : std::pow(base, power) * 128.0f;
    return clamp_byte(clamp_to_int32(value));
}

uint8_t linear_fade_curve(int32_t v, float x)
{
    // Blends the level with 32: for x = 0.5, 200 becomes 100 + 16 = 116.
    return clamp_byte(clamp_to_int32(static_cast<float>(v) * x + (1.0f - x) * 32.0f));
}

uint8_t Curve::operator()(int32_t v) const
{
    switch (kind) {
    case Kind::Contrast: return contrast_curve(v, parameter);
    case Kind::LinearFade: return linear_fade_curve(v, parameter);
    case Kind::Identity: break;
    }
    return clamp_byte(v);
}

Curve curve_for_mode(int32_t mode, float amount)
{
    switch (mode) {
    // Amount 0 leaves levels unchanged; amount 1 makes them all 32.
    case 0: return {Curve::Kind::LinearFade, 1.0f - amount};
    case 2: return soft_contrast_curve(amount);
    case 5: return hard_contrast_curve(amount);
    default: return {};
    }
}

Curve soft_contrast_curve(float amount) { return {Curve::Kind::Contrast, 1.0f / (2.0f * amount + 1.0f)}; }
Curve hard_contrast_curve(float amount) { return {Curve::Kind::Contrast, 2.0f * amount + 1.0f}; }

std::vector<float> gaussian_kernel(int32_t n)
{
    static const float fixed[4][7] = {
        {1.0f},
        {0.25f, 0.5f, 0.25f},
        {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f},
        {0.03125f, 0.109375f, 0.21875f, 0.28125f, 0.21875f, 0.109375f, 0.03125f},
    };
    if (n <= 0) {
        n = 1;
    }
    std::vector<double> weights(n);
    if (n % 2 == 1 && n <= 7) {
        std::copy(fixed[n / 2], fixed[n / 2] + n, weights.begin());
    } else {
        // Sigma grows with the size: n = 9 gives (4 - 1) x 0.3 + 0.8 = 1.7.
        const double sigma = ((n - 1) * 0.5 - 1) * 0.3 + 0.8;
        for (int32_t i = 0, i_end = n; i < i_end; ++i) {
            const double x = i - (n - 1) * 0.5;
            weights[i] = std::exp(-(x * x) / (2 * sigma * sigma));
        }
    }
    double sum = 0;
    for (const double w : weights) {
        sum += w;
    }
    std::vector<float> kernel(n);
    for (int32_t i = 0, i_end = n; i < i_end; ++i) {
        // The sum is taken and divided out in double; only the finished weight is rounded to
        // float.
        kernel[i] = static_cast<float>(weights[i] * (1.0 / sum));
    }
    return kernel;
}

std::vector<float> gaussian_kernel_2d(int32_t width, int32_t height)
{
    const std::vector<float> kw = gaussian_kernel(width);
    const std::vector<float> kh = gaussian_kernel(height);
    std::vector<float> kernel(kw.size() * kh.size());
    for (size_t i = 0; i < kh.size(); ++i) {
        for (size_t j = 0; j < kw.size(); ++j) {
            kernel[i * kw.size() + j] = kh[i] * kw[j];
        }
    }
    return kernel;
}

}  // namespace Filterwerk
