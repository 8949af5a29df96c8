#include "effects-engine/src/ToyCameraLooks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/Resampler.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"
#include "effects-engine/src/ToneCurves.h"
#include "effects-engine/src/Vignette.h"

namespace Filterwerk {

namespace {

// Hard light of blend value a over base b.
int32_t hard_light(int32_t a, int32_t b) { return a < 128 ? a * b / 128 : 255 - (((511 - 2 * a) * (255 - b)) >> 8); }

int32_t wrap(int64_t v, int32_t n) { return static_cast<int32_t>(((v % n) + n) % n); }

// wrap(start + x, n) for x = 0, 1, 2, ... without a division per pixel.
class CyclicIndex {
public:
    CyclicIndex(int64_t start, int32_t n) : index_(wrap(start, n)), n_(n) {}
    int32_t next()
    {
        const int32_t v = index_;
        index_ = index_ + 1 == n_ ? 0 : index_ + 1;
        return v;
    }

private:
    int32_t index_;
    int32_t n_;
};

// The overlay row times each channel of the shifted row with its lower half
// doubled, over 255; alpha not written; the rows are different images.
__attribute__((target_clones("avx2", "default"))) void multiply_doubled_row(const uint8_t* __restrict shifted,
                                                                            uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t doubled = std::min((255 * shifted[4 * x + c]) >> 7, 255);
            out[4 * x + c] = static_cast<uint8_t>(doubled * out[4 * x + c] / 255);
        }
    }
}

// Hard light of the shifted red copy over the shifted cyan copy (three
// bytes a pixel) into red, green and blue of out; alpha not written.
__attribute__((target_clones("avx2", "default"))) void hard_light_row(const uint8_t* __restrict red,
                                                                      const uint8_t* __restrict cyan,
                                                                      uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = 0; c < 3; ++c) {
            out[4 * x + kRed + c] = clamp_byte(hard_light(red[3 * x + c], cyan[3 * x + c]));
        }
    }
}

// Hard light of each blend pixel over the base pixel into out, red, green
// and blue; alpha not written; out is neither input.
__attribute__((target_clones("avx2", "default"))) void hard_light_over_row(const uint8_t* __restrict blend,
                                                                           const uint8_t* __restrict base,
                                                                           uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            out[4 * x + c] = clamp_byte(hard_light(blend[4 * x + c], base[4 * x + c]));
        }
    }
}

// The runs of a row whose pixel x (from <= x < width) is pixel
// (x + start) mod width of another row, 0 <= start < width: fn(x, source x,
// length) for each run in which both advance together.
template <class Fn>
void cyclic_runs(int32_t from, int32_t start, int32_t width, Fn&& fn)
{
    const int32_t split = std::max(from, width - start);
    if (split > from) {
        fn(from, from + start, split - from);
    }
    if (width > split) {
        fn(split, split + start - width, width - split);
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
    const int32_t* reciprocal = reciprocal_table();
    const int32_t shift_left = std::clamp(left, 0, 100) * w / 200;
    const int32_t shift_right = std::clamp(right, 0, 100) * w / 200;
    if (is_interrupted(interrupt)) {
        copy_image(source, destination);
        return OK;
    }
    // The red- and cyan-tinted copies of one row, each stored already shifted
    // (the shifts wrap within the row): pixel x of the result blends red
    // pixel x + shift_left with cyan pixel x - shift_right.
    std::vector<uint8_t> red_copy(static_cast<size_t>(w) * 3), cyan_copy(static_cast<size_t>(w) * 3);
    int32_t code = OK, rows_done = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        CyclicIndex red_at(-int64_t{shift_left}, w), cyan_at(shift_right, w);
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            const int32_t m = max3(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]);
            const int32_t n = min3(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]);
            const int32_t o = clamp_byte(((2048 + (m - n) * reciprocal[m]) >> 12) + 5);
            const int32_t t = clamp_byte(m - 5);
            const int32_t k = 255 - o;
            uint8_t* red = &red_copy[3 * static_cast<size_t>(red_at.next())];
            uint8_t* cyan = &cyan_copy[3 * static_cast<size_t>(cyan_at.next())];
            red[0] = static_cast<uint8_t>(t);
            red[1] = red[2] = static_cast<uint8_t>(k * t / 255);
            cyan[0] = static_cast<uint8_t>(k * m / 255);
            cyan[1] = cyan[2] = static_cast<uint8_t>(m);
        }
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        copy_image(&in_row, &out_row);
        hard_light_row(red_copy.data(), cyan_copy.data(), out_row.row(0), w);
        if (code == OK) {
            code = fade_tail(&in_row, &out_row, fade);
        }
        rows_done = y + 1;
    });
    if (!done) {
        // The rows not reached keep the source, as if it had been copied
        // before the pass.
        for (int32_t y = rows_done; y < destination->height; ++y) {
            const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
            copy_image(&in_row, &out_row);
        }
        return OK;
    }
    return code;
}

