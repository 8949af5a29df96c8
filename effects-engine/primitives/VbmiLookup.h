#pragma once
// Building blocks of the AVX-512 VBMI byte-table look-ups, for the row
// functions compiled for that target (include only from such code, and call
// only after checking byte_lookup_detail::fast_path_available()).
#include <immintrin.h>

#include <cstdint>

#define FILTERWERK_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace Filterwerk::vbmi {

// A 256-entry table as its four 64-byte quarters.
struct Table {
    __m512i q[4];
};

FILTERWERK_VBMI inline Table load_table(const uint8_t* t)
{
    return {{_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
             _mm512_loadu_si512(t + 192)}};
}

// table[v] in every byte lane: the two-register permute takes an index's low
// seven bits (bit 6 choosing the register), so one gives the entries below
// 128 and one those from 128, and bit 7 of the index picks between them
// (upper, the mask of those bits, given where several tables share it).
FILTERWERK_VBMI inline __m512i lookup(const Table& t, __m512i v, __mmask64 upper)
{
    const __m512i low = _mm512_permutex2var_epi8(t.q[0], v, t.q[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.q[2], v, t.q[3]);
    return _mm512_mask_blend_epi8(upper, low, high);
}

FILTERWERK_VBMI inline __m512i lookup(const Table& t, __m512i v) { return lookup(t, v, _mm512_movepi8_mask(v)); }

// The byte mask of the first count of 64 bytes (count 0..64).
FILTERWERK_VBMI inline __mmask64 first_bytes(int32_t count)
{
    return count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
}

// Stores f(64 bytes of in) to out for each block of 64 bytes of a row; only
// the last, partial block is read and written under a byte mask (masked
// loads of whole blocks cost far more on some processors). Streamed (rows of
// whole 4-byte pixels), the whole blocks are stored past the cache once out
// is at a 64-byte boundary: the first block is shortened to reach it, by
// whole pixels, so that every block starts at a pixel; when out is not at a
// pixel boundary nothing is streamed.
template <bool Streamed, class F>
FILTERWERK_VBMI inline void for_blocks(const uint8_t* in, uint8_t* out, int64_t bytes, F&& f)
{
    const auto misalignment = static_cast<int64_t>(reinterpret_cast<uintptr_t>(out) % 64);
    const bool streamed = Streamed && misalignment % 4 == 0;
    int64_t block = streamed && misalignment != 0 ? 64 - misalignment : 64;
    for (int64_t i = 0; i < bytes; i += block, block = 64) {
        const int64_t count = bytes - i < block ? bytes - i : block;
        if (count == 64) {
            const __m512i result = f(_mm512_loadu_si512(in + i));
            if (streamed) {
                _mm512_stream_si512(reinterpret_cast<__m512i*>(out + i), result);
            } else {
                _mm512_storeu_si512(out + i, result);
            }
        } else {
            const __mmask64 valid = first_bytes(static_cast<int32_t>(count));
            _mm512_mask_storeu_epi8(out + i, valid, f(_mm512_maskz_loadu_epi8(valid, in + i)));
        }
    }
    if (streamed) {
        _mm_sfence();
    }
}

}  // namespace Filterwerk::vbmi

namespace Filterwerk::vbmi {

// The even and the odd bytes of v as 16-bit lanes, and back (values <= 255).
FILTERWERK_VBMI inline __m512i even_bytes(__m512i v) { return _mm512_and_si512(v, _mm512_set1_epi16(0x00FF)); }
FILTERWERK_VBMI inline __m512i odd_bytes(__m512i v) { return _mm512_srli_epi16(v, 8); }
FILTERWERK_VBMI inline __m512i join_bytes(__m512i even, __m512i odd)
{
    return _mm512_or_si512(even, _mm512_slli_epi16(odd, 8));
}

// div255_of_product and div127_of_product of ByteDivision.h in 16-bit lanes.
FILTERWERK_VBMI inline __m512i div255_of_product(__m512i x)
{
    return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(static_cast<int16_t>(32897))), 7);
}
FILTERWERK_VBMI inline __m512i div127_of_product(__m512i x)
{
    const __m512i t = _mm512_mulhi_epu16(x, _mm512_set1_epi16(517));
    return _mm512_srli_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(_mm512_sub_epi16(x, t), 1)), 6);
}

}  // namespace Filterwerk::vbmi
