#include "effects-engine/src/looks/Vignette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/OrderedPixelLanes.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

double falloff(int32_t algorithm, double t)
{
    switch (algorithm) {
    case 1: return std::sqrt(t);
    case 2: return t;
    case 4: return t * t * t;
    case 5: return std::sin(t * 3.14 * 0.5);
    default: return t * t;
    }
}

// Byte by byte, out = (colour (255 - k) + in k) / 255 with the weight k of
// that byte; a weight of 255 copies the byte. The numerator is at most
// 255 * 255, so the loop runs on 16-bit lanes without a division. Each byte
// is read before it is written and from its own index alone, so in may be
// out.
[[gnu::always_inline]] inline void tint_loop(const uint8_t* in, const uint8_t* __restrict colour,
                                             const uint8_t* __restrict weight, uint8_t* out, int32_t n)
{
    for (int32_t j = 0; j < n; ++j) {
        const uint16_t k = weight[j];
        const auto v = static_cast<uint16_t>(colour[j] * (255 - k) + in[j] * k);
        out[j] = static_cast<uint8_t>(div255_of_product(v));
    }
}

// The loop for separate rows, and for a row tinted in place (one pointer,
// so the compiler sees no overlap to guard against and vectorises it too).
FILTERWERK_FORM_BODY void tint_bytes_body(const uint8_t* __restrict in, const uint8_t* __restrict colour,
                                          const uint8_t* __restrict weight, uint8_t* __restrict out, int32_t n)
{
    tint_loop(in, colour, weight, out, n);
}

FILTERWERK_FORMS_ENTRY
void tint_bytes(const uint8_t* __restrict in, const uint8_t* __restrict colour, const uint8_t* __restrict weight,
                uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(tint_bytes_body(in, colour, weight, out, n));
}

FILTERWERK_FORM_BODY void tint_bytes_in_place_body(uint8_t* row, const uint8_t* __restrict colour,
                                                   const uint8_t* __restrict weight, int32_t n)
{
    tint_loop(row, colour, weight, row, n);
}

FILTERWERK_FORMS_ENTRY
void tint_bytes_in_place(uint8_t* row, const uint8_t* __restrict colour, const uint8_t* __restrict weight, int32_t n)
{
    FILTERWERK_IN_FORMS(tint_bytes_in_place_body(row, colour, weight, n));
}

// tint_loop on whole pixels, 32 a step in 16-bit lanes (HalfWordLanes.h):
// the weight words give each pixel's weight k in the lanes of a colour
// byte, the colour is the same in every pixel, and the numerator is at most
// 65025, whose quotient by 255 by255 gives as div255_of_product does. The
// alpha byte's weight is 255, which keeps it: it is kept from the pixel.
// Each step loads before it stores, so in may be out; the last n % 32
// pixels go through tint_loop. Alpha is the byte kept (OrderedPixelLanes.h).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <int Alpha>
FILTERWERK_HALF_WORDS void wide_tint_pixels(const uint8_t* in, const uint8_t* colour, const uint32_t* weight,
                                            uint8_t* out, int32_t n)
{
    using namespace half_words;
    constexpr int C = kFirstColour<Alpha>;
    const __m512i c0 = set(colour[C]), c1 = set(colour[C + 1]), c2 = set(colour[C + 2]), full = set(255);
    const auto tint = [full](__m512i v, __m512i c, __m512i k) FILTERWERK_HALF_WORDS {
        return by255(_mm512_add_epi16(_mm512_mullo_epi16(c, _mm512_sub_epi16(full, k)), _mm512_mullo_epi16(v, k)));
    };
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const __m512i k = channel<C>(_mm512_loadu_si512(weight + x), _mm512_loadu_si512(weight + x + 16));
        store_ordered_pixels<Alpha>(out + 4 * x, a, b, tint(channel<C>(a, b), c0, k),
                                    tint(channel<C + 1>(a, b), c1, k), tint(channel<C + 2>(a, b), c2, k));
    }
    tint_loop(in + 4 * x, colour + 4 * x, reinterpret_cast<const uint8_t*>(weight + x), out + 4 * x, 4 * (n - x));
}
#pragma GCC diagnostic pop