int32_t apply_holgaart4(const ImageView* source, const ImageView* destination, int32_t left, int32_t right,
                        int32_t v, const ImageView* overlay, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    // With a vignette the exposures go to a scratch picture, which the
    // vignette then reads (it tints some pixels twice, each time from its
    // source, so it cannot run in place); without one, straight to the
    // destination.
    PixelBuffer scratch;
    if (v > 0) {
        scratch = scratch_image(w, h, 4);
    }
    const ImageView* target = v > 0 ? scratch.get() : destination;
    if (overlay->width == w && overlay->height == h) {
        copy_image(overlay, target);
    } else if (const int32_t code = resize_image(overlay, target); code != OK) {
        return code;
    }
    const int32_t shift_x = (100 - wrap(left, 100)) * w / 100;
    const auto shift_y = static_cast<int32_t>(static_cast<uint32_t>(h * 0.045));
    const bool second_exposure = right < 100;
    const auto j = static_cast<int32_t>(static_cast<uint32_t>(h * 0.065));
    const int32_t p = std::max(0, right) * w / 100;
    // Row y of the source shifted cyclically right and down is source row
    // y - shift_y read from pixel start on (two runs of that row). It is
    // multiplied into the overlay after doubling the lower half of each
    // channel, min(255 k >> 7, 255); from row j and column p on, the second
    // exposure then replaces that with the hard light of the same shifted
    // pixel over the source pixel j rows up and p columns left. Both stages
    // read the shifted row of the same y, so one pass over the rows does
    // both, straight from the source, without a shifted copy of the picture.
    const int32_t start = wrap(-int64_t{shift_x}, w);
    if (!checked_rows(h, interrupt, [&](int32_t y) {
            const uint8_t* shifted = source->row(wrap(int64_t{y} - shift_y, h));
            uint8_t* out = target->row(y);
            cyclic_runs(0, start, w, [&](int32_t x, int32_t from, int32_t n) {
                multiply_doubled_row(shifted + 4 * from, out + 4 * x, n);
            });
            if (second_exposure && y >= j) {
                const uint8_t* base = source->row(y - j);
                cyclic_runs(p, start, w, [&](int32_t x, int32_t from, int32_t n) {
                    hard_light_over_row(shifted + 4 * from, base + 4 * (x - p), out + 4 * x, n);
                });
            }
        })) {
        return OK;
    }
    if (v > 0) {
        if (const int32_t code = apply_vignette(target, destination, 0, v, 5, 0, interrupt); code != OK) {
            return code;
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_holgaart1(StaticCall& call)
{
    const int32_t left = call.param<int32_t>(0), right = call.param<int32_t>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(
        call, [&](FrameImages& im) { return apply_holgaart1(im.src(), im.dst(), left, right, fade, im.interrupt); });
}

int32_t run_effect_holgaart4(StaticCall& call)
{
    const int32_t left = call.param<int32_t>(0), right = call.param<int32_t>(1), v = call.param<int32_t>(2);
    const int32_t fade = fade_param(call, 7);
    FrameSpec spec;
    spec.overlays = {3};
    return run_frame(call, spec, [&](FrameImages& im) {
        return apply_holgaart4(im.src(), im.dst(), left, right, v, im.overlay(0), fade, im.interrupt);
    });
}

}  // namespace Filterwerk
