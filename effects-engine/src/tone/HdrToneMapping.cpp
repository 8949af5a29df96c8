#include "effects-engine/src/tone/HdrToneMapping.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/warp/CubicFloatRows.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/SourceRowsFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

constexpr float kBinomial[9] = {0.0625f, 0.125f, 0.0625f, 0.125f, 0.25f, 0.125f, 0.0625f, 0.125f, 0.0625f};
constexpr int32_t kSweeps = 80;
constexpr float kOmega = 1.9f;

// A float plane that owns its memory.
struct FloatPlane {
    PixelBuffer buffer;

    FloatPlane() = default;
    FloatPlane(int32_t width, int32_t height) : buffer(width, height, 4) {}
    bool empty() const { return buffer.empty(); }
    const ImageView* view() const { return buffer.get(); }
    int32_t width() const { return buffer->width; }
    int32_t height() const { return buffer->height; }
    float* row(int32_t y) const { return buffer->float_row(y); }
};

// Binomial blur of `plane` into a new plane of half its size.
int32_t next_level(const FloatPlane& plane, FloatPlane& out)
{
    FloatPlane blurred(plane.width(), plane.height());
    out = FloatPlane(plane.width() / 2, plane.height() / 2);
    if (blurred.empty() || out.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = convolve_float(plane.view(), blurred.view(), 0, 0, kBinomial, 3, 3); code != OK) {
        return code;
    }
    return resize_plane_float(blurred.view(), out.view());
}

// Central-difference gradient magnitude of level k; returns its mean.
float gradient_magnitude(const FloatPlane& h, FloatPlane& g, int32_t k)
{
    const int32_t w = h.width(), ht = h.height();
    const float s = static_cast<float>(fast_pow(2.0, k + 1));
    double sum = 0.0;
    for (int32_t y = 0; y < ht; ++y) {
        const float* up = h.row(y > 0 ? y - 1 : y);
        const float* mid = h.row(y);
        const float* down = h.row(y + 1 < ht ? y + 1 : y);
        float* out = g.row(y);
        for (int32_t x = 0; x < w; ++x) {
            const float gx = (mid[x > 0 ? x - 1 : x] - mid[x + 1 < w ? x + 1 : x]) / s;
            const float gy = (down[x] - up[x]) / s;
            out[x] = std::sqrt(gx * gx + gy * gy);
            sum += out[x];
        }
    }
    return static_cast<float>(sum / (static_cast<double>(w) * ht));
}

void attenuate_level(const FloatPlane& g, const FloatPlane& phi, float mean, float alfa, float beta, float noise,
                     bool multi_scale)
{
    const float scale = alfa * mean;
    for (int32_t y = 0; y < g.height(); ++y) {
        const float* gr = g.row(y);
        float* out = phi.row(y);
        for (int32_t x = 0; x < g.width(); ++x) {
            const float f = gr[x] > 1e-4f ? static_cast<float>(fast_pow((gr[x] + noise) / scale, beta - 1.0f)) : 1.0f;
            out[x] = multi_scale ? out[x] * f : f;
        }
    }
}

int32_t attenuation(FloatPlane& phi, const std::vector<FloatPlane>& grads, const std::vector<float>& means,
                    float alfa, float beta, float noise, bool multi_scale)
{
    const int32_t levels = static_cast<int32_t>(grads.size());
    if (!multi_scale) {
        phi = FloatPlane(grads[0].width(), grads[0].height());
        if (phi.empty()) {
            return ERR_NO_MEMORY;
        }
        attenuate_level(grads[0], phi, means[0], alfa, beta, noise, false);
        return OK;
    }
    FloatPlane plane(grads[levels - 1].width(), grads[levels - 1].height());
    if (plane.empty()) {
        return ERR_NO_MEMORY;
    }
    fill_image32(std::bit_cast<uint32_t>(1.0f), plane.view());
    for (int32_t k = levels - 1; k >= 0; --k) {
        attenuate_level(grads[k], plane, means[k], alfa, beta, noise, true);
        if (k == 0) {
            break;
        }
        FloatPlane resized(grads[k - 1].width(), grads[k - 1].height());
        FloatPlane blurred(grads[k - 1].width(), grads[k - 1].height());
        if (resized.empty() || blurred.empty()) {
            return ERR_NO_MEMORY;
        }
        if (const int32_t code = resize_plane_float(plane.view(), resized.view()); code != OK) {
            return code;
        }
        if (const int32_t code = convolve_float(resized.view(), blurred.view(), 0, 0, kBinomial, 3, 3); code != OK) {
            return code;
        }
        plane = std::move(blurred);
    }
    phi = std::move(plane);
    return OK;
}

