#include "effects-engine/src/blur/ToneLimitedBlur.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Taps on each side of the centre, and their spacing, for a window of
// 2 half + 1: every pixel up to 4 to a side, beyond that 4 spread evenly.
struct TapGrid {
    int32_t taps;
    int32_t step;
};

TapGrid tap_grid(int32_t half)
{
    constexpr int32_t kMaxTaps = 4;
    if (half <= kMaxTaps) {
        return {half, 1};
    }
    return {kMaxTaps, (half + kMaxTaps - 1) / kMaxTaps};
}

// The colour bytes of n engine pixels into three planes.
FILTERWERK_FORM_BODY void split_colours_body(const uint8_t* __restrict pixels, uint8_t* __restrict red,
                                             uint8_t* __restrict green, uint8_t* __restrict blue, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        red[x] = pixels[4 * x + kRed];
        green[x] = pixels[4 * x + kGreen];
        blue[x] = pixels[4 * x + kBlue];
    }
}

FILTERWERK_FORMS_ENTRY
void split_colours(const uint8_t* __restrict pixels, uint8_t* __restrict red, uint8_t* __restrict green,
                   uint8_t* __restrict blue, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(split_colours_body(pixels, red, green, blue, n));
}

// The spread copy's grey and colours as planes of bytes, each row led and
// trailed by `pad` repeats of its first and last pixel: the tap of column
// clamp(x + o, 0, w - 1) is then element x + o + pad, with no clamp in the
// loop over the pixels.
struct SpreadPlanes {
    SpreadPlanes(int32_t w, int32_t h, int32_t pad)
        : width(w), pad(pad), tone(w + 2 * pad, h, 1), red(w + 2 * pad, h, 1), green(w + 2 * pad, h, 1),
          blue(w + 2 * pad, h, 1)
    {
    }

    bool empty() const { return tone.empty() || red.empty() || green.empty() || blue.empty(); }

    // Row y from row y of the spread copy.
    void fill_row(int32_t y, const uint8_t* spread)
    {
        const ImageView in{const_cast<uint8_t*>(spread), 1, width, 4 * width};
        const ImageView grey_row{tone->row(y) + pad, 1, width, tone->stride_bytes};
        gray_plane(&in, &grey_row);
        split_colours(spread, red->row(y) + pad, green->row(y) + pad, blue->row(y) + pad, width);
        for (const PixelBuffer* plane : {&tone, &red, &green, &blue}) {
            uint8_t* row = (*plane)->row(y);
            std::memset(row, row[pad], static_cast<size_t>(pad));
            std::memset(row + pad + width, row[pad + width - 1], static_cast<size_t>(pad));
        }
    }

    int32_t width, pad;
    PixelBuffer tone, red, green, blue;
};

// Pixels of a row whose sums are built a row of taps at a time while they
// stay in the first level of cache.
constexpr int32_t kStrip = 512;

// One strip's sums: the weights' total (at most 81 x tone_reach, 1944) and
// each colour's weighted sum.
struct TapSums {
    std::vector<uint16_t> total = std::vector<uint16_t>(kStrip);
    std::vector<uint32_t> red = std::vector<uint32_t>(kStrip), green = std::vector<uint32_t>(kStrip),
                          blue = std::vector<uint32_t>(kStrip);

    void clear(int32_t n)
    {
        std::fill_n(total.begin(), n, uint16_t{0});
        std::fill_n(red.begin(), n, 0u);
        std::fill_n(green.begin(), n, 0u);
        std::fill_n(blue.begin(), n, 0u);
    }
};

// One row of Side taps `step` apart for n pixels, tap i of pixel x at
// element x + i step: each weight tone_reach - |centre - tone| where it is
// positive, added to the total and, times each colour, to the sums. A row's
// colour sums (at most 9 x tone_reach x 255, 55080) stay in 16-bit
// registers until they join the 32-bit sums.
template <int Side>
FILTERWERK_FORM_BODY void add_tap_row_body(const uint8_t* __restrict centre, const uint8_t* __restrict tone,
                                           const uint8_t* __restrict red, const uint8_t* __restrict green,
                                           const uint8_t* __restrict blue, int32_t step, uint16_t* __restrict total,
                                           uint32_t* __restrict sum_red, uint32_t* __restrict sum_green,
                                           uint32_t* __restrict sum_blue, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const int16_t own = centre[x];
        uint16_t t = 0, r = 0, g = 0, b = 0;
        for (int32_t i = 0; i < Side; ++i) {
            const int32_t at = x + i * step;
            const auto distance = static_cast<int16_t>(own - tone[at]);
            const auto closeness = static_cast<int16_t>(tone_reach - (distance < 0 ? -distance : distance));
            const auto weight = static_cast<uint16_t>(closeness > 0 ? closeness : 0);
            t = static_cast<uint16_t>(t + weight);
            r = static_cast<uint16_t>(r + weight * red[at]);
            g = static_cast<uint16_t>(g + weight * green[at]);
            b = static_cast<uint16_t>(b + weight * blue[at]);
        }
        total[x] = static_cast<uint16_t>(total[x] + t);
        sum_red[x] += r;
        sum_green[x] += g;
        sum_blue[x] += b;
    }
}

template <int Side>
FILTERWERK_FORMS_ENTRY
void add_tap_row(const uint8_t* __restrict centre, const uint8_t* __restrict tone, const uint8_t* __restrict red,
                 const uint8_t* __restrict green, const uint8_t* __restrict blue, int32_t step,
                 uint16_t* __restrict total, uint32_t* __restrict sum_red, uint32_t* __restrict sum_green,
                 uint32_t* __restrict sum_blue, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(
        add_tap_row_body<Side>(centre, tone, red, green, blue, step, total, sum_red, sum_green, sum_blue, n));
}

