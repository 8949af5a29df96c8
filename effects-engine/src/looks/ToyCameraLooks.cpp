#include "effects-engine/src/looks/ToyCameraLooks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/looks/ExposureRows.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/looks/Vignette.h"

namespace Filterwerk {

namespace {

int32_t wrap(int64_t v, int32_t n) { return static_cast<int32_t>(((v % n) + n) % n); }

// The two tinted copies of a row, as one word per pixel of the source: the
// red copy is (t, k t / 255, k t / 255) and the cyan copy (k m / 255, m, m),
// from max m, min n, t = m - 5 and k = 255 - (the HSV saturation + 5); a
// word holds t, k t / 255, k m / 255 and m from its low byte.
//
// hsv_saturation is the saturation of the 256-entry reciprocal table with
// the entry computed instead of gathered; the products of two bytes are
// divided by 255 with quotient_by_255, so the loop vectorises with the
// formula's results.
FILTERWERK_FORM_BODY void tinted_copies_row_body(const uint8_t* __restrict in, uint32_t* __restrict copies, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t word = load_pixel(in + 4 * x);
        const int32_t r = channel(word, kRed), g = channel(word, kGreen), b = channel(word, kBlue);
        const int32_t m = max3(r, g, b);
        const int32_t o = clamp_byte(hsv_saturation(m, min3(r, g, b)) + 5);
        const auto tint = static_cast<uint32_t>(clamp_byte(m - 5));
        const auto k = static_cast<uint32_t>(255 - o);
        copies[x] = tint | quotient_by_255(k * tint) << 8 | quotient_by_255(k * static_cast<uint32_t>(m)) << 16 |
                    static_cast<uint32_t>(m) << 24;
    }
}

FILTERWERK_FORMS_ENTRY
void tinted_copies_row(const uint8_t* __restrict in, uint32_t* __restrict copies, int32_t n)
{
    FILTERWERK_IN_FORMS(tinted_copies_row_body(in, copies, n));
}

// Pixel x of out: red hard_light(t, km), green and blue hard_light(kt, m),
// t and kt from red[x] (the red copy's word), km and m from cyan[x]; alpha
// from in, which may be out itself.
FILTERWERK_FORM_BODY void double_exposure_row_body(const uint8_t* in, const uint32_t* __restrict red,
                                                   const uint32_t* __restrict cyan, uint8_t* out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t r = red[x], c = cyan[x];
        const auto red_value = static_cast<uint32_t>(hard_light(channel(r, 0), channel(c, 2)));
        const auto rest = static_cast<uint32_t>(hard_light(channel(r, 1), channel(c, 3)));
        store_pixel(out + 4 * x, pixel_word(in[4 * x + kAlpha], red_value, rest, rest));
    }
}

FILTERWERK_FORMS_ENTRY
void double_exposure_row(const uint8_t* in, const uint32_t* __restrict red, const uint32_t* __restrict cyan,
                         uint8_t* out, int32_t n)
{
    FILTERWERK_IN_FORMS(double_exposure_row_body(in, red, cyan, out, n));
}

// The runs of a row whose pixel x (from <= x < to <= width) is pixel
// (x + start) mod width of another row, 0 <= start < width: fn(x, source x,
// length) for each run in which both advance together.
template <class Fn>
void cyclic_runs(int32_t from, int32_t to, int32_t start, int32_t width, Fn&& fn)
{
    const int32_t split = std::clamp(width - start, from, std::max(from, to));
    if (split > from) {
        fn(from, from + start, split - from);
    }
    if (to > split) {
        fn(split, split + start - width, to - split);
    }
}

}  // namespace

int32_t apply_holgaart1(const ImageView* source, const ImageView* destination, int32_t left, int32_t right,
                        int32_t fade, InterruptFlag interrupt)
{
    if (fade == 100) {
        copy_image(source, destination);
        return OK;
    }
    const int32_t w = destination->width;
    const int32_t shift_left = std::clamp(left, 0, 100) * w / 200;
    const int32_t shift_right = std::clamp(right, 0, 100) * w / 200;
    if (is_interrupted(interrupt)) {
        keep_source_rows(source, destination, 0, destination->height);
        return OK;
    }
    // The red- and cyan-tinted copies of one row (the shifts wrap within the
    // row): pixel x of the result blends red pixel x + shift_left with cyan
    // pixel x - shift_right, so the row falls into at most three runs in
    // which both copies are read at plain offsets.
    std::vector<uint32_t> copies(static_cast<size_t>(w));
    const int32_t red_at = shift_left % w, cyan_at = (w - shift_right % w) % w;
    const int32_t first_wrap = std::min(w - red_at, w - cyan_at), second_wrap = std::max(w - red_at, w - cyan_at);
    const int32_t cuts[] = {0, first_wrap, second_wrap, w};
    int32_t code = OK, rows_done = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        tinted_copies_row(source->row(y), copies.data(), w);
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        for (int run = 0; run < 3; ++run) {
            const int32_t x = cuts[run], n = cuts[run + 1] - x;
            if (n > 0) {
                const int32_t red_x = x + red_at - (x >= w - red_at ? w : 0);
                const int32_t cyan_x = x + cyan_at - (x >= w - cyan_at ? w : 0);
                double_exposure_row(in_row.data + 4 * x, copies.data() + red_x, copies.data() + cyan_x,
                                    out_row.data + 4 * x, n);
            }
        }
        if (code == OK) {
            code = fade_tail(&in_row, &out_row, fade);
        }
        rows_done = y + 1;
    });
    if (!done) {
        keep_source_rows(source, destination, rows_done, destination->height);
        return OK;
    }
    return code;
}