// A plane held by the parity of its columns: each row's even columns in one
// plane, its odd ones in another, so that the points of one colour of the
// checkerboard in a row, and each of their four neighbours, lie in runs.
struct ColumnParityPlanes {
    FloatPlane even, odd;
    int32_t width = 0;

    explicit ColumnParityPlanes(const FloatPlane& plane)
        : even((plane.width() + 1) / 2, plane.height()),
          odd(std::max(plane.width() / 2, 1), plane.height()),
          width(plane.width())
    {
        if (empty()) {
            return;
        }
        for (int32_t y = 0; y < plane.height(); ++y) {
            const float* in = plane.row(y);
            float* e = even.row(y);
            float* o = odd.row(y);
            for (int32_t x = 0; x < width; ++x) {
                (x % 2 == 0 ? e : o)[x / 2] = in[x];
            }
        }
    }
    bool empty() const { return even.empty() || odd.empty(); }
    // Row y's points of the columns of x's parity, from x's on.
    float* at(int32_t y, int32_t x) const { return (x % 2 == 0 ? even : odd).row(y) + x / 2; }
    void copy_to(const FloatPlane& plane) const
    {
        for (int32_t y = 0; y < plane.height(); ++y) {
            float* out = plane.row(y);
            for (int32_t x = 0; x < width; ++x) {
                out[x] = *at(y, x);
            }
        }
    }
};

// n points of one colour inside the plane, each with its four neighbours:
// centre[k] from up[k], down[k], left[k], right[k] and d[k]. A colour's
// points read only the other colour, so they are independent: eight at a
// time, each by the same float operations as one alone. Dividing by -4 is
// exactly multiplying by -0.25.
FILTERWERK_FORM_BODY void relax_run_body(float* __restrict centre, const float* __restrict left,
                                         const float* __restrict right, const float* __restrict up,
                                         const float* __restrict down, const float* __restrict d, int32_t n)
{
    using Floats8 = float __attribute__((vector_size(32)));
    const Floats8 quarter = {-0.25f, -0.25f, -0.25f, -0.25f, -0.25f, -0.25f, -0.25f, -0.25f};
    const Floats8 omega = {kOmega, kOmega, kOmega, kOmega, kOmega, kOmega, kOmega, kOmega};
    const Floats8 keep = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) {
        Floats8 c, l, r, u, b, dd;
        std::memcpy(&c, centre + k, sizeof c);
        std::memcpy(&l, left + k, sizeof l);
        std::memcpy(&r, right + k, sizeof r);
        std::memcpy(&u, up + k, sizeof u);
        std::memcpy(&b, down + k, sizeof b);
        std::memcpy(&dd, d + k, sizeof dd);
        const Floats8 sum = ((u + b) + l) + r;
        const Floats8 v = (dd - sum) * quarter * omega - c * keep;
        std::memcpy(centre + k, &v, sizeof v);
    }
    for (; k < n; ++k) {
        const float sum = ((up[k] + down[k]) + left[k]) + right[k];
        centre[k] = (d[k] - sum) * -0.25f * kOmega - centre[k] * 0.9f;
    }
}

FILTERWERK_FORMS_ENTRY
void relax_run(float* __restrict centre, const float* __restrict left, const float* __restrict right,
               const float* __restrict up, const float* __restrict down, const float* __restrict d, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(relax_run_body(centre, left, right, up, down, d, n));
}