using TapRow = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, int32_t,
                        uint16_t*, uint32_t*, uint32_t*, uint32_t*, int32_t);

// The tap row function for 2 taps + 1 taps a row.
TapRow tap_row(int32_t taps)
{
    switch (taps) {
    case 0:
        return add_tap_row<1>;
    case 1:
        return add_tap_row<3>;
    case 2:
        return add_tap_row<5>;
    case 3:
        return add_tap_row<7>;
    default:
        return add_tap_row<9>;
    }
}

// Each pixel's light from its weighted mean, sum / total, and its
// colour from the spread copy there: the copy's own red, green and blue, each
// moved by the mean's luma less the copy's, alpha 255. The wide mean brings
// the surface's light; the colour stays the pixel's neighbourhood's, so skin
// does not take the greyer colours of hair or background of the same tone.
// The centre tap is always near its own tone, so the total is never 0.
FILTERWERK_FORM_BODY void tone_means_body(const uint16_t* __restrict total, const uint32_t* __restrict red,
                                          const uint32_t* __restrict green, const uint32_t* __restrict blue,
                                          const uint8_t* __restrict spread_red,
                                          const uint8_t* __restrict spread_green,
                                          const uint8_t* __restrict spread_blue, uint8_t* __restrict out, int32_t n)
{
    constexpr uint32_t kAlphaBits = 0xFFu << (8 * kAlpha);
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t t = total[x];
        const float divisor = static_cast<float>(t > 0 ? t : 1);
        // The mean's channels in 1/256 steps (a product by 256 and one
        // division, each rounded alike in every form), so that the lift is
        // rounded once: the copy steps by one level along a ramp, and a lift
        // rounded on its own would add a step of its own at the same pixel.
        const auto fine = [divisor](uint32_t sum) {
            return static_cast<int32_t>(static_cast<float>(sum) * 256.0f / divisor);
        };
        const int32_t sr = spread_red[x], sg = spread_green[x], sb = spread_blue[x];
        const int32_t lift =
            (4899 * (fine(red[x]) - 256 * sr) + 9617 * (fine(green[x]) - 256 * sg) + 1868 * (fine(blue[x]) - 256 * sb)
             + (1 << 21))
            >> 22;
        const auto channel = [lift](int32_t v) { return static_cast<uint32_t>(std::clamp(v + lift, 0, 255)); };
        const uint32_t pixel =
            (channel(sr) << (8 * kRed)) | (channel(sg) << (8 * kGreen)) | (channel(sb) << (8 * kBlue)) | kAlphaBits;
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void tone_means(const uint16_t* __restrict total, const uint32_t* __restrict red, const uint32_t* __restrict green,
                const uint32_t* __restrict blue, const uint8_t* __restrict spread_red,
                const uint8_t* __restrict spread_green, const uint8_t* __restrict spread_blue,
                uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(
        tone_means_body(total, red, green, blue, spread_red, spread_green, spread_blue, out, n));
}

}  // namespace

int32_t tone_spread_window(int32_t window, const ImageView* image)
{
    return fit_window(2 * (tap_grid(fit_window(window, image) / 2).step / 2) + 1, image);
}

int32_t tone_limited_blur(const ImageView* source, const ImageView* destination,
                          int32_t window, InterruptFlag interrupt)
{
    const int32_t w = source->width, h = source->height;
    const TapGrid grid = tap_grid(fit_window(window, destination) / 2);
    // The taps stand for the pixels between them: each reads a copy blurred
    // over about its spacing, so a sparse grid does not pick out single
    // pixels of a texture.
    // The spread copy goes into the planes a row at a time as the blur
    // hands it out, with no picture of it.
    SpreadPlanes planes(w, h, grid.taps * grid.step);
    if (planes.empty()) {
        return ERR_NO_MEMORY;
    }
    const int32_t spread_window = tone_spread_window(window, destination);
    if (const int32_t code = box_blur_rows(source, spread_window, spread_window, 1, interrupt,
                                           [&](int32_t y, const uint8_t* row) { planes.fill_row(y, row); });
        code != OK) {
        return code;
    }

    const TapRow add_row = tap_row(grid.taps);
    TapSums sums;
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        // Each pixel's taps count by their nearness to its tone in the spread
        // copy, not its own: a highlight or a dark pore of a few pixels is
        // then smoothed with the surface round it, where its own tone,
        // which no tap of that surface comes near, kept it as a hard speck
        // while the blur pulled its halo down.
        const int32_t pad = planes.pad;
        const uint8_t* centre = planes.tone->row(y) + pad;
        uint8_t* out = destination->row(y);
        for (int32_t x0 = 0; x0 < w; x0 += kStrip) {
            const int32_t n = std::min(kStrip, w - x0);
            sums.clear(n);
            for (int32_t j = -grid.taps; j <= grid.taps; ++j) {
                const int32_t r = std::clamp(y + j * grid.step, 0, h - 1);
                add_row(centre + x0, planes.tone->row(r) + x0, planes.red->row(r) + x0, planes.green->row(r) + x0,
                        planes.blue->row(r) + x0, grid.step, sums.total.data(), sums.red.data(), sums.green.data(),
                        sums.blue.data(), n);
            }
            tone_means(sums.total.data(), sums.red.data(), sums.green.data(), sums.blue.data(),
                       planes.red->row(y) + pad + x0, planes.green->row(y) + pad + x0,
                       planes.blue->row(y) + pad + x0, out + 4 * x0, n);
        }
    }
    return OK;
}

}  // namespace Filterwerk
