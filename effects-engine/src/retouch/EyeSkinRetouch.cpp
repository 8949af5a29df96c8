/*
 * Three local retouches work on circular spots: one turns strongly red pixels grey, one recolours
 * pixels through a mask, and one covers a spot with a blurred, shrunken copy of its surroundings.
 * Each apply function takes a source and a destination view, and its run function unpacks the
 * call's parameters and hands over the frame's images. All three limit their pixel loops to a box
 * around the spot or test the distance to its centre. A run stopped by the interrupt flag can
 * still return OK, so OK alone doesn't prove that the whole effect was drawn.
 */
#include "effects-engine/src/retouch/EyeSkinRetouch.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

// The part of an image inside [x0, x1) x [y0, y1), the ranges already clipped.
ImageView region(const ImageView& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The view shares the image's memory and stride, so writing to it changes the image itself.
    // The offset counts four bytes a pixel, which rules out the one-byte mask.
    return ImageView{image.row(y0) + static_cast<ptrdiff_t>(x0) * 4, y1 - y0, x1 - x0, image.stride_bytes};
}

// Rows come before columns in both pairs of arguments, the reverse of the x, y order used by the
// apply functions.
float distance(int32_t y, int32_t x, int32_t cy, int32_t cx)
{
    const float dy = static_cast<float>(y) - static_cast<float>(cy);
    const float dx = static_cast<float>(x) - static_cast<float>(cx);
    return std::sqrt(dy * dy + dx * dx);
}

}  // namespace

// Only pixels that pass both the circle and the redness test are written, and alpha is never
// touched. Everything else, including the whole picture on an early return, keeps what the
// destination held before the call.
int32_t apply_redeye(const ImageView* source, const ImageView* destination, int32_t center_x, int32_t center_y,
                     float radius)
{
    if (center_x < 0 || center_y < 0) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    const float cx = static_cast<float>(center_x), cy = static_cast<float>(center_y);
    const int32_t x0 = clamp_to_int32(cx - radius), x1 = clamp_to_int32(cx + radius);
    const int32_t y1 = clamp_to_int32(cy + radius), y0 = clamp_to_int32(cy - radius);
    // y0 and y1 serve only this test for an empty overlap. The loop below visits every row and
    // leaves it to the distance test to reject those outside the circle.
    if (x1 <= 0 || y1 <= 0 || std::min(w, x1) - std::max(0, x0) <= 0 || std::min(h, y1) - std::max(0, y0) <= 0) {
        return OK;
    }
    // The passage through int32 makes the limit a whole number, whatever fraction the radius had.
    const auto limit = static_cast<float>(clamp_to_int32(radius));
    for (int32_t y = 0, y_end = h; y < y_end; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) {
            if (!(limit >= distance(y, x, center_y, center_x))) {
                continue;
            }
            const float r = in[4 * x + kRed], g = in[4 * x + kGreen], b = in[4 * x + kBlue];
            // Red must reach 1.5 times the mean of green and blue: 150, 100, 100 just passes and
            // becomes 100, 100, 100. With green and blue both 0, any red divides to infinity and
            // passes, turning black, while a black pixel gives NaN, which compares false and
            // stays.
            if (r / ((g + b) * 0.5f) >= 1.5f) {
                out[4 * x + kRed] = out[4 * x + kGreen] = out[4 * x + kBlue] = in[4 * x + kGreen];
            }
        }
    }
    return OK;
}