// One half sweep of successive over-relaxation: the pixels of one colour of
// the checkerboard, plus the last column of every row, rows from 1 on, each
// row from left to right. Returns false when interrupted.
bool half_sweep(const ColumnParityPlanes& I, const ColumnParityPlanes& div, int32_t h, int32_t parity,
                InterruptFlag interrupt)
{
    const int32_t w = I.width;
    for (int32_t y = 1; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        const bool below = y + 1 < h;
        auto update = [&](int32_t x) {
            float sum = *I.at(y - 1, x);
            int32_t count = 1;
            if (below) {
                sum += *I.at(y + 1, x);
                ++count;
            }
            if (x > 0) {
                sum += *I.at(y, x - 1);
                ++count;
            }
            if (x + 1 < w) {
                sum += *I.at(y, x + 1);
                ++count;
            }
            float& centre = *I.at(y, x);
            centre = (*div.at(y, x) - sum) / static_cast<float>(-count) * kOmega - centre * 0.9f;
        };
        int32_t x = (y + parity) & 1;
        if (x == 0 && w > 1) {
            update(0);
            x = 2;
        }
        if (below && x < w - 1) {
            // Inside the plane every pixel has four neighbours.
            const int32_t n = (w - x) / 2;
            relax_run(I.at(y, x), I.at(y, x - 1), I.at(y, x + 1), I.at(y - 1, x), I.at(y + 1, x), div.at(y, x), n);
            x += 2 * n;
        }
        for (; x < w - 1; x += 2) {
            update(x);
        }
        // The last column is updated in both half sweeps.
        update(w - 1);
    }
    return true;
}

// clamp_plane_float's step between 0 and 1 (NaN stays).
float clamped_unit(float v)
{
    if (v < 0.0f) {
        return 0.0f;
    }
    return v > 1.0f ? 1.0f : v;
}

using Doubles4 = double __attribute__((vector_size(32)));
using Longs4 = uint64_t __attribute__((vector_size(32)));
using Words4 = uint32_t __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// The colours of a row follow the new luminance n (1e-4 and above) by each
// channel's ratio to the pixel's grey; alpha 255. A channel is
// trunc(n x 255 x ratio + 0.5) clamped to a byte, taken here as the clamped
// sum truncated by the conversion (the same byte, NaN giving 0 as there):
// the four bytes of a pixel in one vector of doubles (alpha's lane first,
// its value replaced by 255 before the conversion), stored reversed for the
// caller's order.
template <bool Reversed>
__attribute__((always_inline)) inline void pixel_bytes(Doubles4 ratios, double scaled, uint8_t* out)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3);
    const Doubles4 zero = {}, half = {0.5, 0.5, 0.5, 0.5}, top = {255.0, 255.0, 255.0, 255.0};
    const Longs4 alpha_lane = {~uint64_t{0}, 0, 0, 0};
    Doubles4 v = ratios * scaled + half;
    v = v > zero ? v : zero;
    v = v >= top ? top : v;
    v = reinterpret_cast<Doubles4>((reinterpret_cast<Longs4>(v) & ~alpha_lane) |
                                   (reinterpret_cast<Longs4>(top) & alpha_lane));
    // Each lane is 0..255: its low byte is the channel.
    const Bytes16 lanes = reinterpret_cast<Bytes16>(__builtin_convertvector(v, Ints4));
    const Bytes16 bytes = Reversed ? __builtin_shufflevector(lanes, lanes, 12, 8, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
                                   : __builtin_shufflevector(lanes, lanes, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    std::memcpy(out, &bytes, 4);
}

// The ratios from the table of the upper words of every grey and channel
// byte pair (dividing the channels by the grey instead, fast_pow(q, 1) being
// q with the lower word cleared, took two thirds longer at 12 MP). The
// caller's order holds each pixel's bytes reversed: the same channels are
// read from and written to the mirrored places.
template <PixelOrder Order>
__attribute__((always_inline)) inline void colour_pixels(const uint8_t* in, const uint8_t* grey_row, const float* n,
                                                         const uint32_t* ratio_words, uint8_t* out, int32_t w)
{
    constexpr bool caller = Order == PixelOrder::caller;
    constexpr int red = caller ? 3 - kRed : kRed, green = caller ? 3 - kGreen : kGreen,
                  blue = caller ? 3 - kBlue : kBlue;
    for (int32_t x = 0; x < w; ++x) {
        const uint32_t* ratios = ratio_words + static_cast<size_t>(grey_row[x]) * 256;
        const uint8_t* p = in + 4 * x;
        // A ratio's upper word over a lower word of zeros.
        const Words4 words = {0, ratios[p[red]], ratios[p[green]], ratios[p[blue]]};
        pixel_bytes<caller>(reinterpret_cast<Doubles4>(__builtin_convertvector(words, Longs4) << 32),
                            static_cast<double>(n[x] * 255.0f), out + 4 * x);
    }
}

FILTERWERK_FORM_BODY void colour_row_body(const uint8_t* in, const uint8_t* grey_row, const float* n,
                                          const uint32_t* ratio_words, uint8_t* out, int32_t w)
{
    colour_pixels<PixelOrder::engine>(in, grey_row, n, ratio_words, out, w);
}

FILTERWERK_FORMS_ENTRY
void colour_row(const uint8_t* in, const uint8_t* grey_row, const float* n, const uint32_t* ratio_words, uint8_t* out,
                int32_t w)
{
    FILTERWERK_IN_AVX2_FORMS(colour_row_body(in, grey_row, n, ratio_words, out, w));
}

FILTERWERK_FORM_BODY void caller_colour_row_body(const uint8_t* in, const uint8_t* grey_row, const float* n,
                                                 const uint32_t* ratio_words, uint8_t* out, int32_t w)
{
    colour_pixels<PixelOrder::caller>(in, grey_row, n, ratio_words, out, w);
}

FILTERWERK_FORMS_ENTRY
void caller_colour_row(const uint8_t* in, const uint8_t* grey_row, const float* n, const uint32_t* ratio_words,
                       uint8_t* out, int32_t w)
{
    FILTERWERK_IN_AVX2_FORMS(caller_colour_row_body(in, grey_row, n, ratio_words, out, w));
}

void colour_row_in(PixelOrder order, const uint8_t* in, const uint8_t* grey_row, const float* n,
                   const uint32_t* ratio_words, uint8_t* out, int32_t w)
{
    (order == PixelOrder::engine ? colour_row : caller_colour_row)(in, grey_row, n, ratio_words, out, w);
}

void grey_row_in(PixelOrder order, const uint8_t* in, uint8_t* out, int32_t w)
{
    if (order == PixelOrder::engine) {
        luma_row(in, out, w);
    } else {
        caller_luma_row(in, out, w);
    }
}

// The grey plane of a picture in either order.
PixelBuffer grey_plane_in(const ImageView* source, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        return gray_plane(source);
    }
    PixelBuffer plane(source->width, source->height, 1);
    if (!plane.empty()) {
        for (int32_t y = 0; y < source->height; ++y) {
            caller_luma_row(source->row(y), plane->row(y), source->width);
        }
    }
    return plane;
}

