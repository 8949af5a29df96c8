#include "effects-engine/src/Vignette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"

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
// 255 * 255, so the loop runs on 16-bit lanes without a division.
__attribute__((target_clones("avx2", "default"))) void tint_bytes(const uint8_t* __restrict in,
                                                                  const uint8_t* __restrict colour,
                                                                  const uint8_t* __restrict weight,
                                                                  uint8_t* __restrict out, int32_t n)
{
    for (int32_t j = 0; j < n; ++j) {
        const uint16_t k = weight[j];
        const auto v = static_cast<uint16_t>(colour[j] * (255 - k) + in[j] * k);
        out[j] = static_cast<uint8_t>(div255_of_product(v));
    }
}

// The weights of a pixel as bytes: alpha 255 (kept), red, green, blue k.
inline uint32_t weight_word(uint32_t k)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    return 0xFFu | k << 8 | k << 16 | k << 24;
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
int32_t apply_vignette(const ImageView* source, const ImageView* destination, int32_t colour, int32_t radius,
                       int32_t algorithm, int32_t fade, InterruptFlag interrupt)
{
    if (fade == 100) {
        copy_image(source, destination);
        return OK;
    }
    const uint8_t colour_of[4] = {0, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                  static_cast<uint8_t>(colour)};
    const int32_t w = destination->width, h = destination->height;
    const auto band = static_cast<int32_t>(std::min(w, h) / 200.0 * std::clamp(radius, 0, 100));
    // Weight of every distance 0..band: 0 gives the colour, 255 the source.
    std::vector<uint8_t> weight(static_cast<size_t>(band) + 1);
    for (int32_t d = 0; d <= band; ++d) {
        weight[d] = band == 0 ? 0 : static_cast<uint8_t>(falloff(algorithm, static_cast<double>(d) / band) * 255);
    }
    std::vector<uint8_t> colour_row(4 * static_cast<size_t>(w));
    for (size_t j = 0; j < colour_row.size(); ++j) {
        colour_row[j] = colour_of[j & 3];
    }
    // Weights of a row as bytes, pixel by pixel; the outer columns of the
    // side rows are the same for all of them.
    std::vector<uint32_t> row_weights(w), side_weights(w);
    const auto set_outer = [&](std::vector<uint32_t>& words, const auto& k_of_i) {
        for (int32_t i = 0; i < band; ++i) {
            words[i] = words[w - 1 - i] = weight_word(k_of_i(i));
        }
    };
    set_outer(side_weights, [&](int32_t i) { return weight[i]; });
    std::vector<double> corner_distance(band);
    const auto tint = [&](int32_t y, int32_t from, int32_t to, const std::vector<uint32_t>& words) {
        if (from < to) {
            tint_bytes(source->row(y) + 4 * from, colour_row.data() + 4 * from,
                       reinterpret_cast<const uint8_t*>(words.data() + from), destination->row(y) + 4 * from,
                       4 * (to - from));
        }
    };
    const bool done = checked_rows(h, interrupt, [&](int32_t y) {
        const int32_t mirrored = h - 1 - y;
        const int32_t a = std::max(y <= band ? y : -1, mirrored <= band ? mirrored : -1);
        const bool side_row = y >= band && y <= h - band;
        std::vector<uint32_t>& words = side_row ? side_weights : row_weights;
        if (!side_row) {
            const double dy = band - a;
            for (int32_t i = 0; i < band; ++i) {
                const double dx = band - i;
                corner_distance[i] = band - std::sqrt(dx * dx + dy * dy);
            }
            set_outer(row_weights,
                      [&](int32_t i) { return weight[std::clamp(static_cast<int32_t>(corner_distance[i]), 0, band)]; });
        }
        if (a >= 0) {
            std::fill(words.begin() + band, words.end() - band, weight_word(weight[a]));
            tint(y, 0, w, words);
            return;
        }
        tint(y, 0, band, words);
        std::memcpy(destination->row(y) + 4 * band, source->row(y) + 4 * band, 4 * static_cast<size_t>(w - 2 * band));
        tint(y, w - band, w, words);
    });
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