namespace {

// apply_holgaart4 on pictures in either byte order (PixelOrder.h): the
// copies, the resampler and the fade treat every byte alike; the exposures
// and the vignette take the order.
int32_t holgaart4(const ImageView* source, const ImageView* destination, int32_t left, int32_t right, int32_t v,
                  const ImageView* overlay, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    const int32_t shift_x = (100 - wrap(left, 100)) * w / 100;
    const auto shift_y = static_cast<int32_t>(static_cast<uint32_t>(h * 0.045));
    const bool second_exposure = right < 100;
    const auto j = static_cast<int32_t>(static_cast<uint32_t>(h * 0.065));
    const int32_t p = second_exposure ? std::max(0, right) * w / 100 : w;
    // Row y of the source shifted cyclically right and down is source row
    // y - shift_y read from pixel start on (two runs of that row). It is
    // multiplied into the overlay after doubling the lower half of each
    // channel, min(255 k >> 7, 255); from row j and column p on, the second
    // exposure then replaces that with the hard light of the same shifted
    // pixel over the source pixel j rows up and p columns left. Both stages
    // read the shifted row of the same y, so one pass over the rows does
    // both, straight from the source, without a shifted copy of the picture.
    const int32_t start = wrap(-int64_t{shift_x}, w);
    // The vignette then tints the exposed picture; it reads a pixel only to
    // write that same pixel, so it tints each row in place right after the
    // exposures, and so does the fade, which mixes each pixel with its source.
    std::optional<VignetteRows> vignette;
    if (v > 0) {
        vignette.emplace(w, h, 0, v, 5, order);
    }
    int32_t code = OK, rows_exposed = 0;
    const RowBuild build = best_row_build();
    const auto shifted_row = [&](int32_t y) { return source->row(wrap(int64_t{y} - shift_y, h)); };
    const auto expose = [&](int32_t y) {
        const uint8_t* shifted = shifted_row(y);
        uint8_t* out = destination->row(y);
        // The exposures fetch the same columns of the next row's shifted row
        // and destination row as they go (the last row fetches nothing).
        const NextRow next = y + 1 < h ? NextRow{shifted_row(y + 1) - shifted, destination->row(y + 1) - out}
                                       : NextRow{};
        // Where the hard light replaces the product, the product is not
        // worked out at all.
        const bool blended = second_exposure && y >= j;
        cyclic_runs(0, blended ? p : w, start, w, [&](int32_t x, int32_t from, int32_t n) {
            multiply_doubled_row(shifted + 4 * from, out + 4 * x, n, build, order, next);
        });
        if (blended) {
            const uint8_t* base = source->row(y - j);
            cyclic_runs(p, w, start, w, [&](int32_t x, int32_t from, int32_t n) {
                hard_light_over_row(shifted + 4 * from, base + 4 * (x - p), out + 4 * x, n, build, order, next);
            });
        }
        if (vignette) {
            vignette->tint_row(y, out, out);
        }
        if (code == OK) {
            const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
            code = fade_tail(&in_row, &out_row, fade);
        }
        rows_exposed = y + 1;
    };
    // The overlay, brought to the picture's size, is the base of the
    // exposures; an enlarged one is exposed row by row as the resampler
    // writes it, while the row is in the cache.
    if (overlay->width == w && overlay->height == h) {
        if (!checked_rows(h, interrupt, [&](int32_t y) {
                const ImageView in_row = row_view(overlay, y), out_row = row_view(destination, y);
                copy_image(&in_row, &out_row);
                expose(y);
            })) {
            keep_source_rows(source, destination, rows_exposed, h);
            return OK;
        }
    } else {
        bool stopped = false;
        if (const int32_t resized = resize_image_rows(overlay, destination, [&](int32_t y) {
                expose(y);
                return !(stopped = is_interrupted(interrupt));
            });
            resized != OK) {
            keep_source_rows(source, destination, rows_exposed, h);
            return resized;
        }
        if (stopped) {
            keep_source_rows(source, destination, rows_exposed, h);
            return OK;
        }
    }
    return code;
}

}  // namespace

int32_t apply_holgaart4(const ImageView* source, const ImageView* destination, int32_t left, int32_t right,
                        int32_t v, const ImageView* overlay, int32_t fade, InterruptFlag interrupt)
{
    return holgaart4(source, destination, left, right, v, overlay, fade, interrupt, PixelOrder::engine);
}

int32_t run_effect_holgaart1(StaticCall& call)
{
    const int32_t left = call.param<int32_t>(0), right = call.param<int32_t>(1);
    const int32_t fade = fade_param(call, 2);
    // The look writes every row, or keeps the source in those it did not
    // reach (SourceRows.h): the frame need not copy the source first.
    FrameSpec spec;
    spec.start = DestinationStart::Unwritten;
    return run_frame(call, spec, [&](FrameImages& im) {
        return apply_holgaart1(im.src(), im.dst(), left, right, fade, im.interrupt);
    });
}

int32_t run_effect_holgaart4(StaticCall& call)
{
    const int32_t left = call.param<int32_t>(0), right = call.param<int32_t>(1), v = call.param<int32_t>(2);
    const int32_t fade = fade_param(call, 7);
    // The look works in either byte order and writes every row (as for
    // holgaart1).
    return run_in_either_order(
        call,
        [&](const ImageView* source, const ImageView* destination, const ImageView* overlay, InterruptFlag interrupt,
            PixelOrder order) { return holgaart4(source, destination, left, right, v, overlay, fade, interrupt, order); },
        3);
}

}  // namespace Filterwerk
