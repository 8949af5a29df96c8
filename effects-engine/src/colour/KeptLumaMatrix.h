#pragma once
// One per-pixel stage of a colour matrix with kept luma, which the colour
// grades and the sunny look run inside their own row loops.
#include <algorithm>
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// A colour matrix in thousandths whose result takes back the luma of the
// pixel it came from: the bytes of color_matrix3x3 with keep_luminance as one
// stage, so that it runs inside a chain of stages over a piece of a row
// instead of as passes of its own. M is [output channel][input channel], the
// float weights times 1000 rounded as color_matrix3x3 rounds them. Each sum is
// truncated toward zero by 1000 and clamped to a byte: 0 for s <= 0, 255 from
// 256000 up, and below that s / 1000 = (s / 8) / 125 (floor divisions nest),
// one multiply and shift; the luma step is replace_luma's colour_at_luma.
template <std::array<std::array<int32_t, 3>, 3> M>
struct KeptLumaMatrix {
    [[gnu::always_inline]] void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        const int32_t luma = luma_of(r, g, b);
        int32_t q[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t s = M[c][0] * r + M[c][1] * g + M[c][2] * b;
            q[c] = s <= 0 ? 0 : fixed_quotient<125, 22, 31999>(std::min(s, 255999) >> 3);
        }
        const std::array<int32_t, 3> kept = colour_at_luma(q[0], q[2], luma_of(q[0], q[1], q[2]), luma);
        r = kept[0], g = kept[1], b = kept[2];
    }
};

}  // namespace Filterwerk
