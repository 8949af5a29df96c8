#pragma once
// Retro's opening (RetroOpening.h) on 64 pixels' channel planes, for AVX-512
// VBMI row code (VbmiLookup.h): its own pass and the one retro's whole chain
// runs in share it.
#include <immintrin.h>

#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/retro/RetroOpening.h"

namespace Filterwerk::retro_opening {

#define FILTERWERK_OPENING_STEP __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline))

// (14 r + 14 g + 72 b) / 100 of 32 byte values in 16-bit lanes: the sum is
// at most 25500, and its quotient is the high half of its product with
// 41944 = ceil(2^22 / 100) shifted by 6 (exact up to 43690, ByteQuotients.h).
FILTERWERK_OPENING_STEP inline __m512i warm_blue_words(__m512i r, __m512i g, __m512i b)
{
    const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_add_epi16(r, g), _mm512_set1_epi16(14)),
                                         _mm512_mullo_epi16(b, _mm512_set1_epi16(72)));
    static_assert(quotient_form(100, 22).multiplier == 41944 && quotient_form(100, 22).limit >= 25500,
                  "the form of the quotient by 100");
    return _mm512_srli_epi16(_mm512_mulhi_epu16(sum, _mm512_set1_epi16(static_cast<int16_t>(41944))), 6);
}

// The opening of the planes r, g and b in place.
FILTERWERK_OPENING_STEP inline void opening_planes(__m512i& r, __m512i& g, __m512i& b, const RetroOpeningTables& t)
{
    using namespace vbmi;
    r = lookup(load_table(t.curve[0]), r);
    g = lookup(load_table(t.curve[1]), g);
    b = lookup(load_table(t.curve[2]), b);
    const __m512i blue = join_bytes(warm_blue_words(even_bytes(r), even_bytes(g), even_bytes(b)),
                                    warm_blue_words(odd_bytes(r), odd_bytes(g), odd_bytes(b)));
    r = lookup(load_table(t.hard[0]), r);
    g = lookup(load_table(t.hard[1]), g);
    b = lookup(load_table(t.hard[2]), blue);
}

#undef FILTERWERK_OPENING_STEP

}  // namespace Filterwerk::retro_opening
