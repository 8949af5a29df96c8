#include "effects-engine/src/blur/Blurs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/noise/LcgBlocks.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/blur/FocalZoomRow.h"
#include "effects-engine/src/blur/HdrMixRows.h"
#include "effects-engine/src/statics/ImageOverlap.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/blur/RadialSpin.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/SourceRowsFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/blur/ToneLimitedBlur.h"
#include "effects-engine/src/blur/WindowMean.h"
#include "effects-engine/src/blur/ZoomBlurRows.h"

namespace Filterwerk {

namespace {

// The blur window 2 floor(b width / 1250) + 1, the product unsigned; a
// negative amount is no blur.
int32_t blur_window(int32_t b, int32_t width)
{
    const uint64_t half = static_cast<uint64_t>(std::max(b, 0)) * static_cast<uint32_t>(width) / 1250u;
    return static_cast<int32_t>(std::min<uint64_t>(2 * half + 1, INT32_MAX));
}

int32_t blur_image(const ImageView* source, const ImageView* destination, int32_t window, int32_t passes,
                   InterruptFlag interrupt)
{
    window = fit_window(window, destination);
    return box_blur(source, destination, 0, 0, window, window, nullptr, 0, passes, interrupt);
}

// The mask goes into the destination's alpha, then the destination is laid
// over the source: where the mask is 255 the effect shows.
int32_t show_through_mask(const ImageView* mask, const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = merge_plane_masked(mask, destination, destination, 8); code != OK) {
        return code;
    }
    return alpha_over(destination, source, destination);
}

// One row of bytes of a 3 x 3 convolution with taps d0 and d2 bytes to
// either side, in T arithmetic (the caller makes sure every sum fits). The
// coefficients are copied so that the compiler sees no aliasing; the clones
// give the loop wider vectors where the processor has them. Integer
// arithmetic, so every version gives the same bytes.
template <class T>
FILTERWERK_FORM_BODY void convolve_bytes_body(const uint8_t* __restrict r0, const uint8_t* __restrict r1,
                                              const uint8_t* __restrict r2, uint8_t* __restrict out, ptrdiff_t n,
                                              ptrdiff_t d0, ptrdiff_t d2, const int32_t* kernel, int32_t bias)
{
    const T k0 = static_cast<T>(kernel[0]), k1 = static_cast<T>(kernel[1]), k2 = static_cast<T>(kernel[2]);
    const T k3 = static_cast<T>(kernel[3]), k4 = static_cast<T>(kernel[4]), k5 = static_cast<T>(kernel[5]);
    const T k6 = static_cast<T>(kernel[6]), k7 = static_cast<T>(kernel[7]), k8 = static_cast<T>(kernel[8]);
    const T b = static_cast<T>(bias);
    for (ptrdiff_t x = 0; x < n; ++x) {
        const T v = static_cast<T>(k0 * r0[x + d0] + k1 * r0[x] + k2 * r0[x + d2] + k3 * r1[x + d0] + k4 * r1[x]
                                   + k5 * r1[x + d2] + k6 * r2[x + d0] + k7 * r2[x] + k8 * r2[x + d2] + b);
        out[x] = static_cast<uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v));
    }
}

template <class T>
FILTERWERK_FORMS_ENTRY
void convolve_bytes(const uint8_t* __restrict r0, const uint8_t* __restrict r1, const uint8_t* __restrict r2,
                    uint8_t* __restrict out, ptrdiff_t n, ptrdiff_t d0, ptrdiff_t d2, const int32_t* kernel,
                    int32_t bias)
{
    FILTERWERK_IN_AVX2_FORMS(convolve_bytes_body<T>(r0, r1, r2, out, n, d0, d2, kernel, bias));
}

// a b / 255 for two bytes, in 16-bit lanes where the loop is vectorised.
[[gnu::always_inline]] inline uint8_t times_over_255(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(div255_of_product16(static_cast<uint16_t>(a * b)));
}

// out[i] = a[i] b[i] / 255, truncated; out may be b.
FILTERWERK_FORM_BODY void multiply_bytes_body(const uint8_t* __restrict a, const uint8_t* b, uint8_t* out, int32_t n)
{
#pragma GCC ivdep
    for (int32_t i = 0; i < n; ++i) {
        out[i] = times_over_255(a[i], b[i]);
    }
}

FILTERWERK_FORMS_ENTRY
void multiply_bytes(const uint8_t* __restrict a, const uint8_t* b, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(multiply_bytes_body(a, b, out, n));
}

// The screen of each byte with itself, 255 - (255 - v)^2 / 255.
FILTERWERK_FORM_BODY void screen_bytes_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const auto inverse = static_cast<uint8_t>(255 - in[i]);
        out[i] = static_cast<uint8_t>(255 - times_over_255(inverse, inverse));
    }
}

FILTERWERK_FORMS_ENTRY
void screen_bytes(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(screen_bytes_body(in, out, n));
}

