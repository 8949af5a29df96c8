// Saturation and hue matrices, HSL and HSV conversions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/colour/LightnessGreyRow.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/TruncatedInt.h"

namespace Filterwerk {

namespace {

// Row j (input byte) and column k (output byte) of a 4x4 matrix.
constexpr int entry(int j, int k) { return 4 * j + k; }

}  // namespace

// Blends the identity with a grey projection: s keeps a channel and 1 - s spreads the weighted
// grey over all three outputs. The three weights sum to 1, so before truncation each output column
// sums to 255 and greys stay grey. A factor of 0.5 gives the red output 166 from red, 77 from
// green and 10 from blue.
std::array<std::array<int16_t, 3>, 3> saturation_weights(float factor)
{
    // Negative factors count as 0, full grey; with 0.0f as the first argument a NaN also ends up
    // as 0.
    const float s = std::max(0.0f, factor);
    const float c = 1.0f - s;
    const float weights[3] = {0.3086f, 0.6094f, 0.082f};
    std::array<std::array<int16_t, 3>, 3> m{};
    for (int j = 0; j < 3; ++j) {
        const float w = weights[j];
        for (int k = 0; k < 3; ++k) {
            const float value = j == k ? (c * w + s) * 255.0f : c * w * 255.0f;
            // Factors above about 139 take weights beyond 16 bits, which
            // wrap (the low 16 bits of the truncated weight).
            m[j][k] = static_cast<int16_t>(truncated_int(value));
        }
    }
    return m;
}

int32_t saturation_matrix(const ImageView* source, const ImageView* destination, float factor)
{
    if (factor == 1.0f) {
        copy_image(source, destination);
        return OK;
    }
    const auto weights = saturation_weights(factor);
    int16_t m[16] = {};
    // Equal to the divisor passed below, with the rest of row and column 0 zero, so alpha passes
    // through and never mixes with the colours.
    m[0] = 255;
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 3; ++k) {
            m[entry(j, k)] = weights[j - 1][k - 1];
        }
    }
    return color_matrix4x4(source, destination, m, 255);
}

int32_t hsv_matrix(const ImageView* source, const ImageView* destination, float hue_degrees, float saturation,
                   float value)
{
    // The rounded coefficients do not reproduce the identity exactly (red into blue would be 0.299
    // - 0.3 = -0.001), so neutral settings copy instead.
    if (hue_degrees == 0.0f && saturation == 1.0f && value == 1.0f) {
        copy_image(source, destination);
        return OK;
    }
    const double s = std::max(0.0, double{saturation});
    const double v = std::max(0.0, double{value});
    const double t = v * s;
    const double theta = -double{hue_degrees} * std::numbers::pi / 180.0;
    // u and w are the colour part turned by the hue angle, and the v terms are the grey part. With
    // saturation 0 both vanish, leaving 0.299, 0.587 and 0.114 times v in every output.
    const double u = t * std::cos(theta);
    const double w = t * std::sin(theta);
    // [input][output] for red, green, blue.
    const double weights[3][3] = {
        {0.299 * v + 0.701 * u + 0.168 * w, 0.299 * v - 0.299 * u - 0.328 * w, 0.299 * v - 0.3 * u + 1.25 * w},
        {0.587 * v - 0.587 * u + 0.33 * w, 0.587 * v + 0.413 * u + 0.035 * w, 0.587 * v - 0.588 * u - 1.05 * w},
        {0.114 * v - 0.114 * u - 0.497 * w, 0.114 * v - 0.114 * u + 0.292 * w, 0.114 * v + 0.886 * u - 0.203 * w},
    };
    int16_t m[16] = {};
    m[0] = 1000;
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            // Clamped before the cast, since converting an out-of-range double is undefined: a
            // weight of 40 saturates at 32767 rather than wrapping as in saturation_weights.
            m[entry(j + 1, k + 1)] =
                static_cast<int16_t>(std::clamp(std::trunc(1000.0 * weights[j][k]), -32768.0, 32767.0));
        }
    }
    return color_matrix4x4(source, destination, m, 1000);
}

