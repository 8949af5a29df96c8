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
// 128 and one those from 128, and bit 7 of the index picks between them.
FILTERWERK_VBMI inline __m512i lookup(const Table& t, __m512i v)
{
    const __m512i low = _mm512_permutex2var_epi8(t.q[0], v, t.q[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.q[2], v, t.q[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

// The byte mask of the first count of 64 bytes (count 0..64).
FILTERWERK_VBMI inline __mmask64 first_bytes(int32_t count)
{
    return count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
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