// The circles are first gathered in a mask, so a pixel inside several of them is recoloured once,
// not once for each circle.
int32_t apply_coloreye(const ImageView* source, const ImageView* destination, float hue, float delta_saturation,
                       const int32_t* xs, const int32_t* ys, const float* radii, int32_t count,
                       InterruptFlag interrupt)
{
    if (count <= 0) {
        copy_image(source, destination);
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    PixelBuffer mask(w, h, 1);
    if (mask.empty()) {
        throw std::bad_alloc();
    }
    // 255 marks a pixel to copy and 0 one to recolour.
    fill_plane8(255, mask.get());
    for (int32_t k = 0, k_end = count; k < k_end; ++k) {
        if (is_interrupted(interrupt)) {
            // Nothing has been written to the destination yet at this point.
            return OK;
        }
        const float x = static_cast<float>(xs[k]), y = static_cast<float>(ys[k]), r = radii[k];
        const int32_t x0 = clamp_to_int32(x - r), x1 = clamp_to_int32(x + r);
        const int32_t y0 = clamp_to_int32(y - r), y1 = clamp_to_int32(y + r);
        // Circles wholly to the right or below need no test here, since their clipped loops run
        // zero times.
        if (x1 <= 0 || y1 <= 0) {
            continue;
        }
        for (int32_t row = std::max(0, y0); row < std::min(h, y1); ++row) {
            for (int32_t col = std::max(0, x0); col < std::min(w, x1); ++col) {
                // A negative radius never satisfies this, and a radius of 0 already has an empty
                // box, so neither marks a pixel.
                if (r >= distance(row, col, ys[k], xs[k])) {
                    mask->row(row)[col] = 0;
                }
            }
        }
    }
    const float h360 = hue / 360.0f;
    checked_rows(h, interrupt, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        const uint8_t* m = mask->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            std::copy(in + 4 * x, in + 4 * x + 4, out + 4 * x);
            if (m[x] != 0) {
                continue;
            }
            const Hsl hsl = rgb_to_hsl(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]);
            // The hue is replaced outright, the saturation shifted and the lightness kept, so
            // shading survives. A delta of 25 adds 0.5, and a saturation of 0.7 would then stop at
            // 1.
            const Rgb rgb = hsl_to_rgb(h360, clamp_float(hsl.s + delta_saturation / 50.0f, 0.0f, 1.0f), hsl.l);
            out[4 * x + kRed] = clamp_byte(rgb.r);
            out[4 * x + kGreen] = clamp_byte(rgb.g);
            out[4 * x + kBlue] = clamp_byte(rgb.b);
        }
    });
    return OK;
}