// Alpha 255 in each of n pixels, a word at a time.
FILTERWERK_FORM_BODY void make_opaque_body(uint8_t* pixels, int32_t n)
{
    constexpr uint32_t kAlphaBits = 0xFFu << (8 * kAlpha);
    for (int32_t x = 0; x < n; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * x, 4);
        pixel |= kAlphaBits;
        std::memcpy(pixels + 4 * x, &pixel, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void make_opaque(uint8_t* pixels, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(make_opaque_body(pixels, n));
}

}  // namespace

int32_t fit_window(int32_t window, const ImageView* image)
{
    const int32_t limit = std::max(1, std::min(image->width, image->height));
    window = std::clamp(window, 1, limit);
    return window % 2 == 0 ? window - 1 : window;
}

void levels_lut(int32_t lower, int32_t upper, uint8_t* lut)
{
    const double range = static_cast<double>(upper) - lower;
    for (int i = 0; i < 256; ++i) {
        if (range == 0.0) {
            lut[i] = i >= lower ? 255 : 0;
            continue;
        }
        const double v = std::trunc(i * 255 / range - lower * 255.0 / range);
        lut[i] = static_cast<uint8_t>(v <= 0.0 ? 0.0 : (v >= 255.0 ? 255.0 : v));
    }
}

int32_t apply_effect_soften(const ImageView* source, const ImageView* destination, int32_t blur, int32_t fade,
                            InterruptFlag interrupt)
{
    if (const CoreOpening opening = open_core(source, destination, fade); opening.done) {
        return opening.code;
    }
    const int32_t code = blur_image(source, destination, blur_window(blur, source->width), 2, interrupt);
    if (code != OK || is_interrupted(interrupt)) {
        return code;
    }
    return fade_tail(source, destination, fade);
}

namespace {

// The edge-preserving blur's weights of the sharp picture for n pixels from
// the second of a grey row, u = clamp(k (|gx| + |gy|) / 20) of the Sobel
// terms over the rows above and below.
FILTERWERK_FORM_BODY void edge_weights_body(const uint8_t* __restrict up, const uint8_t* __restrict mid,
                                            const uint8_t* __restrict down, uint8_t* __restrict weight, int32_t n,
                                            int32_t k)
{
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = i + 1;
        const int32_t gx = up[x - 1] + 2 * (mid[x - 1] - mid[x + 1]) + down[x - 1] - down[x + 1] - up[x + 1];
        const int32_t gy = 2 * (up[x] - down[x]) + up[x + 1] + up[x - 1] - down[x + 1] - down[x - 1];
        weight[i] = static_cast<uint8_t>(clamp_int(k * (std::abs(gx) + std::abs(gy)) / 20, 0, 255));
    }
}

FILTERWERK_FORMS_ENTRY
void edge_weights(const uint8_t* __restrict up, const uint8_t* __restrict mid, const uint8_t* __restrict down,
                  uint8_t* __restrict weight, int32_t n, int32_t k)
{
    FILTERWERK_IN_AVX2_FORMS(edge_weights_body(up, mid, down, weight, n, k));
}

// (in u + blurred (255 - u)) / 255 per colour channel, alpha 255; the sum
// fits 16 bits.
FILTERWERK_FORM_BODY void mix_by_weight_body(const uint8_t* __restrict in, const uint8_t* __restrict blurred,
                                             const uint8_t* __restrict weight, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint16_t u = weight[x];
        out[4 * x + kAlpha] = 255;
        for (int c = kRed; c <= kBlue; ++c) {
            const auto v = static_cast<uint16_t>(in[4 * x + c] * u + blurred[4 * x + c] * (255 - u));
            out[4 * x + c] = static_cast<uint8_t>(v / 255);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void mix_by_weight(const uint8_t* __restrict in, const uint8_t* __restrict blurred, const uint8_t* __restrict weight,
                   uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(mix_by_weight_body(in, blurred, weight, out, n));
}

}  // namespace

int32_t apply_effect_smartblur(const ImageView* source, const ImageView* destination, int32_t max_blur,
                               int32_t amount, int32_t fade, InterruptFlag interrupt)
{
    PixelBuffer blurred;
    if (const CoreOpening opening = open_core(source, destination, fade, {{&blurred, 4}}); opening.done) {
        return opening.code;
    }
    const int32_t w = source->width, h = source->height;
    const PixelBuffer grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // The blurred copy keeps to each pixel's own surface and colour: a plain
    // blur of a wide window brings hair and background into the skin, and
    // every pixel the edge weight lets through then shows that grey-brown
    // mean.
    const int32_t window = 2 * (std::max(max_blur, 0) / 2) + 1;
    if (const int32_t code = tone_limited_blur(source, blurred.get(), window, interrupt); code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // The edge weight reads the grey lightly blurred as the blurred copy's
    // taps are: the Sobel terms of the plain grey count the grain of skin
    // and each hair as edges, and between such pixels, which keep the
    // source, the ones on the crest of a grain took the blur in full, a
    // pattern of lines that grew with the strength.
    const int32_t k = 100 - std::clamp(amount, 0, 100);
    PixelBuffer smooth_grey(w, h, 1);
    if (smooth_grey.empty()) {
        return ERR_NO_MEMORY;
    }
    const int32_t spread = tone_spread_window(window, source);
    if (const int32_t code = box_blur_plane(grey.get(), smooth_grey.get(), 0, 0, spread, spread, nullptr, 0, 1,
                                            interrupt);
        code != OK || is_interrupted(interrupt)) {
        return code;
    }
    const ImageView& g = smooth_grey.view();
    std::vector<uint8_t> weight(static_cast<size_t>(w));
    for (int32_t y = 1; y < h - 1; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (const int32_t x : {0, w - 1}) {
            std::memcpy(out + 4 * x, in + 4 * x, 4);
            out[4 * x + kAlpha] = 255;
        }
        if (w > 2) {
            edge_weights(g.row(y - 1), g.row(y), g.row(y + 1), weight.data() + 1, w - 2, k);
            mix_by_weight(in + 4, blurred->row(y) + 4, weight.data() + 1, out + 4, w - 2);
        }
    }
    for (const int32_t y : {0, h - 1}) {
        std::memcpy(destination->row(y), source->row(y), 4 * static_cast<size_t>(w));
    }
    return fade_tail(source, destination, fade);
}

namespace {

// The glow on pictures in either byte order. The screened picture, 255 -
// (255 - v)^2 / 255 per colour channel with alpha 255, is made in the
// destination row by row as the blur comes to it; its blur's rows come out
// once every screened row they cover is made, and the screened row under
// each is still whole then. So each row goes through the multiply, the
// levels and the fade while it is in the cache, and no picture of the
// screen or the blur is kept. In the caller's order each screened row is
// turned into the engine's (the blur of the colour alone wants alpha
// first; the screen treats every byte alike), and each finished row is
// turned back before the fade. Every row is written: rows an interrupted
// blur did not reach take the source's.
int32_t orton(const ImageView* source, const ImageView* destination, int32_t blur_width, int32_t lower_intensity,
              int32_t upper_intensity, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (const CoreOpening opening = open_core(source, destination, fade); opening.done) {
        return opening.code;
    }
    const int32_t w = source->width, h = source->height;
    // The glow works in rows alone, but a picture the engine could not hold
    // whole is refused as the cores that hold one refuse it, before a pixel
    // is touched.
    if (int64_t{w} * h * 4 > PixelBuffer::kMaxBytes) {
        return ERR_NO_MEMORY;
    }
    const int64_t wanted = int64_t{std::max(blur_width, 0)} * std::min(w, h) / 100;
    const int32_t window = fit_window(static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX - 1) | 1), destination);
    // The colour blur leaves alpha unset; the blur of the screen's alpha is
    // one value everywhere, the mean of a window of 255s taken across and
    // then down (below 255 for some windows), and the levels keep alpha.
    const WindowMean mean = window_mean(window, window);
    uint8_t alpha[256];
    std::fill(std::begin(alpha), std::end(alpha), static_cast<uint8_t>(mean.of(mean.of(255 * window) * window)));
    uint8_t levels[256];
    levels_lut(lower_intensity, upper_intensity, levels);
    const bool turned = order == PixelOrder::caller;
    int32_t finished = 0;
    const int32_t code = box_blur_colour_rows(
        destination, window, window, 1, interrupt,
        [&](int32_t y, const uint8_t* blurred) {
            const ImageView out = row_view(destination, y);
            multiply_bytes(blurred, out.data, out.data, 4 * w);
            apply_luts4(&out, &out, alpha, levels, levels, levels);
            if (turned) {
                reverse_pixel_bytes(out, out);
            }
            const ImageView in = row_view(source, y);
            fade_tail(&in, &out, fade);
            finished = y + 1;
        },
        [&](int32_t r) {
            const ImageView out = row_view(destination, r);
            screen_bytes(source->row(r), out.data, 4 * w);
            if (turned) {
                reverse_pixel_bytes(out, out);
            }
            make_opaque(out.data, w);
        });
    keep_source_rows(source, destination, finished, h);
    return code;
}

}  // namespace

int32_t apply_effect_orton(const ImageView* source, const ImageView* destination, int32_t blur_width,
                           int32_t lower_intensity, int32_t upper_intensity, int32_t fade, InterruptFlag interrupt)
{
    return orton(source, destination, blur_width, lower_intensity, upper_intensity, fade, interrupt,
                 PixelOrder::engine);
}

int32_t apply_effect_focalsoften(const ImageView* source, const ImageView* destination, int32_t blur,
                                 int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness, int32_t mode,
                                 int32_t fade, InterruptFlag interrupt)
{
    PixelBuffer mask;
    if (const CoreOpening opening = open_core(source, destination, fade, {{&mask, 1}}); opening.done) {
        return opening.code;
    }
    const int32_t w = source->width, h = source->height;
    // Percent values, computed unsigned; beyond 10000 % the circle lies far
    // outside the picture anyway.
    auto percent_of = [](int32_t p, int32_t size, uint64_t divisor) {
        return static_cast<int32_t>(static_cast<uint64_t>(std::clamp(p, 0, 10000)) * static_cast<uint32_t>(size) / divisor);
    };
    const int32_t r = std::max(1, percent_of(radius, w, 200));
    const int32_t cx = percent_of(center_x, w, 100);
    const int32_t cy = percent_of(center_y, h, 100);
    const uint8_t background = mode == 1 ? 255 : 0;
    const uint8_t disc = mode == 1 ? 0 : 255;
    hardness = std::clamp(hardness, 0, 100);
    if (hardness >= 100) {
        fill_plane8(background, mask.get());
        draw_disc(mask.get(), cx, cy, r, disc);
    } else {
        PixelBuffer sharp(w, h, 1);
        if (sharp.empty()) {
            return ERR_NO_MEMORY;
        }
        fill_plane8(background, sharp.get());
        draw_disc(sharp.get(), cx, cy, r, disc);
        const int32_t window = fit_window(2 * ((100 - hardness) / 4) + 1, mask.get());
        if (const int32_t code = box_blur_plane(sharp.get(), mask.get(), 0, 0, window, window, nullptr, 0, 1, interrupt);
            code != OK) {
            return code;
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (const int32_t code = blur_image(source, destination, blur_window(blur, w), 2, interrupt); code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (const int32_t code = show_through_mask(mask.get(), source, destination); code != OK) {
        return code;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_focalzoom(const ImageView* source, const ImageView* destination, int32_t blur,
                               int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness,
                               int32_t blend_mode, int32_t fade, InterruptFlag interrupt)
{
    if (const CoreOpening opening = open_core(source, destination, fade, {}); opening.done) {
        return opening.code;
    }
    const int32_t w = source->width, h = source->height;
    const int64_t m = std::max<int64_t>(1, int64_t{std::clamp(radius, 0, 10000)} * std::min(w, h) / 200);
    hardness = std::clamp(hardness, 0, 101);
    const float t = std::trunc(static_cast<float>(hardness * m / 101));
    const float e = std::trunc((2.0f - static_cast<float>(hardness) / 101.0f) * static_cast<float>(m));
    // Each row's stages after its zoom, while the row is in cache.
    auto finish_row = [&](int32_t y) {
        focal_zoom_finish_row(y, w, center_x, center_y, t, e, source->row(y), destination->row(y), blend_mode);
    };
    // A destination apart from the source takes each row while it is in
    // cache; one over the source waits for the whole zoom, which reads
    // rows of the source other than its own.
    const uint8_t* const source_end = source->row(h - 1) + 4 * ptrdiff_t{w};
    const uint8_t* const destination_end = destination->row(h - 1) + 4 * ptrdiff_t{w};
    const bool apart = source_end <= destination->data || destination_end <= source->data;
    zoom_blur_rows(source, destination, center_x, center_y, std::clamp(blur, 0, 1000), interrupt,
                   apart ? std::function<void(int32_t)>(finish_row) : std::function<void(int32_t)>());
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (!apart) {
        for (int32_t y = 0; y < h; ++y) {
            finish_row(y);
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_radialblur(const ImageView* source, const ImageView* destination, float blur_size,
                                float blur_min_size, float blur_max_size, float center_x_percent,
                                float center_y_percent, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    return radial_blur_rows(source, OutputRows::all(destination), blur_size, blur_min_size, blur_max_size,
                            center_x_percent, center_y_percent, interrupt, PixelOrder::engine);
}

int32_t radial_blur_rows(const ImageView* source, const OutputRows& rows, float blur_size, float blur_min_size,
                         float blur_max_size, float center_x_percent, float center_y_percent,
                         InterruptFlag interrupt, PixelOrder order)
{
    if (source->width != rows.image->width || rows.first < 0 || rows.end() > source->height) {
        return ERR_SIZE_MISMATCH;
    }
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const int32_t w = source->width, h = source->height;
    const float span = 2.0f * finite(blur_size) / 3.0f;
    const float cx = static_cast<float>(w - 1) * finite(center_x_percent) / 100.0f;
    const float cy = static_cast<float>(h - 1) * finite(center_y_percent) / 100.0f;
    // Equal bounds leave the size ratio at 0 instead of dividing by zero;
    // the sample count is kept to what the weights can still tell apart.
    const float range = finite(blur_max_size) - finite(blur_min_size);
    const float ratio = range != 0.0f ? (finite(blur_size) - finite(blur_min_size)) / range : 0.0f;
    const float samples = std::trunc((2.0f - ratio) * span);
    const int32_t n = samples >= 1.0f ? static_cast<int32_t>(std::min(samples, 1000.0f)) : 0;
    RadialSpin spin;
    spin.cx = cx;
    spin.cy = cy;
    spin.n = n;
    spin.alpha = order == PixelOrder::engine ? kAlpha : 3;
    spin.weight.resize(static_cast<size_t>(n) + 1);
    float all = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        spin.weight[k] = std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f;
        all += spin.weight[k];
    }
    spin.step = n > 0 ? span / static_cast<float>(n) : 0.0f;
    spin.total = 2.0f * (all - spin.weight[0]) + spin.weight[0];
    const int32_t first = rows.first, end = rows.end();
    // Pixels four or eight at once read each sample before any of them is
    // written, so a destination over the source takes the pixel loop, which
    // reads and writes in the order it always did.
    const bool apart = rows.row(first) != source->row(first);
    if (apart) {
        prepare_turns(spin);
    }
    if (!apart) {
        for (int32_t y = first; y < end; ++y) {
            uint8_t* out = rows.row(y);
            if (is_interrupted(interrupt)) {
                return OK;
            }
            for (int32_t x = 0; x < w; ++x) {
                if (is_interrupted(interrupt)) {
                    return OK;
                }
                radial_pixel(source, spin, x, y, out + 4 * x);
            }
        }
        return OK;
    }
    // In tiles: the samples of a row lie on lines that cross hundreds of
    // source rows far from the centre, and the next rows that read the same
    // source come only once those have all been read, by then out of cache;
    // a tile's samples lie in a few arcs of the picture that stay in cache
    // down the tile. The interrupt is tested before each row of a tile (and
    // each pixel the library's way); the rows from the stopped tile's top
    // on take the source, as if the destination had started as its copy.
    constexpr int32_t kTile = 64;
    for (int32_t top = first; top < end; top += kTile) {
        for (int32_t left = 0; left < w; left += kTile) {
            const int32_t right = std::min(w, left + kTile);
            for (int32_t y = top, bottom = std::min(end, top + kTile); y < bottom; ++y) {
                if (is_interrupted(interrupt)
                    || !radial_span(source, spin, y, left, right, rows.row(y), true, interrupt)) {
                    for (int32_t kept = top; kept < end; ++kept) {
                        std::memcpy(rows.row(kept), source->row(kept), 4 * static_cast<size_t>(w));
                    }
                    return OK;
                }
            }
        }
    }
    return OK;
}

namespace {

// acc[i] += row[i] over n bytes: one sample of the motion blur for a run of
// pixels, every byte of them (alpha too, never read).
template <class Sum>
FILTERWERK_FORM_BODY void add_bytes_body(Sum* __restrict acc, const uint8_t* __restrict row, ptrdiff_t n)
{
    for (ptrdiff_t i = 0; i < n; ++i) {
        acc[i] = static_cast<Sum>(acc[i] + row[i]);
    }
}

template <class Sum>
FILTERWERK_FORMS_ENTRY
void add_bytes(Sum* __restrict acc, const uint8_t* __restrict row, ptrdiff_t n)
{
    FILTERWERK_IN_AVX2_FORMS(add_bytes_body<Sum>(acc, row, n));
}

// acc[i] += a[i] + b[i] + c[i] + d[i]: four samples at once, the sums
// read and written once.
template <class Sum>
FILTERWERK_FORM_BODY void add_bytes4_body(Sum* __restrict acc, const uint8_t* __restrict a, const uint8_t* __restrict b,
                                          const uint8_t* __restrict c, const uint8_t* __restrict d, ptrdiff_t n)
{
    for (ptrdiff_t i = 0; i < n; ++i) {
        acc[i] = static_cast<Sum>(acc[i] + static_cast<Sum>(static_cast<Sum>(a[i] + b[i]) + static_cast<Sum>(c[i] + d[i])));
    }
}

template <class Sum>
FILTERWERK_FORMS_ENTRY
void add_bytes4(Sum* __restrict acc, const uint8_t* __restrict a, const uint8_t* __restrict b,
                const uint8_t* __restrict c, const uint8_t* __restrict d, ptrdiff_t n)
{
    FILTERWERK_IN_AVX2_FORMS(add_bytes4_body<Sum>(acc, a, b, c, d, n));
}

// The sums of the motion blur's samples of row y for the pixels x0..x1 - 1,
// acc[4 (x - x0) + c] for channel c, each sample added as a run of bytes;
// samples beyond the picture are left out. Sum holds `offsets` samples of
// 255.
template <class Sum, class RowOf>
void motion_sums(RowOf row_of, int64_t w, int64_t h, const std::vector<std::pair<int64_t, int64_t>>& offsets,
                 int32_t y, int32_t x0, int32_t x1, Sum* acc)
{
    std::fill(acc, acc + 4 * ptrdiff_t{x1 - x0}, Sum{0});
    // Each sample in the picture's rows: its source row at the strip's
    // first pixel and the pixels it covers.
    struct Run {
        const uint8_t* row;
        int64_t first, end;
    };
    Run runs[4];
    int used = 0;
    auto add = [&](const Run& r, int64_t from, int64_t to) {
        if (from < to) {
            add_bytes(acc + 4 * (from - x0), r.row + 4 * from, 4 * (to - from));
        }
    };
    // Four runs go in one pass over their common pixels, the ends one by one.
    auto flush = [&] {
        int64_t from = x0, to = x1;
        for (int i = 0; i < used; ++i) {
            from = std::max(from, runs[i].first);
            to = std::min(to, runs[i].end);
        }
        if (used < 4 || from >= to) {
            for (int i = 0; i < used; ++i) {
                add(runs[i], runs[i].first, runs[i].end);
            }
        } else {
            add_bytes4(acc + 4 * (from - x0), runs[0].row + 4 * from, runs[1].row + 4 * from, runs[2].row + 4 * from,
                       runs[3].row + 4 * from, 4 * (to - from));
            for (int i = 0; i < used; ++i) {
                add(runs[i], runs[i].first, from);
                add(runs[i], to, runs[i].end);
            }
        }
        used = 0;
    };
    for (const auto& [ox, oy] : offsets) {
        const int64_t sy = y + oy;
        if (sy < 0 || sy >= h) {
            continue;
        }
        const int64_t first = std::max<int64_t>(x0, -ox), end = std::min<int64_t>(x1, w - ox);
        if (first < end) {
            runs[used++] = {row_of(sy) + 4 * ox, first, end};
            if (used == 4) {
                flush();
            }
        }
    }
    flush();
}

// The means of the motion blur's row of n pixels, a byte at a time: sum /
// count, the pixel's own where no sample falls in the picture, then mixed
// with the noise (Noisy); count and noise come per byte, alpha is left to
// the caller. The quotient truncated is the integer one: the mean is at most
// 255 and count below 2^16 for 16-bit sums (2^31 for doubles), so the true
// quotient's fraction never rounds up to the next integer. Without noise the
// mix (mean x 100) / 100 is the mean itself.
template <class Sum, class Count, bool Noisy>
FILTERWERK_FORM_BODY void motion_means_body(const Sum* __restrict acc, const Count* __restrict count,
                                            const uint16_t* __restrict noise_of, const uint8_t* __restrict own,
                                            uint8_t* __restrict out, int32_t n, int32_t keep)
{
    using Real = std::conditional_t<sizeof(Sum) == 2, float, double>;
    const auto keep16 = static_cast<uint16_t>(keep);
    for (int32_t i = 0; i < 4 * n; ++i) {
        const Count c = count[i];
        const uint8_t o = own[i];
        const auto q = static_cast<uint16_t>(static_cast<Real>(acc[i]) / static_cast<Real>(c > 0 ? c : 1));
        const uint16_t mean = c > 0 ? q : o;
        if constexpr (Noisy) {
            // noise x r + mean x (100 - noise) with r and the mean at most
            // 255: at most 25500, so 16 bits hold it and the quotient is a
            // byte.
            out[i] = static_cast<uint8_t>(static_cast<uint16_t>(noise_of[i] + mean * keep16) / 100);
        } else {
            out[i] = static_cast<uint8_t>(mean);
        }
    }
}

template <class Sum, class Count, bool Noisy>
FILTERWERK_FORMS_ENTRY
void motion_means(const Sum* __restrict acc, const Count* __restrict count, const uint16_t* __restrict noise_of,
                  const uint8_t* __restrict own, uint8_t* __restrict out, int32_t n, int32_t keep)
{
    FILTERWERK_IN_AVX2_FORMS(motion_means_body<Sum, Count, Noisy>(acc, count, noise_of, own, out, n, keep));
}

// The means of a row, then its alpha 255.
template <class Sum, class Count>
void motion_row(const Sum* acc, const Count* count, const uint16_t* noise_of, const uint8_t* own, uint8_t* out,
                int32_t n, int32_t noise)
{
    if (noise > 0) {
        motion_means<Sum, Count, true>(acc, count, noise_of, own, out, n, 100 - noise);
    } else {
        motion_means<Sum, Count, false>(acc, count, noise_of, own, out, n, 100);
    }
    for (int32_t x = 0; x < n; ++x) {
        out[4 * x + kAlpha] = 255;
    }
}

// The motion blur's sample offsets (x, y), the same for every pixel: L of
// them along the direction, L from the distance and the picture's shorter
// side; and the rows they reach above and below a pixel's own.
struct MotionSamples {
    std::vector<std::pair<int64_t, int64_t>> offsets;
    int64_t above = 0, below = 0;
};

MotionSamples motion_samples(int32_t distance, int32_t angle, int32_t w, int32_t h)
{
    MotionSamples samples;
    const int64_t L = int64_t{std::clamp(distance, 0, 1000)} * std::min(w, h) / 1000;
    const double rad = static_cast<double>(angle) * 3.141592653589793 / 180.0;
    const int64_t dx = static_cast<int64_t>(std::cos(rad) * static_cast<double>(L));
    const int64_t dy = static_cast<int64_t>(std::sin(rad) * static_cast<double>(L));
    for (int64_t k = -(L / 2); k <= L / 2 - 1; ++k) {
        samples.offsets.push_back({k * dx / L, k * dy / L});
    }
    for (const auto& [ox, oy] : samples.offsets) {
        samples.above = std::min(samples.above, oy);
        samples.below = std::max(samples.below, oy);
    }
    return samples;
}

// The motion blur's rows first .. end - 1 into destination (its row 0 the
// result's row first) from the engine-order rows top .. of a picture of
// height h held by region (its row 0 the picture's row top): every row the
// samples of those rows reach. In place where
// destination is region.
int32_t motion_blur_region(const ImageView* region, int32_t top, int32_t h, const ImageView* destination,
                           int32_t first, int32_t end, const MotionSamples& samples, int32_t distance, int32_t angle,
                           bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade,
                           InterruptFlag interrupt)
{
    // The samples come from the source itself, or from copies of its rows
    // where they are colourised or the destination is the source: a ring of
    // the rows the samples of one row reach, made in order as the rows go
    // down.
    const bool copied = colorize || share_memory(region, destination);
    const int32_t w = region->width;
    noise = std::clamp(noise, 0, 100);
    const auto& [offsets, above, below] = samples;
    const auto span = static_cast<int32_t>(std::min<int64_t>(h, below - above + 1));
    PixelBuffer ring, grey;
    if (copied) {
        ring = PixelBuffer(w, span, 4);
        grey = PixelBuffer(w, 1, 1);
        if (ring.empty() || grey.empty()) {
            return ERR_NO_MEMORY;
        }
    }
    // One hue and saturation for the whole picture, the value from the grey
    // level: every colour the picture takes is one of 256, made by the same
    // conversion a pixel at a time would make; each as a pixel's word, alpha
    // 0, to be or-ed with the source's alpha.
    constexpr uint32_t kAlphaBits = 0xFFu << (8 * kAlpha);
    uint32_t colour[256] = {};
    if (colorize) {
        const uint8_t hue8 = static_cast<uint8_t>(std::clamp(hue, 0, 255));
        const auto sat = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{s} * 255 / 50, 0, 255));
        for (int g = 0; g < 256; ++g) {
            const auto value = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{v} * g / 50, 0, 255));
            const Rgb rgb = hsv_to_rgb_pixel(hue8, sat, value);
            uint8_t word[4] = {0, 0, 0, 0};
            word[kRed] = clamp_byte(rgb.r);
            word[kGreen] = clamp_byte(rgb.g);
            word[kBlue] = clamp_byte(rgb.b);
            std::memcpy(&colour[g], word, 4);
        }
    }
    // Rows of the ring are made from the source before the destination's
    // row of the same number is written: the samples of row y reach row y
    // itself and those below it that the ring takes in first.
    const auto source_row = [&](int64_t r) { return region->row(static_cast<int32_t>(r - top)); };
    int64_t made = std::max<int64_t>(first + above, 0) - 1;
    auto make_to = [&](int64_t r) {
        for (r = std::min<int64_t>(r, h - 1); copied && made < r;) {
            ++made;
            const uint8_t* p = source_row(made);
            uint8_t* out = ring->row(static_cast<int32_t>(made % span));
            if (!colorize) {
                std::memcpy(out, p, 4 * static_cast<size_t>(w));
                continue;
            }
            const ImageView in{source_row(made), 1, w, region->stride_bytes};
            gray_plane(&in, grey.get());
            const uint8_t* g = grey->row(0);
            for (int32_t x = 0; x < w; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, p + 4 * x, 4);
                pixel = (pixel & kAlphaBits) | colour[g[x]];
                std::memcpy(out + 4 * x, &pixel, 4);
            }
        }
    };
    auto row_of = [&](int64_t r) -> const uint8_t* {
        return copied ? ring->row(static_cast<int32_t>(r % span)) : source_row(r);
    };
    // The fade mixes the rows with the source's as they were.
    const auto fade_rows = [&] {
        const ImageView own{source_row(first), end - first, w, region->stride_bytes};
        return fade_tail(&own, destination, fade);
    };
    // Stopped at row y: that row and the ones after it keep the source's,
    // as a destination that started as its copy would.
    const auto keep_source_from = [&](int32_t y) {
        for (; y < end; ++y) {
            if (source_row(y) != destination->row(y - first)) {
                std::memcpy(destination->row(y - first), source_row(y), 4 * static_cast<size_t>(w));
            }
        }
        return OK;
    };
    if (is_interrupted(interrupt)) {
        return keep_source_from(first);
    }
    if (distance == 0 && angle == 0 && noise == 0) {
        for (int32_t y = first; y < end; ++y) {
            make_to(y);
            if (row_of(y) != destination->row(y - first)) {
                std::memcpy(destination->row(y - first), row_of(y), 4 * static_cast<size_t>(w));
            }
        }
        return fade_rows();
    }
    // The engine generator's steps from the look's own seed, w of them a
    // row from the picture's first.
    uint32_t noise_state = 0x4D424C52u;
    if (noise > 0 && first > 0) {
        LcgJump row_jump;
        for (int32_t x = 0; x < w; ++x) {
            row_jump = {row_jump.a * kLcgMultiplier, row_jump.c * kLcgMultiplier + kLcgIncrement};
        }
        for (int32_t y = 0; y < first; ++y) {
            noise_state = row_jump.a * noise_state + row_jump.c;
        }
    }
    // Each row's sums are built a sample at a time over a strip of pixels
    // whose sums stay in the first level of cache; 16-bit sums hold up to
    // 257 samples of 255.
    constexpr int32_t kStrip = 1024;
    const bool narrow = offsets.size() <= 257;
    std::vector<uint16_t> sums16(narrow ? 4 * kStrip : 0);
    std::vector<uint32_t> sums32(narrow ? 0 : 4 * kStrip);
    // Counts per byte in 16 bits where the sums are (at most 257 samples).
    std::vector<int32_t> count(static_cast<size_t>(w) + 1);
    std::vector<uint16_t> count16(narrow ? 4 * static_cast<size_t>(w) : 0);
    std::vector<int32_t> count32(narrow ? 0 : 4 * static_cast<size_t>(w));
    std::vector<uint16_t> noise_of(4 * static_cast<size_t>(w), 0);
    std::vector<int32_t> steps(noise > 0 ? w : 0);
    for (int32_t y = first; y < end; ++y) {
        if (is_interrupted(interrupt)) {
            return keep_source_from(y);
        }
        // How many samples of each pixel fall in the picture: each sample's
        // run of pixels, counted by its ends.
        std::fill(count.begin(), count.end(), 0);
        for (const auto& [ox, oy] : offsets) {
            const int64_t first = std::max<int64_t>(0, -ox), end = std::min<int64_t>(w, w - ox);
            if (y + oy >= 0 && y + oy < h && first < end) {
                ++count[first];
                --count[end];
            }
        }
        for (int32_t x = 1; x < w; ++x) {
            count[x] += count[x - 1];
        }
        for (int32_t x = 0; x < w; ++x) {
            if (narrow) {
                std::fill_n(&count16[4 * size_t{uint32_t(x)}], 4, static_cast<uint16_t>(count[x]));
            } else {
                std::fill_n(&count32[4 * size_t{uint32_t(x)}], 4, count[x]);
            }
        }
        // The generator's steps in pixel order; with no noise they change nothing.
        if (noise > 0) {
            lcg_values(noise_state, steps.data(), w);
            for (int32_t x = 0; x < w; ++x) {
                std::fill_n(&noise_of[4 * size_t{uint32_t(x)}], 4, static_cast<uint16_t>(noise * (steps[x] % 256)));
            }
        }
        make_to(y + below);
        uint8_t* out = destination->row(y - first);
        const uint8_t* own = row_of(y);
        for (int32_t x0 = 0; x0 < w; x0 += kStrip) {
            const int32_t x1 = std::min(w, x0 + kStrip);
            if (narrow) {
                motion_sums(row_of, w, h, offsets, y, x0, x1, sums16.data());
                motion_row(sums16.data(), &count16[4 * x0], &noise_of[4 * x0], own + 4 * x0, out + 4 * x0, x1 - x0,
                           noise);
            } else {
                motion_sums(row_of, w, h, offsets, y, x0, x1, sums32.data());
                motion_row(sums32.data(), &count32[4 * x0], &noise_of[4 * x0], own + 4 * x0, out + 4 * x0, x1 - x0,
                           noise);
            }
        }
    }
    return fade_rows();
}

}  // namespace

int32_t motion_blur_rows(const ImageView* source, const OutputRows& rows, int32_t distance, int32_t angle,
                         bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade,
                         InterruptFlag interrupt, PixelOrder order)
{
    if (source->width != rows.image->width || rows.first < 0 || rows.end() > source->height) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t w = source->width, h = source->height, first = rows.first, end = rows.end();
    if (std::clamp(fade, 0, 100) == 100) {
        for (int32_t y = first; y < end; ++y) {
            std::memcpy(rows.row(y), source->row(y), 4 * static_cast<size_t>(w));
        }
        return OK;
    }
    // A picture the engine could not copy is refused as the copy would be,
    // before a pixel is touched.
    if (int64_t{w} * h * 4 > PixelBuffer::kMaxBytes) {
        return ERR_NO_MEMORY;
    }
    // Only the rows the samples of these rows reach are read, in engine
    // order; the rows are written in engine order and turned in place.
    const MotionSamples samples = motion_samples(distance, angle, w, h);
    const auto top = static_cast<int32_t>(std::max<int64_t>(0, first + samples.above));
    const auto bottom = static_cast<int32_t>(std::min<int64_t>(h, end + samples.below));
    PixelBuffer copy;
    const ImageView region = engine_order_rows(source, top, bottom, order, copy);
    if (region.data == nullptr) {
        return ERR_NO_MEMORY;
    }
    const int32_t code = motion_blur_region(&region, top, h, rows.image, first, end, samples, distance, angle,
                                            colorize, hue, s, v, noise, fade, interrupt);
    if (code == OK && order == PixelOrder::caller) {
        reverse_pixel_bytes(*rows.image, *rows.image);
    }
    return code;
}

int32_t apply_effect_motionblur(const ImageView* source, const ImageView* destination, int32_t distance,
                                int32_t angle, bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise,
                                int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    return motion_blur_rows(source, OutputRows::all(destination), distance, angle, colorize, hue, s, v, noise, fade,
                            interrupt, PixelOrder::engine);
}

namespace {

}  // namespace

int32_t apply_effect_hdr(const ImageView* source, const ImageView* destination, int32_t blur, float unsharp,
                         float saturation, int32_t mode, int32_t fade, InterruptFlag interrupt)
{
    if (const CoreOpening opening = open_core(source, destination, fade); opening.done) {
        return opening.code;
    }
    const int32_t w = source->width, h = source->height;
    const int64_t k = (int64_t{std::max(blur, 0)} * std::min(w, h) / 200) | 1;
    const double t = std::round((((static_cast<double>(k) - 1) * 0.5 - 1) * 0.3 + 0.8) * 2);
    unsharp = std::isfinite(unsharp) ? std::clamp(unsharp, -10.0f, 10.0f) : 0.0f;
    const int32_t amount = static_cast<int32_t>(unsharp * 2.0f * 255.0f);
    const bool in_place = source->data == destination->data && source->stride_bytes == destination->stride_bytes;
    if (t >= 2 && (in_place || !share_memory(source, destination))) {
        // The mix takes each blurred row as the blur hands it out: no
        // picture of the blur, and the blur of the colours alone (the mix
        // reads no alpha of it). The source rows up to it are read for the
        // last time, so the destination may be the source.
        const int32_t window = fit_window(static_cast<int32_t>(std::min(t, 2147483646.0)) | 1, destination);
        if (const int32_t code = box_blur_colour_rows(source, window, window, 3, interrupt,
                                                      [&](int32_t y, const uint8_t* blurred) {
                                                          hdr_mix(source->row(y), blurred, destination->row(y), w,
                                                                  amount, mode);
                                                      });
            code != OK) {
            return code;
        }
    } else {
        if (t >= 2) {
            const int32_t window = static_cast<int32_t>(std::min(t, 2147483646.0)) | 1;
            if (const int32_t code = blur_image(source, destination, window, 3, interrupt); code != OK) {
                return code;
            }
        } else {
            copy_image(source, destination);
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
        for (int32_t y = 0; y < h; ++y) {
            hdr_mix(source->row(y), destination->row(y), destination->row(y), w, amount, mode);
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (saturation >= 0.01f && std::isfinite(saturation)) {
        if (const int32_t code = saturation_matrix(destination, destination, saturation + 1.0f); code != OK) {
            return code;
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t convolve3x3(const ImageView* source, const ImageView* destination, const int32_t* kernel, int32_t bias,
                    int32_t fade, float scale, PixelOrder order)
{
    // In the caller's order each pixel's bytes are reversed: alpha last,
    // the colours before it.
    const int alpha = order == PixelOrder::engine ? kAlpha : 3 - kAlpha;
    const int first_colour = order == PixelOrder::engine ? kRed : 3 - kBlue;
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    // Offsets beyond the picture all clamp to its edges.
    const float limit = static_cast<float>(std::max(w, h));
    scale = std::isfinite(scale) ? std::clamp(scale, -limit, limit) : 0.0f;
    int32_t off[3];
    for (int k = -1; k <= 1; ++k) {
        off[k + 1] = static_cast<int32_t>(static_cast<float>(k) * scale);
    }
    const int32_t reach = std::max(std::abs(off[0]), std::abs(off[2]));
    // With coefficients of at most 2^16 every sum fits in 32 bits, and a bias
    // beyond 2^28 saturates the same way as the exact one.
    const bool small = std::all_of(kernel, kernel + 9, [](int32_t k) { return k >= -65536 && k <= 65536; });
    const int32_t b32 = std::clamp(bias, -(1 << 28), 1 << 28);
    int64_t magnitude = std::abs(int64_t{b32});
    for (int k = 0; k < 9; ++k) {
        magnitude += 255 * std::abs(int64_t{kernel[k]});
    }
    const bool fits16 = magnitude <= 32767;
    for (int32_t i = 0; i < h; ++i) {
        const uint8_t* rows[3];
        for (int k = 0; k < 3; ++k) {
            rows[k] = source->row(std::clamp(i + off[k], 0, h - 1));
        }
        const uint8_t* in = source->row(i);
        uint8_t* out = destination->row(i);
        int32_t inner_begin = std::min(reach, w), inner_end = std::max(w - reach, inner_begin);
        if (small && inner_end > inner_begin) {
            // Every byte of the inner columns, alpha included, in one loop the
            // compiler vectorises; alpha and transparent pixels are put right
            // below.
            const ptrdiff_t d0 = 4 * ptrdiff_t{off[0]}, d2 = 4 * ptrdiff_t{off[2]};
            const ptrdiff_t first = 4 * ptrdiff_t{inner_begin}, last = 4 * ptrdiff_t{inner_end};
            if (fits16) {
                convolve_bytes<int16_t>(rows[0] + first, rows[1] + first, rows[2] + first, out + first, last - first,
                                        d0, d2, kernel, b32);
            } else {
                convolve_bytes<int32_t>(rows[0] + first, rows[1] + first, rows[2] + first, out + first, last - first,
                                        d0, d2, kernel, b32);
            }
        } else {
            inner_begin = inner_end = w;
        }
        for (int32_t j = 0; j < w; ++j) {
            if (in[4 * j + alpha] == 0) {
                std::memcpy(out + 4 * j, in + 4 * j, 4);
                continue;
            }
            out[4 * j + alpha] = in[4 * j + alpha];
            if (j >= inner_begin && j < inner_end) {
                continue;
            }
            int32_t cols[3];
            for (int l = 0; l < 3; ++l) {
                cols[l] = std::clamp(j + off[l], 0, w - 1);
            }
            for (int c = first_colour; c < first_colour + 3; ++c) {
                int64_t sum = bias;
                for (int k = 0; k < 3; ++k) {
                    for (int l = 0; l < 3; ++l) {
                        sum += int64_t{kernel[3 * k + l]} * rows[k][4 * cols[l] + c];
                    }
                }
                out[4 * j + c] = static_cast<uint8_t>(sum <= 0 ? 0 : (sum >= 255 ? 255 : sum));
            }
        }
    }
    // No early copy at fade 100: the mix with weight 0 gives the source.
    fade = std::clamp(fade, 0, 100);
    return fade == 100 ? fade_mix(destination, 0, source, destination) : fade_tail(source, destination, fade);
}

int32_t run_effect_soften(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_soften(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1), im.interrupt);
    });
}

int32_t run_effect_smartblur(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_smartblur(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      call.param<int32_t>(2), im.interrupt);
    });
}

// The glow treats red, green and blue alike and writes every row: it works
// on the caller's arrays in their own order, which saves the usual frame's
// copy of the source and its two conversions.
int32_t run_effect_orton(StaticCall& call)
{
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return orton(source, destination, call.param<int32_t>(0), call.param<int32_t>(1), call.param<int32_t>(2),
                     call.param<int32_t>(3), interrupt, order);
    });
}

int32_t run_effect_focalsoften(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_focalsoften(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                        call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                        call.param<int32_t>(5), call.param<int32_t>(6), im.interrupt);
    });
}

