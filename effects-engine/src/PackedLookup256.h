#pragma once
// A 256-entry byte table looked up for the bytes of two registers of 16-bit
// lanes at once (values 0..255; Avx2Lookup.h), for AVX2 passes that hold a
// channel of 32 pixels as two blocks of 16. For functions compiled for AVX2.
#include <immintrin.h>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/src/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// first and second through the table, in place: the pack puts each 128-bit
// lane's eight of first beside its eight of second, and the unpacks take
// them back to where they were.
FILTERWERK_LANES256 void look_up_both(const avx2::Table& t, __m256i& first, __m256i& second)
{
    const __m256i bytes = avx2::lookup(t, _mm256_packus_epi16(first, second));
    first = _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
    second = _mm256_unpackhi_epi8(bytes, _mm256_setzero_si256());
}

}  // namespace Filterwerk::lanes256