// The weights of a pixel as bytes: alpha 255 (kept), red, green, blue k;
// alpha the first byte in the engine's order, the last in the caller's.
inline uint32_t weight_word(uint32_t k, PixelOrder order)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    return order == PixelOrder::engine ? 0xFFu | k << 8 | k << 16 | k << 24 : k | k << 8 | k << 16 | 0xFFu << 24;
}

// The weights of the outer columns of a corner row, dy rows from the corner
// circle's centre: column i (and w - 1 - i) at the distance band - sqrt(dx^2
// + dy^2) from the circle, dx = band - i, truncated and limited to 0..band.
// Doubles, a correctly rounded square root and a truncation, lane by lane the
// same in every clone; the weights are looked up as words (weight_word of
// each distance's weight), so the look-up is a gather of 32-bit lanes. left
// gets columns 0 .. band - 1, right (the row's last band words) their mirror
// images.
FILTERWERK_FORM_BODY void corner_weights_body(int32_t band, int32_t dy, const uint32_t* __restrict weight_words,
                                              uint32_t* __restrict left, uint32_t* __restrict right)
{
    const double dy2 = static_cast<double>(dy) * dy;
    // First the distances (in left), then their weights: two plain loops,
    // each of which vectorises.
    for (int32_t i = 0; i < band; ++i) {
        const double dx = band - i;
        const auto d = static_cast<int32_t>(band - std::sqrt(dx * dx + dy2));
        left[i] = static_cast<uint32_t>(std::min(std::max(d, 0), band));
    }
    for (int32_t i = 0; i < band; ++i) {
        left[i] = weight_words[left[i]];
    }
    for (int32_t i = 0; i < band; ++i) {
        right[band - 1 - i] = left[i];
    }
}

FILTERWERK_FORMS_ENTRY
void corner_weights(int32_t band, int32_t dy, const uint32_t* __restrict weight_words, uint32_t* __restrict left,
                    uint32_t* __restrict right)
{
    FILTERWERK_IN_FORMS(corner_weights_body(band, dy, weight_words, left, right));
}

}  // namespace

// The band is tinted by three sweeps whose writes overlap: the corners (rows
// a and h - 1 - a for a = 0 .. band, columns i and w - 1 - i for i < band, at
// the distance from the corner circle), then the sides (rows band .. h - band
// of the same columns, at distance i), then top and bottom (rows a and
// h - 1 - a, a = 0 .. band, of the columns band .. w - band - 1, at distance
// a). Every write reads the source, so a pixel keeps the last write:
// - the outer columns (x < band or x >= w - band) of the rows band .. h - band
//   take the side's distance, the column's own i;
// - the outer columns of the other rows take the corner's, for the later of
//   the two rows a that reach the row (y itself and h - 1 - y, where <= band:
//   the larger one);
// - the middle columns take that same larger a, or keep the source where
//   neither reaches the row.
// Band <= min(w, h) / 2, so the outer and middle columns never meet. Each row
// is thus written once, with its weights laid out as bytes.
VignetteRows::VignetteRows(int32_t width, int32_t height, int32_t colour, int32_t radius, int32_t algorithm,
                           PixelOrder order, RowBuild build)
    : order_(order),
      build_(build),
      width_(width),
      height_(height),
      band_(static_cast<int32_t>(std::min(width, height) / 200.0 * std::clamp(radius, 0, 100))),
      weight_(static_cast<size_t>(band_) + 1),
      weight_words_(weight_.size()),
      colour_row_(4 * static_cast<size_t>(width)),
      row_weights_(width),
      side_weights_(width)
{
    // Weight of every distance 0..band: 0 gives the colour, 255 the source.
    for (int32_t d = 0; d <= band_; ++d) {
        weight_[d] = band_ == 0 ? 0 : static_cast<uint8_t>(falloff(algorithm, static_cast<double>(d) / band_) * 255);
        weight_words_[d] = weight_word(weight_[d], order_);
    }
    uint8_t colour_of[4] = {0, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour)};
    if (order_ == PixelOrder::caller) {
        std::reverse(colour_of, colour_of + 4);
    }
    for (size_t j = 0; j < colour_row_.size(); ++j) {
        colour_row_[j] = colour_of[j & 3];
    }
    // The outer columns of the side rows are the same for all of them.
    for (int32_t i = 0; i < band_; ++i) {
        side_weights_[i] = side_weights_[width_ - 1 - i] = weight_word(weight_[i], order_);
    }
}

