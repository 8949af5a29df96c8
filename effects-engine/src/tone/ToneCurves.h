#pragma once
// The tone-curve toolkit the preset looks are built from: builders of 256-entry
// tone tables and whole-image colour operations.
//
// Table arithmetic is single precision; powers, roots and logarithms are taken
// in double precision on single-precision arguments and rounded back. Every
// entry is truncated toward zero and clamped to 0..255.
#include <array>
#include <functional>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

struct CurvePoint {
    int32_t x;
    int32_t y;
};

// A curve of one channel table: its points and the table it fills. A null
// table is an absent channel; a table without points starts as the identity.
struct ToneCurve {
    const CurvePoint* points = nullptr;
    int32_t count = 0;
    uint8_t* lut = nullptr;
};

struct LevelsSpec {
    uint8_t input_black = 0;
    float gamma = 1.0f;
    uint8_t input_white = 255;
    uint8_t output_black = 0;
    uint8_t output_white = 255;
    uint8_t* lut = nullptr;
};

// Natural cubic spline through at most 11 points of strictly increasing x;
// entries outside the first and last point keep what they held. Other point
// lists leave the table as it is.
inline constexpr int32_t kMaxSplinePoints = 11;
void spline_second_derivatives(const CurvePoint* points, int32_t count, float* out);
void spline_curve_lut(const CurvePoint* points, int32_t count, uint8_t* lut);
void levels_lut(uint8_t input_black, float gamma, uint8_t input_white, uint8_t output_black,
                uint8_t output_white, uint8_t* lut);
// Straight segments between the points (segments of zero width are skipped).
void linear_curve_lut(const CurvePoint* points, int32_t count, uint8_t* lut);
// Four tables, the master composed into each channel (master first).
void curves_luts(const ToneCurve& master, const ToneCurve& red, const ToneCurve& green, const ToneCurve& blue);
void linear_curves_luts(const ToneCurve& master, const ToneCurve& red, const ToneCurve& green,
                        const ToneCurve& blue);
void levels_luts(const LevelsSpec& master, const LevelsSpec& red, const LevelsSpec& green, const LevelsSpec& blue);
// Shadow, midtone and highlight triples (red, green, blue; each may be null)
// into levels tables for the channels that are given.
void color_balance_luts(const int16_t* shadows, const int16_t* midtones, const int16_t* highlights, bool relative,
                        uint8_t* red, uint8_t* green, uint8_t* blue);
void contrast_scurve_lut(int32_t amount, int32_t steepness, uint8_t* lut);
void tone_arc_lut(float exposure, float arc, float gamma, uint8_t* lut);

// out[i] = table[out[i]] for a whole table.
void remap_lut(uint8_t* lut, const uint8_t* table);
void set_identity(uint8_t* lut);

// --- Image operations: equal sizes; they stop silently when interrupted ---

// rows[k] gives output channel k (red, green, blue) from input red, green,
// blue. With keep_luminance the source's luminance is restored afterwards.
void color_matrix3x3(const ImageView* source, const ImageView* destination, const float rows[3][3],
                     bool keep_luminance, InterruptFlag interrupt);
// Classes: red, orange, yellow, green, aqua, blue, purple, magenta.
void bw_mixer(const ImageView* source, const ImageView* destination, const int32_t* weights,
              InterruptFlag interrupt);
// Six weights; purple takes the blue weight and magenta the red one.
void bw_mixer6(const ImageView* source, const ImageView* destination, const int32_t* weights,
               InterruptFlag interrupt);
// Nine optional (cyan, magenta, yellow, black) adjustments in the class order
// reds, yellows, greens, cyans, blues, magentas, whites, neutrals, blacks.
void selective_color(const ImageView* source, const ImageView* destination, const int16_t* const* adjustments,
                     bool relative, InterruptFlag interrupt);
// Class k's adjustment of channel c (at 3 k + c) as the selective colour
// combines a class's cyan, magenta, yellow and black (nullptr for a class
// without any): the channel's own plus black plus their product over 100,
// truncated, and for an absolute one scaled by 255 / 100; 0 for a class
// without one. Constant where the adjustments are, for passes that take them
// as template arguments.
constexpr std::array<int32_t, 27> selective_adjustments(const int16_t* const* adjustments, bool relative)
{
    std::array<int32_t, 27> adjust{};
    for (int k = 0; k < 9; ++k) {
        const int16_t* a = adjustments[k];
        for (int c = 0; c < 3 && a != nullptr; ++c) {
            const int32_t combined = a[c] + a[3] + a[c] * a[3] / 100;
            adjust[3 * k + c] = relative ? combined : combined * 255 / 100;
        }
    }
    return adjust;
}
// The same prepared once (its tables), for passes that use it row by row.
class SelectiveColour {
public:
    SelectiveColour(const int16_t* const* adjustments, bool relative);
    // n pixels; in and out are the same row or do not overlap. Alpha is not
    // written.
    void row(const uint8_t* in, uint8_t* out, int32_t n) const;
    // The portable loop whatever the processor (tests compare the two).
    void plain_row(const uint8_t* in, uint8_t* out, int32_t n) const;

private:
    // Class k's adjustment of channel c at 3 k + c.
    std::array<int32_t, 27> adjust_{};
    // The adjusted channel of every byte for each of them (256 (3 k + c) + v),
    // for the table look-ups of the fast path.
    alignas(64) std::array<uint8_t, 27 * 256> adjusted_{};
    bool relative_;
};
void high_pass(const ImageView* source, const ImageView* destination, int32_t radius, int32_t passes,
               InterruptFlag interrupt);
