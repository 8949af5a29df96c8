#pragma once
// Building blocks of the AVX2 byte-table look-ups, for row functions
// compiled for that target (include only from such code, and call only
// where isa_available(InstructionSet::avx2)). AVX2 has no byte permute over
// more than 16 bytes, so a 256-entry table is held as its sixteen 16-entry
// slices: vpshufb looks each slice up by the index's low four bits, and
// blends on bits 4, 5, 6 and 7 pick the slice of the index's high four bits.
#include <immintrin.h>

#include <cstdint>

#define FILTERWERK_AVX2 __attribute__((target("avx2")))

namespace Filterwerk::avx2 {

// The sixteen 16-entry slices of a table, each in both 128-bit halves.
struct Table {
    __m256i slice[16];
};

FILTERWERK_AVX2 inline Table load_table(const uint8_t* t)
{
    Table table;
    for (int k = 0; k < 16; ++k) {
        table.slice[k] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * k)));
    }
    return table;
}

// table[v] in every byte lane. vpblendvb takes bit 7 of each mask byte, and a
// 16-bit shift left by s < 8 brings bit 7 - s of each byte there.
FILTERWERK_AVX2 inline __m256i lookup(const Table& t, __m256i v)
{
    const __m256i low = _mm256_and_si256(v, _mm256_set1_epi8(0x0F));
    __m256i level[8];
    const __m256i bit4 = _mm256_slli_epi16(v, 3);
    for (int k = 0; k < 8; ++k) {
        level[k] = _mm256_blendv_epi8(_mm256_shuffle_epi8(t.slice[2 * k], low),
                                      _mm256_shuffle_epi8(t.slice[2 * k + 1], low), bit4);
    }
    const __m256i bit5 = _mm256_slli_epi16(v, 2);
    for (int k = 0; k < 4; ++k) {
        level[k] = _mm256_blendv_epi8(level[2 * k], level[2 * k + 1], bit5);
    }
    const __m256i bit6 = _mm256_slli_epi16(v, 1);
    for (int k = 0; k < 2; ++k) {
        level[k] = _mm256_blendv_epi8(level[2 * k], level[2 * k + 1], bit6);
    }
    return _mm256_blendv_epi8(level[0], level[1], v);
}

// 32 4-byte pixels as their four byte planes, and back: each 128-bit half
// of a register gathers the bytes of one channel into one 32-bit lane, and a
// 4 x 4 transposition of those lanes puts each channel into one register.
// The planes' pixel order is not the row's; back() undoes both steps (each
// is its own inverse), so byte-wise work on the planes keeps every pixel's
// bytes with it.
struct Planes {
    __m256i p[4];  // byte 0, 1, 2 and 3 of the pixels
};

FILTERWERK_AVX2 inline void transpose_lanes(__m256i (&x)[4])
{
    const __m256i u0 = _mm256_unpacklo_epi32(x[0], x[1]), u1 = _mm256_unpackhi_epi32(x[0], x[1]);
    const __m256i u2 = _mm256_unpacklo_epi32(x[2], x[3]), u3 = _mm256_unpackhi_epi32(x[2], x[3]);
    x[0] = _mm256_unpacklo_epi64(u0, u2);
    x[1] = _mm256_unpackhi_epi64(u0, u2);
    x[2] = _mm256_unpacklo_epi64(u1, u3);
    x[3] = _mm256_unpackhi_epi64(u1, u3);
}

FILTERWERK_AVX2 inline __m256i gather_channels(__m256i v)
{
    const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5,
                                           9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    return _mm256_shuffle_epi8(v, order);
}

FILTERWERK_AVX2 inline Planes planes_of(const uint8_t* in)
{
    Planes planes;
    for (int k = 0; k < 4; ++k) {
        planes.p[k] = gather_channels(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * k)));
    }
    transpose_lanes(planes.p);
    return planes;
}

// The 128 bytes of the planes in the row's order.
FILTERWERK_AVX2 inline void back(Planes& planes)
{
    transpose_lanes(planes.p);
    for (__m256i& v : planes.p) {
        v = gather_channels(v);
    }
}

}  // namespace Filterwerk::avx2

namespace Filterwerk::avx2 {

// The even and the odd bytes of v as 16-bit lanes, and back (values <= 255).
FILTERWERK_AVX2 inline __m256i even_bytes(__m256i v) { return _mm256_and_si256(v, _mm256_set1_epi16(0x00FF)); }
FILTERWERK_AVX2 inline __m256i odd_bytes(__m256i v) { return _mm256_srli_epi16(v, 8); }
FILTERWERK_AVX2 inline __m256i join_bytes(__m256i even, __m256i odd)
{
    return _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
}

// div255_of_product and div127_of_product of ByteDivision.h in 16-bit lanes.
FILTERWERK_AVX2 inline __m256i div255_of_product(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<int16_t>(32897))), 7);
}
FILTERWERK_AVX2 inline __m256i div127_of_product(__m256i x)
{
    const __m256i t = _mm256_mulhi_epu16(x, _mm256_set1_epi16(517));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(_mm256_sub_epi16(x, t), 1)), 6);
}

// All ones in the byte lanes where a < b, as unsigned bytes (AVX2 compares
// bytes as signed only): there max(a, b) is not a.
FILTERWERK_AVX2 inline __m256i below(__m256i a, __m256i b)
{
    return _mm256_xor_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(a, b), a), _mm256_set1_epi8(static_cast<char>(0xFF)));
}

}  // namespace Filterwerk::avx2