int32_t apply_blemishfix(const ImageView* source, const ImageView* destination, const int32_t* xs, const int32_t* ys,
                         const int32_t* radii, const int32_t* amounts, int32_t count, int32_t fade,
                         InterruptFlag interrupt)
{
    // The copy comes first because the patches are blended onto the destination, while each patch
    // is built from the untouched source. Overlapping spots therefore don't sample one another's
    // corrections.
    copy_image(source, destination);
    if (fade == 100 || count <= 0) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    for (int32_t i = 0, i_end = count; i < i_end; ++i) {
        const int32_t x = xs[i], y = ys[i];
        if (x < 0 || y < 0 || x >= w || y >= h) {
            continue;
        }
        // The peak alpha runs from 0 to 400. Above 255 it is clamped later, which gives strong
        // amounts a fully opaque core instead of a single opaque pixel.
        const int32_t a = 4 * std::clamp(amounts[i], 0, 100);
        // In a 100 x 60 picture a radius of 40 is cut to 60 / 2 - 1 = 29. The outer max keeps at
        // least 1 for tiny pictures and for radii of zero or less.
        const int32_t r = std::max(std::min(std::min(w, h) / 2 - 1, radii[i]), 1);
        // For r = 10 sigma is 231 / 50 = 4.62 and the divisor about 42.7.
        const auto sigma = static_cast<float>((22.0 * r + 11) / 50);
        const float divisor = 2 * sigma * sigma;
        if (is_interrupted(interrupt)) {
            return OK;
        }
        // The square of side 4r + 1 around the spot, clipped, padded back to
        // full size with its edge pixels.
        const int64_t left = int64_t{x} - 2 * r, top = int64_t{y} - 2 * r;
        const int64_t right = int64_t{x} + 2 * r + 1, bottom = int64_t{y} + 2 * r + 1;
        const auto cx0 = static_cast<int32_t>(std::max<int64_t>(0, left));
        const auto cy0 = static_cast<int32_t>(std::max<int64_t>(0, top));
        const auto cx1 = static_cast<int32_t>(std::min<int64_t>(w, right));
        const auto cy1 = static_cast<int32_t>(std::min<int64_t>(h, bottom));
        const ImageView square = region(*source, cx0, cy0, cx1, cy1);
        // With x = 5 and r = 10 in a picture 100 wide, left is -15 and right 26, so 15 columns are
        // added on the left and none on the right. Padding keeps the spot at the exact centre,
        // which the shrinking and the alpha falloff rely on.
        PixelBuffer padded = pad_image(&square, 4, static_cast<int32_t>(cy0 - top), static_cast<int32_t>(bottom - cy1),
                                       static_cast<int32_t>(cx0 - left), static_cast<int32_t>(right - cx1));
        if (padded.empty()) {
            throw std::bad_alloc();
        }
        // Halving the side, from 41 to 21 for r = 10, draws the surroundings in over the spot.
        PixelBuffer shrunk(2 * r + 1, 2 * r + 1, 4);
        if (shrunk.empty()) {
            throw std::bad_alloc();
        }
        if (const int32_t code = resize_image(padded.get(), shrunk.get()); code != OK) {
            return code;
        }
        padded.reset();
        if (is_interrupted(interrupt)) {
            return OK;
        }
        PixelBuffer patch(2 * r + 1, 2 * r + 1, 4);
        if (patch.empty()) {
            throw std::bad_alloc();
        }
        // The box side is odd and at least 3: r = 10 gives 5, r = 16 gives 9.
        const int32_t e = std::max(3, r / 2) | 1;
        if (const int32_t code = box_blur(shrunk.get(), patch.get(), 0, 0, e, e, nullptr, 0, 2, interrupt); code != OK) {
            return code;
        }
        shrunk.reset();
        if (is_interrupted(interrupt)) {
            // Spots finished before a stop remain in the destination, and the final fade is
            // skipped.
            return OK;
        }
        if (!checked_rows(patch->height, interrupt, [&](int32_t row) {
                uint8_t* p = patch->row(row);
                for (int32_t col = 0, col_end = patch->width; col < col_end; ++col) {
                    const float d2 = static_cast<float>((row - r) * (row - r) + (col - r) * (col - r));
                    // This replaces the patch's alpha with a Gaussian falloff. For r = 10 and
                    // amount 100 it is 255 out to about 4 pixels from the centre and 38 at
                    // distance 10.
                    p[4 * col + kAlpha] = clamp_byte(static_cast<int32_t>(std::exp(-d2 / divisor) * static_cast<float>(a)));
                }
            })) {
            return OK;
        }
        // The patch's centre on the spot, both clipped to the picture.
        const int32_t px0 = std::max(0, r - x), py0 = std::max(0, r - y);
        const int32_t px1 = std::min(2 * r + 1, w - x + r), py1 = std::min(2 * r + 1, h - y + r);
        const ImageView top_part = region(patch.view(), px0, py0, px1, py1);
        // Both parts are cut by the same px and py bounds, so their sizes match. For x = 5 and r =
        // 10, px0 is 5 and the destination part starts at column 0.
        const ImageView bottom_part = region(*destination, x - r + px0, y - r + py0, x - r + px1, y - r + py1);
        if (const int32_t code = alpha_over(&top_part, &bottom_part, &bottom_part); code != OK) {
            return code;
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_redeye(StaticCall& call)
{
    const int32_t cx = call.param<int32_t>(0), cy = call.param<int32_t>(1);
    const auto radius = static_cast<float>(call.param<int32_t>(2));
    const int32_t result =
        run_effect(call, [&](FrameImages& im) { return apply_redeye(im.src(), im.dst(), cx, cy, radius); });
    // The flag: true when the effect failed; refused arrays keep their codes.
    if (result == ERR_NULL_REFERENCE || result == ERR_OUT_OF_BOUNDS || result == ERR_ARRAY_TOO_SHORT ||
        result == ERR_SIZE_MISMATCH || result == ERR_BAD_IMAGE) {
        return result;
    }
    // Failures outside the list above, such as ERR_NO_MEMORY, collapse to 1.
    return result != OK ? 1 : 0;
}

int32_t run_effect_coloreye(StaticCall& call)
{
    const float hue = call.param<float>(0), delta = call.param<float>(1);
    const int32_t x = call.param<int32_t>(2), y = call.param<int32_t>(3);
    const float radius = call.param<float>(4);
    // The arrays passed below are the addresses of single variables, so a larger count would read
    // past them. Zero or less goes through and yields a plain copy.
    const int32_t count = std::min(call.param<int32_t>(5), 1);
    return run_effect(call, [&](FrameImages& im) {
        return apply_coloreye(im.src(), im.dst(), hue, delta, &x, &y, &radius, count, im.interrupt);
    });
}

int32_t run_effect_blemishfix(StaticCall& call)
{
    const int32_t x = call.param<int32_t>(0), y = call.param<int32_t>(1), radius = call.param<int32_t>(2),
                  amount = call.param<int32_t>(3);
    // Capped at 1 because x, y, radius and amount are one value each, passed by address.
    const int32_t count = std::min(call.param<int32_t>(4), 1);
    const int32_t fade = fade_param(call, 5);
    return run_effect(call, [&](FrameImages& im) {
        return apply_blemishfix(im.src(), im.dst(), &x, &y, &radius, &amount, count, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
