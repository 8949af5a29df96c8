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

#include "effects-engine/primitives/Avx2Lookup.h"

namespace Filterwerk::lanes256 {

// t[v] in every lane of a and of b, in place.
FILTERWERK_AVX2 inline void looked_up_pair(const avx2::Table& t, __m256i& a, __m256i& b)
{
    const __m256i bytes = avx2::lookup(t, _mm256_packus_epi16(a, b));
    a = _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
    b = _mm256_unpackhi_epi8(bytes, _mm256_setzero_si256());
}

}  // namespace Filterwerk::lanes256
