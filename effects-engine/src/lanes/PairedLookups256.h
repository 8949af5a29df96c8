#pragma once
// Byte-table look-ups of two blocks of 16 pixels in 16-bit lanes at once,
// with AVX2 (Avx2Lookup.h): the blocks' lanes (bytes with a zero high byte)
// are packed into one register of 32 bytes, looked up there and unpacked
// again. packus_epi16 puts each 128-bit half's eight words of the first
// block and then eight of the second (the words are bytes, so its
// saturation never acts), and unpacklo/unpackhi_epi8 with zero take those
// bytes back to the words they came from: PairedLaneLookups.h's pairing on
// 256-bit registers. Call only where isa_available(InstructionSet::avx2).
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// t[v] in every lane of a and of b, in place.
FILTERWERK_AVX2 inline void looked_up_pair(const avx2::Table& t, __m256i& a, __m256i& b)
{
    const __m256i bytes = avx2::lookup(t, _mm256_packus_epi16(a, b));
    a = _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
    b = _mm256_unpackhi_epi8(bytes, _mm256_setzero_si256());
}

// The red, green and blue lanes of one block of 16 pixels.
struct Lanes {
    __m256i r, g, b;
};

// Each channel of two blocks through its own table, in place.
FILTERWERK_AVX2 inline void through_pair(const avx2::Table* tables, Lanes& a, Lanes& b)
{
    looked_up_pair(tables[0], a.r, b.r);
    looked_up_pair(tables[1], a.g, b.g);
    looked_up_pair(tables[2], a.b, b.b);
}

// Where a channel's byte sits in a pixel whose alpha is byte Alpha: the
// engine's order (alpha first), or the caller's (each pixel's bytes
// reversed, alpha last).
template <int Alpha>
constexpr int kByteOf(int engine_byte)
{
    static_assert(Alpha == 0 || Alpha == 3, "alpha is the first byte or the last");
    return Alpha == 0 ? engine_byte : 3 - engine_byte;
}

// The lanes of the 16 pixels at p, and those pixels stored at to with the
// alpha of the ones at from, in either order.
template <int Alpha>
FILTERWERK_AVX2 inline Lanes lanes_at(const uint8_t* p)
{
    const __m256i first = load(p), second = load(p + 32);
    return {channel<kByteOf<Alpha>(kRed)>(first, second), channel<kByteOf<Alpha>(kGreen)>(first, second),
            channel<kByteOf<Alpha>(kBlue)>(first, second)};
}
template <int Alpha>
FILTERWERK_AVX2 inline void store_lanes(uint8_t* to, const uint8_t* from, const Lanes& lanes)
{
    const __m256i a = load(from), b = load(from + 32);
    if constexpr (Alpha == 0) {
        store_pixels(to, a, b, lanes.r, lanes.g, lanes.b);
    } else {
        // Blue and green as each pixel's low half, red as its high one's
        // low byte, alpha kept.
        const __m256i low = _mm256_or_si256(lanes.b, _mm256_slli_epi16(lanes.g, 8));
        const __m256i alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_or_si256(_mm256_unpacklo_epi16(low, lanes.r), _mm256_and_si256(a, alpha)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32),
                            _mm256_or_si256(_mm256_unpackhi_epi16(low, lanes.r), _mm256_and_si256(b, alpha)));
    }
}

// n pixels from in to out (the same row, or rows that do not overlap),
// alpha kept: each of steps edits the lanes of 32 pixels, step(a, b) (a the
// first 16, b the next), in place, each staying a byte. PairedLaneLookups.h's
// change_paired_lanes with 256-bit lanes: the steps run over pieces of 256
// pixels, each step over the whole piece before the next, so the processor
// overlaps the independent blocks of a step where one long chain of a
// block's dependent stages would keep it waiting. The last n % 32 pixels go
// through the same steps in a pair of blocks on the stack (its other pixels
// zero); no block is written before the piece has been read. Alpha is the
// pixels' alpha byte (kByteOf).
template <int Alpha, class... Steps>
FILTERWERK_AVX2 void change_paired_lanes(const uint8_t* in, uint8_t* out, int32_t n, const Steps&... steps)
{
    constexpr int32_t kPairs = 8;
    struct Pair {
        Lanes a, b;
    };
    uint8_t tail[4 * 32];
    for (int32_t start = 0; start < n; start += 32 * kPairs) {
        const int32_t pairs = (std::min(n - start, 32 * kPairs) + 31) / 32, partial = (n - start) % 32;
        const bool short_last = start + 32 * pairs > n;
        const std::ptrdiff_t last = 4 * (static_cast<std::ptrdiff_t>(start) + 32 * (pairs - 1));
        if (short_last) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, in + last, static_cast<size_t>(4 * partial));
        }
        auto from = [&](int32_t k) { return k == pairs - 1 && short_last ? tail : in + 4 * (start + 32 * k); };
        auto to = [&](int32_t k) { return k == pairs - 1 && short_last ? tail : out + 4 * (start + 32 * k); };
        Pair piece[kPairs];
        for (int32_t k = 0; k < pairs; ++k) {
            piece[k] = {lanes_at<Alpha>(from(k)), lanes_at<Alpha>(from(k) + 64)};
        }
        auto run = [&](const auto& step) FILTERWERK_AVX2 {
            for (int32_t k = 0; k < pairs; ++k) {
                step(piece[k].a, piece[k].b);
            }
        };
        (run(steps), ...);
        for (int32_t k = 0; k < pairs; ++k) {
            store_lanes<Alpha>(to(k), from(k), piece[k].a);
            store_lanes<Alpha>(to(k) + 64, from(k) + 64, piece[k].b);
        }
        if (short_last) {
            std::memcpy(out + last, tail, static_cast<size_t>(4 * partial));
        }
    }
}

}  // namespace Filterwerk::lanes256