int32_t run_effect_focalzoom(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_focalzoom(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                      call.param<int32_t>(5), call.param<int32_t>(6), im.interrupt);
    });
}

// The spin blur treats red, green and blue alike and makes every row from the
// whole source: it runs on the caller's arrays, the one-call form as the row
// form of all rows.
int32_t run_effect_RadialBlur(StaticCall& call) { return run_source_rows_of<5>(call, kAllRows, radial_blur_rows); }
int32_t run_effect_RadialBlur_rows(StaticCall& call) { return run_source_rows_of<5>(call, 5, radial_blur_rows); }

// The motion blur makes each row from the source rows its samples reach and
// treats red, green and blue alike but for the colourising, which it does
// in engine order on the rows it reads: it runs on the caller's arrays, the
// one-call form as the row form of all rows.
namespace {

int32_t run_motionblur_rows(StaticCall& call, int32_t first_row_param)
{
    return run_source_rows(call, first_row_param,
                           [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                               PixelOrder order) {
                               return motion_blur_rows(source, rows, call.param<int32_t>(0), call.param<int32_t>(1),
                                                       call.param<bool>(2), call.param<int32_t>(3),
                                                       call.param<int32_t>(4), call.param<int32_t>(5),
                                                       call.param<int32_t>(6), call.param<int32_t>(7), interrupt,
                                                       order);
                           });
}

}  // namespace

