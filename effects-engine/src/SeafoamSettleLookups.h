#pragma once
// The first part of Seafoam's settle (settle_shift_lanes of
// SeafoamSettleLanes.h) with its work on the lightness alone looked up, for
// x86-64-v4 code with AVX-512 VBMI (call it only where
// half_words::lane_lookups_available()). The lifted lightness gl and the
// parts of e and f made of l and gl alone are functions of the byte l, and
// each is a byte: 2 l - gl (gl <= 2 l), 2 l + (gl - l) 48 / 30 - gl (at most
// l 0.4 + gl 0.6) and gl. So e = (3 (2 l - gl) + 7 r) / 10, f and m are the
// formula's integers with three look-ups by l in place of its products and
// quotients of l. Each clamped 1 : 4 mix then reads one byte alone:
// (min(e + 107, 255) + 4 e) / 5 = e + min(107, 255 - e) / 5 and its like, so
// they are looked up as well.
#include <array>
#include <cstdint>

#include "effects-engine/src/LaneLookups.h"
#include "effects-engine/src/SeafoamSettleLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// By l: 2 l - gl, 2 l + (gl - l) 48 / 30 - gl and gl; by e, f and m: their
// clamped mixes.
inline constexpr std::array<std::array<uint8_t, 256>, 6> kSettleBytes = [] {
    std::array<std::array<uint8_t, 256>, 6> t{};
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t gl = v >= 128 ? v - v * 69 / 255 + 69 : v * 324 / 255;
        t[0][v] = static_cast<uint8_t>(2 * v - gl);
        t[1][v] = static_cast<uint8_t>(2 * v + (gl - v) * 48 / 30 - gl);
        t[2][v] = static_cast<uint8_t>(gl);
        t[3][v] = static_cast<uint8_t>(((v + 107 < 255 ? v + 107 : 255) + 4 * v) / 5);
        t[4][v] = static_cast<uint8_t>(((v + 37 < 255 ? v + 37 : 255) + 4 * v) / 5);
        t[5][v] = static_cast<uint8_t>(((v > 7 ? v - 7 : 0) + 4 * v) / 5);
    }
    return t;
}();

struct SettleTables {
    vbmi::Table by_lightness[3], mixed[3];
};

FILTERWERK_LANE_LOOKUPS inline SettleTables settle_tables()
{
    SettleTables t;
    for (int c = 0; c < 3; ++c) {
        t.by_lightness[c] = vbmi::load_table(kSettleBytes[c].data());
        t.mixed[c] = vbmi::load_table(kSettleBytes[3 + c].data());
    }
    return t;
}

// settle_shift_lanes, in place: the same e2, f2 and m2.
FILTERWERK_LANE_LOOKUPS inline void settle_shift_lookups(const SettleTables& t, __m512i& r, __m512i& g, __m512i& b)
{
    const __m512i l = _mm512_srli_epi16(_mm512_add_epi16(max_of(r, g, b), min_of(r, g, b)), 1);
    const __mmask64 upper = _mm512_movepi8_mask(l);
    const __m512i d = looked_up(t.by_lightness[0], l, upper), f = looked_up(t.by_lightness[1], l, upper);
    const __m512i gl = looked_up(t.by_lightness[2], l, upper);
    // Sums below 4600, as in settle_shift_lanes.
    r = looked_up(t.mixed[0], by10(_mm512_add_epi16(times(d, 3), times(r, 7))));
    g = looked_up(t.mixed[1], by10(_mm512_add_epi16(times(f, 3), times(g, 7))));
    b = looked_up(t.mixed[2], by10(_mm512_add_epi16(times(gl, 3), times(b, 7))));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