float bounded(float v, float low, float high, float fallback)
{
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

float bounded_saturation(float saturation)
{
    return bounded(saturation, 0.0f, 16.0f, 1.0f);
}

// The settings as the look takes them. A zero alfa would divide every
// gradient by zero.
struct Settings {
    float alfa, beta, noise, saturation;
};

Settings bounded_settings(float alfa, float beta, float noise, float saturation)
{
    return {bounded(alfa, 1e-4f, 1e4f, 1.0f), bounded(beta, 0.0f, 4.0f, 1.0f), bounded(noise, 0.0f, 1e4f, 0.0f),
            bounded_saturation(saturation)};
}

// The grey plane's floats are a function of its bytes: a table of them
// serves the conversion and the colour ratios.
int32_t grey_float_table(float (&grey_floats)[256])
{
    uint8_t grey_bytes[256];
    for (int32_t g = 0; g < 256; ++g) {
        grey_bytes[g] = static_cast<uint8_t>(g);
    }
    const ImageView byte_row{grey_bytes, 1, 256, 256};
    const ImageView float_row{reinterpret_cast<uint8_t*>(grey_floats), 1, 256, 256 * 4};
    return plane_to_float(&byte_row, &float_row, 1.0f, 0.0f);
}

// The picture's grey plane in either order and the floats of its bytes.
int32_t picture_grey(const ImageView* source, PixelOrder order, PixelBuffer& grey, float (&grey_floats)[256])
{
    grey = grey_plane_in(source, order);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    return grey_float_table(grey_floats);
}

// The colour ratio of a channel depends on the channel's byte and the
// pixel's grey byte alone, so it comes from a table of the 256 x 256 pairs.
// fast_pow's result keeps only its upper word, which is all the table holds.
std::vector<uint32_t> ratio_table(const float (&grey_floats)[256], float saturation)
{
    using Floats8 = float __attribute__((vector_size(32)));
    using Floats4 = float __attribute__((vector_size(16)));
    using Ints8 = int32_t __attribute__((vector_size(32)));
    // fast_pow eight channel values at a time, by its own operations: the
    // quotient's upper word, scaled around 1.0's, truncated and clamped to
    // an int32 (clamping before the truncating conversion gives the same
    // integer, the value being finite).
    const Doubles4 one_word = {1072632447.0, 1072632447.0, 1072632447.0, 1072632447.0};
    const Doubles4 power = {saturation, saturation, saturation, saturation};
    const Doubles4 least = {-2147483648.0, -2147483648.0, -2147483648.0, -2147483648.0};
    const Doubles4 most = {2147483647.0, 2147483647.0, 2147483647.0, 2147483647.0};
    const Floats8 steps = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    std::vector<uint32_t> ratio_words(256 * 256);
    for (int32_t g = 0; g < 256; ++g) {
        // A black pixel has no colour ratio; it is taken against the
        // smallest grey step.
        const float grey255 = std::max(grey_floats[g] * 255.0f, 1.0f);
        const Floats8 divisor = {grey255, grey255, grey255, grey255, grey255, grey255, grey255, grey255};
        for (int32_t v = 0; v < 256; v += 8) {
            const Floats8 quotients = (steps + static_cast<float>(v)) / divisor;
            for (int32_t half = 0; half < 2; ++half) {
                const Floats4 four = half == 0 ? __builtin_shufflevector(quotients, quotients, 0, 1, 2, 3)
                                               : __builtin_shufflevector(quotients, quotients, 4, 5, 6, 7);
                const Ints8 words = reinterpret_cast<Ints8>(__builtin_convertvector(four, Doubles4));
                const Ints4 upper = __builtin_shufflevector(words, words, 1, 3, 5, 7);
                Doubles4 scaled = (__builtin_convertvector(upper, Doubles4) - one_word) * power + one_word;
                scaled = scaled < least ? least : scaled;
                scaled = scaled > most ? most : scaled;
                const Ints4 ratio = __builtin_convertvector(scaled, Ints4);
                std::memcpy(&ratio_words[static_cast<size_t>(g) * 256 + static_cast<size_t>(v + 4 * half)], &ratio,
                            sizeof ratio);
            }
        }
    }
    return ratio_words;
}

// A working size may hold as many pixels as the picture or as the program's
// largest working picture (thumbnails are solved at a working size above
// their own): one far larger than the picture would only cost time and
// memory without bound.
bool working_size_allowed(const ImageView* source, int32_t width, int32_t height)
{
    return width > 0 && height > 0 &&
           int64_t{width} * height <= std::max(int64_t{source->width} * source->height, kLargestWorkingPixels);
}

}  // namespace

