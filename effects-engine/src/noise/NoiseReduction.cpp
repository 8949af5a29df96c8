#include "effects-engine/src/noise/NoiseReduction.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

constexpr int32_t kLevels = 3;
constexpr int32_t kPixelBytes = 6;  // three int16 values

int16_t* row16(const ImageView& v, int32_t y) { return reinterpret_cast<int16_t*>(v.row(y)); }

// A three-channel int16 image either borrowed from scratch memory or owned.
struct Plane16 {
    PixelBuffer owned;
    ImageView view;

    bool borrow_or_allocate(const ImageView* scratch, int32_t row_offset, int32_t width, int32_t height)
    {
        if (scratch != nullptr && int64_t{scratch->width} * 4 >= int64_t{kPixelBytes} * width
            && scratch->height - row_offset >= height) {
            view = ImageView{scratch->row(row_offset), height, width, scratch->stride_bytes};
            return true;
        }
        owned = PixelBuffer(width, height, kPixelBytes);
        view = owned.view();
        return !owned.empty();
    }
};

// NaN, which a negative sigma over a zero variance gives, is 0.
// trunc then saturation, without branches so that the loops calling it
// vectorise: the bounds are whole numbers, so clamping first and converting
// with truncation gives the same value.
inline int16_t saturate16(float v)
{
    const float finite_or_zero = v == v ? v : 0.0f;
    return static_cast<int16_t>(static_cast<int32_t>(std::min(std::max(finite_or_zero, -32768.0f), 32767.0f)));
}

// std::trunc without a call: below 2^23 in size a float converts to int32
// and back as its truncation; larger ones (infinities included) are whole
// already, and NaN stays NaN.
inline float trunc_small(float v)
{
    const float bounded = std::min(std::max(v == v ? v : 0.0f, -8388608.0f), 8388608.0f);
    const auto truncated = static_cast<float>(static_cast<int32_t>(bounded));
    return std::fabs(v) < 8388608.0f ? truncated : v;
}

// The inner values of a row of box_mean3's horizontal pass: the left and
// right neighbours are 3 values away; each sum times the float 1/3, then
// truncated to int16 (or kept for floats). Out of line so that each
// instruction set gets its own vector loop (the same float operations).
template <class T>
FILTERWERK_FORM_BODY void box3_row_body(const T* __restrict in, T* __restrict out, size_t n)
{
    const float third = 1.0f / 3.0f;
    for (size_t i = 3; i + 3 < n; ++i) {
        if constexpr (std::is_same_v<T, int16_t>) {
            out[i] = saturate16(static_cast<float>(in[i - 3] + in[i] + in[i + 3]) * third);
        } else {
            out[i] = (in[i - 3] + in[i] + in[i + 3]) * third;
        }
    }
}

template <class T>
FILTERWERK_FORMS_ENTRY
void box3_row(const T* __restrict in, T* __restrict out, size_t n)
{
    FILTERWERK_IN_AVX2_FORMS(box3_row_body<T>(in, out, n));
}

// box_mean3's vertical pass over a row: (a + b + c) times 1/3.
template <class T>
FILTERWERK_FORM_BODY void box3_column_body(const T* __restrict a, const T* __restrict b, const T* __restrict c,
                                           T* __restrict out, size_t n)
{
    const float third = 1.0f / 3.0f;
    for (size_t i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<T, int16_t>) {
            out[i] = saturate16(static_cast<float>(a[i] + b[i] + c[i]) * third);
        } else {
            out[i] = (a[i] + b[i] + c[i]) * third;
        }
    }
}

template <class T>
FILTERWERK_FORMS_ENTRY
void box3_column(const T* __restrict a, const T* __restrict b, const T* __restrict c, T* __restrict out, size_t n)
{
    FILTERWERK_IN_AVX2_FORMS(box3_column_body<T>(a, b, c, out, n));
}

