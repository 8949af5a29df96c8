#pragma once
// Retro's opening (RetroOpening.h) on 32 pixels' channel planes with AVX2
// (primitives/Avx2Lookup.h): the steps of RetroOpeningPlanes.h on 256-bit
// registers, the same integers.
#include <immintrin.h>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/retro/RetroOpening.h"

namespace Filterwerk::retro_opening {

#define FILTERWERK_OPENING256 __attribute__((target("avx2"), always_inline))

// (14 r + 14 g + 72 b) / 100 of 16 byte values in 16-bit lanes: the sum is
// at most 25500, its quotient the high half of its product with 41944
// shifted by 6.
FILTERWERK_OPENING256 inline __m256i warm_blue_words256(__m256i r, __m256i g, __m256i b)
{
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_add_epi16(r, g), _mm256_set1_epi16(14)),
                                         _mm256_mullo_epi16(b, _mm256_set1_epi16(72)));
    static_assert(quotient_form(100, 22).multiplier == 41944 && quotient_form(100, 22).limit >= 25500,
                  "the form of the quotient by 100");
    return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<int16_t>(41944))), 6);
}

// The opening of the planes r, g and b in place.
FILTERWERK_OPENING256 inline void opening_planes256(__m256i& r, __m256i& g, __m256i& b, const RetroOpeningTables& t)
{
    using namespace avx2;
    r = lookup(load_table(t.curve[0]), r);
    g = lookup(load_table(t.curve[1]), g);
    b = lookup(load_table(t.curve[2]), b);
    const __m256i blue = join_bytes(warm_blue_words256(even_bytes(r), even_bytes(g), even_bytes(b)),
                                    warm_blue_words256(odd_bytes(r), odd_bytes(g), odd_bytes(b)));
    r = lookup(load_table(t.hard[0]), r);
    g = lookup(load_table(t.hard[1]), g);
    b = lookup(load_table(t.hard[2]), blue);
}

#undef FILTERWERK_OPENING256

}  // namespace Filterwerk::retro_opening