// then(y), where given, runs on each destination row once the tone is done
// with it (on every row when the blur refuses the picture), while the row is
// in the cache.
void shadow_highlight_tone(const ImageView* source, const ImageView* destination, float p1, float p2, float p3,
                           float p4, int32_t blur_size, int32_t saturation, InterruptFlag interrupt,
                           const std::function<void(int32_t y)>& then = {});

// --- Per-pixel operations on the 0..255 scale ---

inline int32_t luma_q14(int32_t r, int32_t g, int32_t b) { return luma_of(r, g, b); }
inline int32_t max3(int32_t a, int32_t b, int32_t c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
inline int32_t min3(int32_t a, int32_t b, int32_t c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }
inline int32_t chroma_of(int32_t r, int32_t g, int32_t b) { return max3(r, g, b) - min3(r, g, b); }
// trunc(1044480 / k), entry 0 = 0 (1044480 = 255 x 4096).
inline constexpr std::array<int32_t, 256> kReciprocal = [] {
    std::array<int32_t, 256> t{};
    for (int32_t k = 1; k < 256; ++k) {
        t[k] = 1044480 / k;
    }
    return t;
}();
// round(255 (max - min) / max) through the reciprocal of the table above;
// 0 when max <= 0. The entry is computed rather than looked up (a vector
// division is cheaper than a gather): 1044480 is below 2^24, so the rounded
// float quotient truncates to the integer quotient exactly. Selections
// instead of a branch, so that loops over it vectorise.
inline int32_t hsv_saturation(int32_t max, int32_t min)
{
    const int32_t at = max <= 0 ? 1 : (max < 255 ? max : 255);
    const auto reciprocal = static_cast<int32_t>(1044480.0f / static_cast<float>(at));
    const int32_t saturation = ((max - min) * reciprocal + 2048) >> 12;
    return max <= 0 ? 0 : saturation;
}
void set_luminosity(int32_t& r, int32_t& g, int32_t& b, int32_t target);
void set_saturation(int32_t& r, int32_t& g, int32_t& b, int32_t target);

namespace tone_detail {
struct MixClasses {
    int32_t max, mid, min, d, e, f;
};
// The channels by size and the classes whose weights mix them. Selections
// instead of branches (ties fall as the comparisons below say), so that
// loops over it vectorise.
inline MixClasses classify(int32_t r, int32_t g, int32_t b)
{
    const bool red_over_green = g < r, red_over_blue = b < r, green_over_blue = b < g;
    const bool red_top = red_over_green && red_over_blue;
    // Red over green but not over blue: blue largest, red in the middle.
    const bool blue_over_red = red_over_green && !red_over_blue;
    const bool green_top = !red_over_green && green_over_blue;
    MixClasses m{};
    m.max = red_top ? r : (green_top ? g : b);
    if (red_top) {
        m.mid = green_over_blue ? g : b;
        m.min = green_over_blue ? b : g;
        m.d = 0;
        m.e = green_over_blue ? (g < r / 2 ? 1 : 2) : 7;
        m.f = green_over_blue ? 1 : 7;
    } else if (blue_over_red) {
        m.mid = r;
        m.min = g;
        m.d = 5;
        m.e = r < b / 2 ? 6 : 7;
        m.f = 6;
    } else if (green_top) {
        m.mid = red_over_blue ? r : b;
        m.min = red_over_blue ? b : r;
        m.d = 3;
        m.e = m.f = red_over_blue ? 2 : 4;
    } else {
        m.mid = g;
        m.min = r;
        m.d = 5;
        m.e = m.f = 4;
    }
    return m;
}
}  // namespace tone_detail

// The grey of the black-and-white mix with eight class weights; inline, so
// that the passes over it need no call per pixel.
inline int32_t bw_mix_pixel(int32_t r, int32_t g, int32_t b, const int32_t* w)
{
    const tone_detail::MixClasses m = tone_detail::classify(r, g, b);
    int32_t t = ((m.max + m.mid + m.min) / 3) * 100;
    if (m.max != m.min) {
        t += (m.mid - m.min) * w[m.e] / 2 + (m.max - m.mid) * w[m.d] / 2 + (m.mid - m.min) * w[m.f] / 2;
    }
    return clamp_byte(t / 100);
}

// The constant S-shaped rise 0..255 that turns a distance or luminance into a
// blend weight.
extern const uint8_t kGradientProfile[256];

}  // namespace Filterwerk