// 3 x 3 box mean over three interleaved channels, as a horizontal pass of
// width 3 followed by a vertical pass of height 3, each sum times the float
// 1/3 and finished by `round` (truncation to int16, or nothing for floats);
// edge values repeat. produce(y, row) fills one input row, consume(y, row)
// takes one output row; every input row is produced once, in order, before
// the output rows that need it.
template <class T, class Round, class Produce, class Consume>
void box_mean3(int32_t width, int32_t height, Round round, Produce produce, Consume consume)
{
    const size_t n = static_cast<size_t>(width) * 3;
    std::vector<T> input(n);
    std::vector<T> ring(3 * n);
    std::vector<T> output(n);
    const float third = 1.0f / 3.0f;
    auto horizontal = [&](int32_t y) {
        produce(y, input.data());
        T* __restrict out = &ring[static_cast<size_t>(y % 3) * n];
        const T* __restrict in = input.data();
        for (const int32_t x : {0, width - 1}) {
            const int32_t l = std::max(x - 1, 0) * 3, c = x * 3, r = std::min(x + 1, width - 1) * 3;
            for (int k = 0; k < 3; ++k) {
                out[c + k] = round((in[l + k] + in[c + k] + in[r + k]) * third);
            }
        }
        // Inside the row the left and right neighbours are 3 values away.
        box3_row(in, out, n);
    };
    horizontal(0);
    for (int32_t y = 0; y < height; ++y) {
        if (y + 1 < height) {
            horizontal(y + 1);
        }
        const T* a = &ring[static_cast<size_t>(std::max(y - 1, 0) % 3) * n];
        const T* b = &ring[static_cast<size_t>(y % 3) * n];
        const T* c = &ring[static_cast<size_t>(std::min(y + 1, height - 1) % 3) * n];
        box3_column(a, b, c, output.data(), n);
        consume(y, output.data());
    }
}

struct LevelParams {
    float lumo;
    float chromo;
    float details;
    InterruptFlag interrupt;
};

// The detail's squared distance from its local mean, scaled: one row of n
// values.
FILTERWERK_FORM_BODY void variance_row_body(const int16_t* __restrict b, const int16_t* __restrict dv,
                                            float* __restrict row, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const int32_t hv = b[i] - dv[i];
        row[i] = static_cast<float>(hv * hv) * 1.53787e-5f;
    }
}

FILTERWERK_FORMS_ENTRY
void variance_row(const int16_t* __restrict b, const int16_t* __restrict dv, float* __restrict row, size_t n)
{
    FILTERWERK_IN_AVX2_FORMS(variance_row_body(b, dv, row, n));
}

// The smoothed detail of a row of n values into b (the local means on the
// way in), sigma per value. No AVX2 clone: the compiler leaves that one's
// loop unvectorised.
void smoothed_row(int16_t* __restrict b,
                                                                    const int16_t* __restrict dv,
                                                                    const float* __restrict var,
                                                                    const float* __restrict sigma, float details,
                                                                    size_t n)
{
    const float gain = details > 0.0f ? details + 1.0f : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const float f = std::min(1.0f, sigma[i] / std::max(var[i], 1.1754944e-38f));
        const int32_t hv = b[i] - dv[i];
        const float result = trunc_small(static_cast<float>(dv[i]) + f * static_cast<float>(hv));
        // Without details the gain is 1, which leaves every result as it is.
        b[i] = saturate16(result * gain);
    }
}

// out[i] = in[i] - up[i]: the detail layer.
FILTERWERK_FORM_BODY void detail_row_body(const int16_t* __restrict in, const int16_t* __restrict up,
                                          int16_t* __restrict out, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<int16_t>(in[i] - up[i]);
    }
}

FILTERWERK_FORMS_ENTRY
void detail_row(const int16_t* __restrict in, const int16_t* __restrict up, int16_t* __restrict out, size_t n)
{
    FILTERWERK_IN_AVX2_FORMS(detail_row_body(in, up, out, n));
}

// out[i] = the coarse level's value plus the detail, within 0 .. 255.
FILTERWERK_FORM_BODY void rebuilt_row_body(const int16_t* __restrict detail, int16_t* __restrict out, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<int16_t>(std::clamp(out[i] + detail[i], 0, 255));
    }
}