const std::vector<uint32_t>& VignetteRows::weights_of_row(int32_t y, bool& whole_row)
{
    const int32_t w = width_, band = band_;
    const int32_t mirrored = height_ - 1 - y;
    const int32_t a = std::max(y <= band ? y : -1, mirrored <= band ? mirrored : -1);
    const bool side_row = y >= band && y <= height_ - band;
    std::vector<uint32_t>& words = side_row ? side_weights_ : row_weights_;
    if (!side_row) {
        corner_weights(band, band - a, weight_words_.data(), words.data(), words.data() + w - band);
    }
    whole_row = a >= 0;
    if (whole_row) {
        std::fill(words.begin() + band, words.end() - band, weight_word(weight_[a], order_));
    }
    return words;
}

void VignetteRows::tint_row(int32_t y, const uint8_t* in, uint8_t* out)
{
    bool whole_row = false;
    const std::vector<uint32_t>& words = weights_of_row(y, whole_row);
    const auto tint = [&](int32_t from, int32_t to) {
        if (from >= to) {
            return;
        }
        const uint8_t* weight = reinterpret_cast<const uint8_t*>(words.data() + from);
        const int32_t n = 4 * (to - from);
        if (build_ == RowBuild::wide) {
            if (order_ == PixelOrder::engine) {
                wide_tint_pixels<kAlpha>(in + 4 * from, colour_row_.data() + 4 * from, words.data() + from,
                                         out + 4 * from, to - from);
            } else {
                wide_tint_pixels<3 - kAlpha>(in + 4 * from, colour_row_.data() + 4 * from, words.data() + from,
                                             out + 4 * from, to - from);
            }
        } else if (in == out) {
            tint_bytes_in_place(out + 4 * from, colour_row_.data() + 4 * from, weight, n);
        } else {
            tint_bytes(in + 4 * from, colour_row_.data() + 4 * from, weight, out + 4 * from, n);
        }
    };
    if (whole_row) {
        tint(0, width_);
        return;
    }
    tint(0, band_);
    if (in != out) {
        std::memcpy(out + 4 * band_, in + 4 * band_, 4 * static_cast<size_t>(width_ - 2 * band_));
    }
    tint(width_ - band_, width_);
}

int32_t apply_vignette(const ImageView* source, const ImageView* destination, int32_t colour, int32_t radius,
                       int32_t algorithm, int32_t fade, InterruptFlag interrupt)
{
    if (fade == 100) {
        copy_image(source, destination);
        return OK;
    }
    VignetteRows vignette(destination->width, destination->height, colour, radius, algorithm);
    const bool done = checked_rows(destination->height, interrupt,
                                   [&](int32_t y) { vignette.tint_row(y, source->row(y), destination->row(y)); });
    return done && fade != 0 ? fade_tail(source, destination, fade) : OK;
}

int32_t run_effect_vignette(StaticCall& call)
{
    const int32_t colour = call.param<int32_t>(0), radius = call.param<int32_t>(1), algorithm = call.param<int32_t>(2);
    const int32_t fade = fade_param(call, 3);
    return run_effect(call, [&](FrameImages& im) {
        return apply_vignette(im.src(), im.dst(), colour, radius, algorithm, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
