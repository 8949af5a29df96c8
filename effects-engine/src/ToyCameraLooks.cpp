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
    if (overlay->width == w && overlay->height == h) {
        copy_image(overlay, destination);
    } else if (const int32_t code = resize_image(overlay, destination); code != OK) {
        return code;
    }
    const int32_t shift_x = (100 - wrap(left, 100)) * w / 100;
    const auto shift_y = static_cast<int32_t>(static_cast<uint32_t>(h * 0.045));
    PixelBuffer shifted(w, h, 4);
    if (shifted.empty()) {
        throw std::bad_alloc();
    }
    // The source shifted cyclically right and down (a row is two runs of the
    // source row), multiplied into the overlay after doubling the lower half
    // of each channel: min(255 k >> 7, 255).
    const int32_t start = wrap(-int64_t{shift_x}, w);
    if (!checked_rows(h, interrupt, [&](int32_t y) {
            const uint8_t* in = source->row(wrap(int64_t{y} - shift_y, h));
            uint8_t* t = shifted->row(y);
            std::memcpy(t, in + 4 * static_cast<size_t>(start), 4 * static_cast<size_t>(w - start));
            std::memcpy(t + 4 * static_cast<size_t>(w - start), in, 4 * static_cast<size_t>(start));
            multiply_doubled_row(t, destination->row(y), w);
        })) {
        return OK;
    }
    if (right < 100) {
        const auto j = static_cast<int32_t>(static_cast<uint32_t>(h * 0.065));
        const int32_t p = std::max(0, right) * w / 100;
        if (!checked_rows(std::max(0, h - j), interrupt, [&](int32_t r) {
                const int32_t y = j + r;
                const uint8_t* t = shifted->row(y);
                const uint8_t* in = source->row(y - j);
                uint8_t* out = destination->row(y);
                for (int32_t x = p, x_end = w; x < x_end; ++x) {
                    for (int c = kRed; c <= kBlue; ++c) {
                        out[4 * x + c] = clamp_byte(hard_light(t[4 * x + c], in[4 * (x - p) + c]));
                    }
                }
            })) {
            return OK;
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    copy_image(destination, shifted.get());
    if (v > 0) {
        if (const int32_t code = apply_vignette(shifted.get(), destination, 0, v, 5, 0, interrupt); code != OK) {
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