FILTERWERK_FORMS_ENTRY
void rebuilt_row(const int16_t* __restrict detail, int16_t* __restrict out, size_t n)
{
    FILTERWERK_IN_AVX2_FORMS(rebuilt_row_body(detail, out, n));
}

// Smooths the detail layer d (w x h) into u: where the local variance of the
// detail is below sigma the detail becomes its local mean.
void smooth_detail(const ImageView& d, const ImageView& u, float sigma_y, float sigma_c, float details)
{
    const int32_t w = d.width;
    const int32_t h = d.height;
    const size_t n = static_cast<size_t>(w) * 3;
    // local means B of the detail, into u
    box_mean3<int16_t>(
        w, h, [](float v) { return saturate16(v); },
        [&](int32_t y, int16_t* row) { std::copy_n(row16(d, y), n, row); },
        [&](int32_t y, const int16_t* row) { std::copy_n(row, n, row16(u, y)); });
    // local variance of H = B - D, then the smoothed detail into u
    std::vector<float> sigma(n);
    for (size_t i = 0; i < n; ++i) {
        sigma[i] = i % 3 == 0 ? sigma_y : sigma_c;
    }
    box_mean3<float>(
        w, h, [](float v) { return v; },
        [&](int32_t y, float* row) { variance_row(row16(u, y), row16(d, y), row, n); },
        [&](int32_t y, const float* var) { smoothed_row(row16(u, y), row16(d, y), var, sigma.data(), details, n); });
}

// One level of the pyramid: `input` and `output` have the same size and may
// be the same image.
int32_t denoise_level(const ImageView& input, const ImageView& output, const ImageView* scratch, int32_t depth,
                      const LevelParams& p)
{
    const int32_t w = input.width;
    const int32_t h = input.height;
    const int32_t hw = (w + 1) / 2;
    const int32_t hh = (h + 1) / 2;
    Plane16 q;
    if (!q.borrow_or_allocate(scratch, 0, hw, hh)) {
        return ERR_NO_MEMORY;
    }
    pyramid_down(&input, &q.view);
    if (is_interrupted(p.interrupt)) {
        return OK;
    }
    Plane16 next;
    if (depth < kLevels - 1) {
        if (!next.borrow_or_allocate(scratch, hh, hw, hh)) {
            return ERR_NO_MEMORY;
        }
        if (const int32_t code = denoise_level(q.view, next.view, nullptr, depth + 1, p); code != OK) {
            return code;
        }
        if (is_interrupted(p.interrupt)) {
            return OK;
        }
    }
    Plane16 u;
    if (!u.borrow_or_allocate(nullptr, 0, w, h)) {
        return ERR_NO_MEMORY;
    }
    pyramid_up(&q.view, &u.view);
    const ImageView& coarse = depth < kLevels - 1 ? next.view : q.view;

    // the detail layer, into the output
    const size_t n = static_cast<size_t>(w) * 3;
    for (int32_t y = 0; y < h; ++y) {
        const int16_t* in = row16(input, y);
        const int16_t* up = row16(u.view, y);
        detail_row(in, up, row16(output, y), n);
    }
    if (is_interrupted(p.interrupt)) {
        return OK;
    }
    const float scale = std::pow(4.0f, static_cast<float>(depth));
    smooth_detail(output, u.view, p.lumo / scale, p.chromo / scale, p.details);
    if (is_interrupted(p.interrupt)) {
        return OK;
    }
    pyramid_up(&coarse, &output);
    for (int32_t y = 0; y < h; ++y) {
        rebuilt_row(row16(u.view, y), row16(output, y), n);
    }
    return OK;
}