int32_t run_effect_motionblur(StaticCall& call) { return run_motionblur_rows(call, kAllRows); }
int32_t run_effect_motionblur_rows(StaticCall& call) { return run_motionblur_rows(call, 8); }

int32_t run_effect_hdr(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_hdr(im.src(), im.dst(), call.param<int32_t>(0), call.param<float>(1),
                                call.param<float>(2), call.param<int32_t>(3), call.param<int32_t>(4), im.interrupt);
    });
}

namespace {

// The convolution treats the colours alike and writes every pixel: it works
// on the caller's arrays in their own order, which saves the usual frame's
// picture of the source and its two conversions.
int32_t run_convolve3x3(StaticCall& call, const int32_t* kernel)
{
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag, PixelOrder order) {
        return convolve3x3(source, destination, kernel, call.param<int32_t>(0), call.param<int32_t>(2),
                           call.param<float>(1), order);
    });
}

}  // namespace

int32_t run_effect_Sharpen(StaticCall& call)
{
    static constexpr int32_t kSharpen[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
    return run_convolve3x3(call, kSharpen);
}

int32_t run_effect_embossConvolution(StaticCall& call)
{
    static constexpr int32_t kEmboss[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 1};
    return run_convolve3x3(call, kEmboss);
}

}  // namespace Filterwerk