namespace {

// Each pixel's colours are read before any of its bytes are written, so both views may share rows.
// The size comes from the destination, and the source must cover it.
template <class Change>
void per_pixel_hsl(const ImageView* source, const ImageView* destination, Change&& change)
{
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            Hsl hsl = rgb_to_hsl(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]);
            change(hsl);
            const Rgb rgb = hsl_to_rgb(hsl.h, hsl.s, hsl.l);
            out[4 * x + kAlpha] = in[4 * x + kAlpha];
            // These casts keep only the low eight bits and do not clamp, so change must leave
            // values that convert back into 0..255.
            out[4 * x + kRed] = static_cast<uint8_t>(rgb.r);
            out[4 * x + kGreen] = static_cast<uint8_t>(rgb.g);
            out[4 * x + kBlue] = static_cast<uint8_t>(rgb.b);
        }
    });
}

}  // namespace

void recolour_hue(const ImageView* source, const ImageView* destination, float hue_degrees, float saturation_delta)
{
    const float hue = hue_degrees / 360.0f;
    per_pixel_hsl(source, destination, [&](Hsl& hsl) {
        // The hue is replaced, not shifted, and lightness is kept. A saturation_delta of 25 adds
        // 0.5, so 50 either way spans the whole range.
        hsl.h = hue;
        hsl.s = clamp_float(hsl.s + saturation_delta / 50.0f, 0.0f, 1.0f);
    });
}

void set_saturation_hsl(const ImageView* source, const ImageView* destination, float saturation)
{
    // Saturation 0 makes every pixel the grey of its HSL lightness, which
    // the float conversions compute from the largest and smallest channel
    // alone; each pixel reads and writes its own bytes only, so the output
    // may be the input.
    if (saturation == 0.0f) {
        for_each_row(destination->height,
                     [&](int32_t y) { lightness_grey_row(source->row(y), destination->row(y), destination->width); });
        return;
    }
    per_pixel_hsl(source, destination, [&](Hsl& hsl) { hsl.s = saturation; });
}

// Integer HSV with 180 hue steps to the circle, six sectors of 30. Hue 45, saturation 255, value
// 200 falls in sector 1 with m = 15: p = 0, q = 128 * 200 / 255 = 100, giving {100, 200, 0}.
Rgb hsv_to_rgb_pixel(int32_t hue, int32_t saturation, int32_t value)
{
    const int32_t v = value;
    if (saturation == 0) {
        return {v, v, v};
    }
    const int32_t s = saturation;
    // The second modulo brings negative hues into 0..179: -10 becomes 170. Byte hues from 180 up
    // wrap too, 200 to 20.
    const int32_t h = ((hue % 180) + 180) % 180;
    const int32_t sector = h / 30;
    const int32_t m = h % 30;
    const int32_t p = (255 - s) * v / 255;
    // Within a sector q falls from v towards p and t rises from p towards v. The products are
    // divided last, as dividing m by 30 first would give 0.
    const int32_t q = (255 - m * s / 30) * v / 255;
    const int32_t t = (255 - (30 - m) * s / 30) * v / 255;
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    // Only sector 5 gets here, because h is at most 179.
    default: return {v, p, q};
    }
}

void hsv_to_rgb8(const ImageView* source, const ImageView* destination)
{
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            // Bytes 1 to 3 of the source hold hue, saturation and value. Byte 0 is not carried
            // over, so the destination's alpha stays as it was.
            const Rgb rgb = hsv_to_rgb_pixel(in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]);
            out[4 * x + kRed] = clamp_byte(rgb.r);
            out[4 * x + kGreen] = clamp_byte(rgb.g);
            out[4 * x + kBlue] = clamp_byte(rgb.b);
        }
    });
}

}  // namespace Filterwerk