double fast_pow(double x, double y)
{
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int32_t high = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
    double v = std::trunc((static_cast<double>(high) - 1072632447.0) * y + 1072632447.0);
    if (!(v >= -2147483648.0)) {
        v = -2147483648.0;
    } else if (v > 2147483647.0) {
        v = 2147483647.0;
    }
    const uint32_t word = static_cast<uint32_t>(static_cast<int32_t>(v));
    return std::bit_cast<double>(static_cast<uint64_t>(word) << 32);
}

int32_t fattal_solve(const ImageView* luminance, const ImageView* output, float alfa, float beta, float noise,
                     bool multi_scale, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(luminance, output); code != OK) {
        return code;
    }
    const int32_t w = luminance->width, h = luminance->height;
    float m = 0.0f;
    for (int32_t y = 0; y < h; ++y) {
        const float* row = luminance->float_row(y);
        for (int32_t x = 0; x < w; ++x) {
            m = std::max(m, row[x]);
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // A black picture has no maximum to scale by.
    if (!(m > 0.0f)) {
        m = 1.0f;
    }

    std::vector<FloatPlane> pyramid;
    pyramid.emplace_back(w, h);
    if (pyramid[0].empty()) {
        return ERR_NO_MEMORY;
    }
    for (int32_t y = 0; y < h; ++y) {
        const float* in = luminance->float_row(y);
        float* out = pyramid[0].row(y);
        for (int32_t x = 0; x < w; ++x) {
            out[x] = std::log(in[x] * 100.0f / m + 0.01f);
        }
    }
    // Levels while the shorter side is above 31; a smaller picture still
    // gets its own level.
    int32_t levels = 0;
    for (int32_t side = std::min(w, h); side > 31; side /= 2) {
        ++levels;
    }
    levels = std::max(levels, 1);
    for (int32_t k = 1; k < levels; ++k) {
        FloatPlane next;
        if (const int32_t code = next_level(pyramid[k - 1], next); code != OK) {
            return code;
        }
        pyramid.push_back(std::move(next));
    }
    std::vector<FloatPlane> grads;
    std::vector<float> means;
    for (int32_t k = 0; k < levels; ++k) {
        grads.emplace_back(pyramid[k].width(), pyramid[k].height());
        if (grads.back().empty()) {
            return ERR_NO_MEMORY;
        }
        means.push_back(gradient_magnitude(pyramid[k], grads.back(), k));
    }
    FloatPlane phi;
    if (const int32_t code = attenuation(phi, grads, means, alfa, beta, noise, multi_scale); code != OK) {
        return code;
    }
    grads.clear();
    pyramid.resize(1);
    const FloatPlane& H = pyramid[0];

    // Divergence of the attenuated forward-difference gradients.
    FloatPlane div(w, h), solution(w, h);
    if (div.empty() || solution.empty()) {
        return ERR_NO_MEMORY;
    }
    std::vector<float> gy_above(static_cast<size_t>(w), 0.0f);
    for (int32_t y = 0; y < h; ++y) {
        const float* hr = H.row(y);
        const float* hd = y + 1 < h ? H.row(y + 1) : nullptr;
        const float* pr = phi.row(y);
        float* out = div.row(y);
        float gx_left = 0.0f;
        for (int32_t x = 0; x < w; ++x) {
            const float gx = x + 1 < w ? (hr[x + 1] - hr[x]) * pr[x] : 0.0f;
            const float gy = hd != nullptr ? (hd[x] - hr[x]) * pr[x] : 0.0f;
            float v = gx;
            if (x > 0) {
                v = v - gx_left;
            }
            v = v + gy;
            if (y > 0) {
                v = v - gy_above[x];
            }
            out[x] = v;
            gx_left = gx;
            gy_above[x] = gy;
        }
    }
    phi = FloatPlane();
    for (int32_t y = 0; y < h; ++y) {
        std::fill_n(solution.row(y), w, 0.0f);
    }
    {
        const ColumnParityPlanes relaxed(solution), divergence(div);
        if (relaxed.empty() || divergence.empty()) {
            return ERR_NO_MEMORY;
        }
        for (int32_t i = 0; i < kSweeps; ++i) {
            for (int32_t parity = 0; parity < 2; ++parity) {
                if (is_interrupted(interrupt) || !half_sweep(relaxed, divergence, h, parity, interrupt)) {
                    return OK;
                }
            }
        }
        relaxed.copy_to(solution);
    }

    std::vector<int32_t> keys;
    keys.reserve(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        float* row = solution.row(y);
        for (int32_t x = 0; x < w; ++x) {
            row[x] = std::exp(row[x]) - 0.01f;
            if (row[x] != 0.0f) {
                keys.push_back(std::bit_cast<int32_t>(row[x]));
            }
        }
    }
    // Percentiles of the non-zero values ordered as the integers of their
    // bit patterns (which orders non-negative floats correctly).
    float lo = 0.0f, hi = 0.0f;
    if (!keys.empty()) {
        const size_t count = keys.size();
        const size_t ilo = static_cast<size_t>(static_cast<double>(count) * 0.001);
        const size_t ihi = std::min(count - 1, static_cast<size_t>(static_cast<double>(count) * 0.995));
        std::nth_element(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(ihi), keys.end());
        hi = std::bit_cast<float>(keys[ihi]);
        std::nth_element(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(ilo), keys.begin() + static_cast<ptrdiff_t>(ihi));
        lo = std::bit_cast<float>(keys[ilo]);
    }
    const float range = hi - lo;
    for (int32_t y = 0; y < h; ++y) {
        const float* row = solution.row(y);
        const float* in = luminance->float_row(y);
        float* out = output->float_row(y);
        for (int32_t x = 0; x < w; ++x) {
            // A flat result has no range to stretch: the luminance stays.
            const float v = range > 0.0f ? (row[x] - lo) / range : in[x];
            out[x] = v <= 0.0f ? 1e-4f : v;
        }
    }
    return OK;
}

int32_t fattal_working_luminance(const ImageView* source, const ImageView* plane, float alfa, float beta,
                                 float noise, int32_t mode, InterruptFlag interrupt, PixelOrder order)
{
    const int32_t pw = plane->width, ph = plane->height;
    if (!working_size_allowed(source, pw, ph)) {
        return ERR_SIZE_MISMATCH;
    }
    const Settings settings = bounded_settings(alfa, beta, noise, 1.0f);
    PixelBuffer grey;
    float grey_floats[256];
    if (const int32_t code = picture_grey(source, order, grey, grey_floats); code != OK) {
        return code;
    }
    // The luminance is resampled down straight from the grey bytes: no float
    // plane of the picture's size.
    FloatPlane small(pw, ph);
    if (small.empty()) {
        return ERR_NO_MEMORY;
    }
    {
        CubicFloatRows down(grey.view(), grey_floats, pw, ph);
        for (int32_t y = 0; y < ph; ++y) {
            const float* in = down.row(y);
            float* out = small.row(y);
            for (int32_t x = 0; x < pw; ++x) {
                out[x] = clamped_unit(in[x]);
            }
        }
    }
    return fattal_solve(small.view(), plane, settings.alfa, settings.beta, settings.noise, mode == 1, interrupt);
}

int32_t fattal_rows(const ImageView* source, const OutputRows& rows, const ImageView* plane, float saturation,
                    int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (source->width != rows.image->width || rows.first < 0 || rows.end() > source->height) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t w = source->width, first = rows.first, count = rows.image->height;
    const ImageView in_rows{source->row(first), count, w, source->stride_bytes};
    fade = std::clamp(fade, 0, 100);
    if (fade_is_full(&in_rows, rows.image, fade)) {
        return OK;
    }
    float grey_floats[256];
    if (const int32_t code = grey_float_table(grey_floats); code != OK) {
        return code;
    }
    const std::vector<uint32_t> ratio_words = ratio_table(grey_floats, bounded_saturation(saturation));
    // The solve's result is resampled up a row at a time into the colour
    // step: no float plane of the picture's size.
    CubicFloatRows up(*plane, nullptr, w, source->height);
    std::vector<float> luminance(static_cast<size_t>(w));
    std::vector<uint8_t> grey(static_cast<size_t>(w));
    for (int32_t y = first; y < rows.end(); ++y) {
        if (is_interrupted(interrupt)) {
            keep_source_rows(&in_rows, rows.image, y - first, count);
            return OK;
        }
        const uint8_t* in_row = source->row(y);
        grey_row_in(order, in_row, grey.data(), w);
        const float* in = up.row(y);
        for (int32_t x = 0; x < w; ++x) {
            const float v = clamped_unit(in[x]);
            luminance[x] = v <= 0.0f ? 1e-4f : v;
        }
        colour_row_in(order, in_row, grey.data(), luminance.data(), ratio_words.data(), rows.row(y), w);
    }
    return fade_tail(&in_rows, rows.image, fade);
}

namespace {

// The look solved at the picture's own size: the new luminance is taken as
// it is, not resampled.
int32_t fattal_full_size(const ImageView* source, const ImageView* destination, const Settings& settings,
                         bool multi_scale, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    const int32_t w = source->width, h = source->height;
    PixelBuffer grey;
    float grey_floats[256];
    if (const int32_t code = picture_grey(source, order, grey, grey_floats); code != OK) {
        return code;
    }
    const std::vector<uint32_t> ratio_words = ratio_table(grey_floats, settings.saturation);
    FloatPlane L(w, h), N(w, h);
    if (L.empty() || N.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = plane_to_float(grey.get(), L.view(), 1.0f, 0.0f); code != OK) {
        return code;
    }
    if (const int32_t code =
            fattal_solve(L.view(), N.view(), settings.alfa, settings.beta, settings.noise, multi_scale, interrupt);
        code != OK) {
        return code;
    }
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            keep_source_rows(source, destination, y, h);
            return OK;
        }
        colour_row_in(order, source->row(y), grey->row(y), N.row(y), ratio_words.data(), destination->row(y), w);
    }
    return fade_tail(source, destination, fade);
}

}  // namespace

