#pragma once
// Byte-table look-ups of two blocks of 32 pixels at once, for chains of
// many table stages in 16-bit lanes (LaneLookups.h): the two blocks' lanes
// (bytes with a zero high byte) are packed into one vector of 64 bytes,
// looked up there with one pair of permutes (VbmiLookup.h) and unpacked
// again. packus_epi16 puts each 128-bit
// lane's eight words of the first block and then eight of the second (the
// words are bytes, so its saturation never acts), and
// unpacklo/unpackhi_epi8 with zero take exactly those bytes back to the
// words they came from, so every lane gets t[v] as looked_up gives it. For
// x86-64-v4 code with AVX-512 VBMI (call it only where
// lane_lookups_available()).
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "effects-engine/src/lanes/CacheLines.h"
#include "effects-engine/src/lanes/LaneLookups.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// The 64 bytes of blocks a and b, and back.
FILTERWERK_LANE_LOOKUPS inline __m512i packed_pair(__m512i a, __m512i b) { return _mm512_packus_epi16(a, b); }
FILTERWERK_LANE_LOOKUPS inline __m512i first_of_pair(__m512i bytes)
{
    return _mm512_unpacklo_epi8(bytes, _mm512_setzero_si512());
}
FILTERWERK_LANE_LOOKUPS inline __m512i second_of_pair(__m512i bytes)
{
    return _mm512_unpackhi_epi8(bytes, _mm512_setzero_si512());
}

// t[v] in every lane of a and of b, in place.
FILTERWERK_LANE_LOOKUPS inline void looked_up_pair(const vbmi::Table& t, __m512i& a, __m512i& b)
{
    const __m512i bytes = vbmi::lookup(t, packed_pair(a, b));
    a = first_of_pair(bytes), b = second_of_pair(bytes);
}

// Each channel of two blocks through its own table, in place.
FILTERWERK_LANE_LOOKUPS inline void through_pair(const vbmi::Table* tables, Lanes& a, Lanes& b)
{
    looked_up_pair(tables[0], a.r, b.r);
    looked_up_pair(tables[1], a.g, b.g);
    looked_up_pair(tables[2], a.b, b.b);
}

// LaneLookups.h's saturation(t, max, min) of two blocks: the three bytes
// looked up by max once for both, the 16-bit 16 L of each block its two
// bytes unpacked together (low byte first), then the same sum.
FILTERWERK_LANE_LOOKUPS inline void saturation_pair(const SaturationTables& t, __m512i max_a, __m512i min_a,
                                                   __m512i max_b, __m512i min_b, __m512i& s_a, __m512i& s_b)
{
    const __m512i max = packed_pair(max_a, max_b);
    const __mmask64 upper = _mm512_movepi8_mask(max);
    const __m512i high = vbmi::lookup(t.high, max, upper), low_of_low = vbmi::lookup(t.low_of_low, max, upper),
                  high_of_low = vbmi::lookup(t.high_of_low, max, upper);
    const __m512i low_a = _mm512_unpacklo_epi8(low_of_low, high_of_low),
                  low_b = _mm512_unpackhi_epi8(low_of_low, high_of_low);
    s_a = saturation_sum(_mm512_sub_epi16(max_a, min_a), first_of_pair(high), low_a);
    s_b = saturation_sum(_mm512_sub_epi16(max_b, min_b), second_of_pair(high), low_b);
}

// The lanes of the 32 pixels at p, and those pixels stored at to with the
// alpha of the ones at from.
FILTERWERK_LANE_LOOKUPS inline Lanes lanes_at(const uint8_t* p)
{
    const __m512i first = _mm512_loadu_si512(p), second = _mm512_loadu_si512(p + 64);
    return {channel<kRed>(first, second), channel<kGreen>(first, second), channel<kBlue>(first, second)};
}
FILTERWERK_LANE_LOOKUPS inline void store_lanes(uint8_t* to, const uint8_t* from, const Lanes& lanes)
{
    store_pixels(to, _mm512_loadu_si512(from), _mm512_loadu_si512(from + 64), lanes.r, lanes.g, lanes.b);
}

// n pixels from in to out (the same row, or rows that do not overlap),
// alpha kept: each of steps edits the lanes of 64 pixels, step(a, b) (a the
// first 32, b the next), in place, each staying a byte. They run over pieces
// of 512 pixels (with the look-ups paired, a long chain measured 5 to 10 %
// faster so in the cache than in pieces of 256, and slower at 384 or 1024),
// each step over the whole piece before the next: the blocks of a step are
// independent, so the processor overlaps them, where one long chain of
// dependent stages a block could not be. The last n % 64 pixels go
// through the same steps in a pair of blocks on the stack (its other pixels
// zero), each pixel's lanes its own. Each block is read again for its alpha
// just before it is written, and no block is written before the piece has
// been read. The next piece's lines are asked for ahead (CacheLines.h).
template <class... Steps>
FILTERWERK_LANE_LOOKUPS void change_paired_lanes(const uint8_t* in, uint8_t* out, int32_t n, const Steps&... steps)
{
    constexpr int32_t kPairs = 8;
    struct Pair {
        Lanes a, b;
    };
    uint8_t tail[4 * 64];
    for (int32_t start = 0; start < n; start += 64 * kPairs) {
        const int32_t pairs = (std::min(n - start, 64 * kPairs) + 63) / 64, partial = (n - start) % 64;
        const bool short_last = start + 64 * pairs > n;  // its pixels beyond n are the tail's zeros
        // The next piece's lines asked for while this one is worked (a hint:
        // at 12 MP about a tenth faster, where the rows come from memory).
        const std::ptrdiff_t next = 4 * (static_cast<std::ptrdiff_t>(start) + 64 * kPairs);
        fetch_lines(in, next, 4 * 64 * kPairs);
        fetch_lines(out, next, 4 * 64 * kPairs, true);
        uint8_t* const last_out = out + 4 * (start + 64 * (pairs - 1));
        const uint8_t* const last_in = in + 4 * (start + 64 * (pairs - 1));
        if (short_last) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, last_in, static_cast<size_t>(4 * partial));
        }
        auto from = [&](int32_t k) { return k == pairs - 1 && short_last ? tail : in + 4 * (start + 64 * k); };
        auto to = [&](int32_t k) { return k == pairs - 1 && short_last ? tail : out + 4 * (start + 64 * k); };
        Pair piece[kPairs];
        for (int32_t k = 0; k < pairs; ++k) {
            piece[k] = {lanes_at(from(k)), lanes_at(from(k) + 128)};
        }
        auto run = [&](const auto& step) FILTERWERK_LANE_LOOKUPS {
            for (int32_t k = 0; k < pairs; ++k) {
                step(piece[k].a, piece[k].b);
            }
        };
        (run(steps), ...);
        for (int32_t k = 0; k < pairs; ++k) {
            store_lanes(to(k), from(k), piece[k].a);
            store_lanes(to(k) + 128, from(k) + 128, piece[k].b);
        }
        if (short_last) {
            std::memcpy(last_out, tail, static_cast<size_t>(4 * partial));
        }
    }
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