inline uint8_t clamp_byte_int(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One row of luma, red and blue difference as int16 triples.
FILTERWERK_FORM_BODY void ycrcb_row_body(const uint8_t* __restrict p, int32_t w, int16_t* __restrict out)
{
    for (int32_t x = 0; x < w; ++x) {
        const int32_t R = p[4 * x + kRed], G = p[4 * x + kGreen], B = p[4 * x + kBlue];
        const int32_t Y = (4899 * R + 9617 * G + 1868 * B + 8192) >> 14;
        out[3 * x] = static_cast<int16_t>(Y);
        out[3 * x + 1] = static_cast<int16_t>(((R - Y) * 11682 + 2105344) >> 14);
        out[3 * x + 2] = static_cast<int16_t>(((B - Y) * 9241 + 2105344) >> 14);
    }
}

FILTERWERK_FORMS_ENTRY
void ycrcb_row(const uint8_t* __restrict p, int32_t w, int16_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(ycrcb_row_body(p, w, out));
}

// One row back to colour, the luma's contrast k / 100 about its middle.
FILTERWERK_FORM_BODY void rgb_row_body(const int16_t* __restrict in, int32_t k, int32_t w, uint8_t* __restrict out)
{
    for (int32_t x = 0; x < w; ++x) {
        const int32_t Y = in[3 * x], Cr = in[3 * x + 1], Cb = in[3 * x + 2];
        const int32_t yy = std::clamp(k * (Y - 128) / 100 + 128, 0, 255);
        out[4 * x + kAlpha] = 255;
        out[4 * x + kRed] = clamp_byte_int(yy + (((Cr - 128) * 22987 + 8192) >> 14));
        out[4 * x + kGreen] = clamp_byte_int(yy + ((2226944 - 5636 * Cb - 11698 * Cr) >> 14));
        out[4 * x + kBlue] = clamp_byte_int(yy + (((Cb - 128) * 29049 + 8192) >> 14));
    }
}

FILTERWERK_FORMS_ENTRY
void rgb_row(const int16_t* __restrict in, int32_t k, int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(rgb_row_body(in, k, w, out));
}

}  // namespace

int32_t apply_pyramid_noisereduction(const ImageView* source, const ImageView* destination, float lumo_sigma,
                                     float chromo_sigma, float details, float contrast, float saturation,
                                     int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    fade = std::clamp(fade, 0, 100);
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const int32_t w = source->width;
    const int32_t h = source->height;
    Plane16 c;
    if (!c.borrow_or_allocate(nullptr, 0, w, h)) {
        return ERR_NO_MEMORY;
    }
    for (int32_t y = 0; y < h; ++y) {
        ycrcb_row(source->row(y), w, row16(c.view, y));
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // Finite parameters only: a NaN sigma would compare false everywhere.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const LevelParams params{finite(lumo_sigma), finite(chromo_sigma), std::clamp(finite(details), -1.0f, 100.0f),
                             interrupt};
    // The pyramid borrows the destination as scratch memory: a stopped or
    // failed run hands back the source rather than half a pyramid.
    const int32_t code = denoise_level(c.view, c.view, destination, 0, params);
    if (code != OK || is_interrupted(interrupt)) {
        copy_image(source, destination);
        return code;
    }
    const int32_t k = static_cast<int32_t>((std::clamp(finite(contrast), -1.0f, 100.0f) + 1.0f) * 100.0f);
    for (int32_t y = 0; y < h; ++y) {
        rgb_row(row16(c.view, y), k, w, destination->row(y));
    }
    int32_t result = OK;
    if (saturation > 0.0f && std::isfinite(saturation)) {
        result = saturation_matrix(destination, destination, saturation + 1.0f);
    }
    return result == OK ? fade_tail(source, destination, fade) : result;
}

int32_t run_pyramid_noisereduction(StaticCall& call)
{
    FrameSpec spec;
    spec.start = DestinationStart::CallerContents;
    return run_frame(call, spec, [&](FrameImages& im) {
        return apply_pyramid_noisereduction(im.src(), im.dst(), call.param<float>(0), call.param<float>(1),
                                            call.param<float>(2), call.param<float>(3), call.param<float>(4),
                                            call.param<int32_t>(5), im.interrupt);
    });
}

}  // namespace Filterwerk