int32_t apply_effect_fattal(const ImageView* source, const ImageView* destination, float alfa, float beta,
                            float saturation, float noise, int32_t mode, int32_t internal_width,
                            int32_t internal_height, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    fade = std::clamp(fade, 0, 100);
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (internal_width <= 0 || internal_height <= 0) {
        return fattal_full_size(source, destination, bounded_settings(alfa, beta, noise, saturation), mode == 1, fade,
                                interrupt, order);
    }
    if (!working_size_allowed(source, internal_width, internal_height)) {
        return ERR_SIZE_MISMATCH;
    }
    // The one call is the working size's two steps over all rows.
    FloatPlane solved(internal_width, internal_height);
    if (solved.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = fattal_working_luminance(source, solved.view(), alfa, beta, noise, mode, interrupt, order);
        code != OK) {
        return code;
    }
    return fattal_rows(source, OutputRows::all(destination), solved.view(), saturation, fade, interrupt, order);
}

// The look reads the source for its grey planes and colours before it
// writes a row, and writes every row or keeps the source's: it runs on the
// caller's arrays in their own order. The frame leaves the destination
// unwritten, so a call that fails keeps the source there, as the usual
// frame's copy did.
int32_t run_effect_fattal(StaticCall& call)
{
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        const int32_t code = apply_effect_fattal(source, destination, call.param<float>(0), call.param<float>(1),
                                                 call.param<float>(2), call.param<float>(3), call.param<int32_t>(4),
                                                 call.param<int32_t>(5), call.param<int32_t>(6),
                                                 call.param<int32_t>(7), interrupt, order);
        if (code != OK) {
            keep_source_rows(source, destination, 0, source->height);
        }
        return code;
    });
}

