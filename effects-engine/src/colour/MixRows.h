#pragma once
// A per-channel mix of a row's colour bytes with the colour planes of
// luma_colours (the grey plane, then red, green and blue, n bytes each),
// which the retro look's brown and the tints run in their rows.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

// Pixels x .. n - 1 from in to out (the same row or apart), alpha kept:
// channel c's byte v of pixel i becomes mix(v, planes[(1 + c) n + i]).
// Inline, so that it vectorises in the clones of the row functions that call
// it; a row written in place is one pointer to the compiler, so it needs no
// overlap checks.
template <class Mix>
inline void mix_rows(const uint8_t* in, const uint8_t* __restrict planes, uint8_t* out, int32_t x, int32_t n,
                     Mix&& mix)
{
    const auto mix_pixels = [&](const uint8_t* from, uint8_t* to) {
        for (int32_t i = x; i < n; ++i) {
            const uint32_t p = load_pixel(from + 4 * i);
            uint32_t word = p & 0xFFu;
            for (int c = 0; c < 3; ++c) {
                word |= static_cast<uint32_t>(mix(channel(p, kRed + c), planes[(1 + c) * n + i])) << (8 * (kRed + c));
            }
            store_pixel(to + 4 * i, word);
        }
    };
    if (in == out) {
        mix_pixels(out, out);
    } else {
        mix_pixels(in, out);
    }
}

}  // namespace Filterwerk