namespace {

// The caller's working plane may lie at any address; its floats are read
// and written in place only where they lie on a float's alignment.
bool floats_aligned(const uint8_t* data)
{
    return reinterpret_cast<uintptr_t>(data) % alignof(float) == 0;
}

void copy_plane(const ImageView& from, const ImageView& to)
{
    for (int32_t y = 0; y < from.height; ++y) {
        std::memcpy(to.row(y), from.row(y), 4 * static_cast<size_t>(from.width));
    }
}

}  // namespace

// The destination holds the working plane: dst_width x dst_height floats.
int32_t run_effect_fattal_luminance(StaticCall& call)
{
    FrameSpec spec;
    spec.same_size = false;
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    const ImageView source = array_view(arrays[0].data, arrays[0].width, arrays[0].height);
    const ImageView plane = array_view(arrays[1].data, arrays[1].width, arrays[1].height);
    const auto solve = [&](const ImageView* into) {
        return fattal_working_luminance(&source, into, call.param<float>(0), call.param<float>(1),
                                        call.param<float>(2), call.param<int32_t>(3), call.interrupt,
                                        PixelOrder::caller);
    };
    if (floats_aligned(arrays[1].data)) {
        return solve(&plane);
    }
    if (!working_size_allowed(&source, plane.width, plane.height)) {
        return ERR_SIZE_MISMATCH;
    }
    const FloatPlane aligned(plane.width, plane.height);
    if (aligned.empty()) {
        return ERR_NO_MEMORY;
    }
    const int32_t code = solve(aligned.view());
    if (code == OK) {
        copy_plane(*aligned.view(), plane);
    }
    return code;
}

// Parameter 2 on: the working plane's length, pointer, width and height.
int32_t run_effect_fattal_rows(StaticCall& call)
{
    FrameSpec spec;
    spec.same_size = false;
    spec.overlays = {2};
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    const ImageView given = array_view(arrays[2].data, arrays[2].width, arrays[2].height);
    if (!working_size_allowed(&given, given.width, given.height)) {
        return ERR_SIZE_MISMATCH;
    }
    FloatPlane aligned;
    if (!floats_aligned(arrays[2].data)) {
        aligned = FloatPlane(given.width, given.height);
        if (aligned.empty()) {
            return ERR_NO_MEMORY;
        }
        copy_plane(given, *aligned.view());
    }
    const ImageView& plane = aligned.empty() ? given : *aligned.view();
    return run_source_rows(call, 6, [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                                         PixelOrder order) {
        return fattal_rows(source, rows, &plane, call.param<float>(0), call.param<int32_t>(1), interrupt, order);
    });
}

}  // namespace Filterwerk
