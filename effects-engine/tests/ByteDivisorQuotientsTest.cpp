// The reciprocal quotients of ByteDivisorQuotients.h against the division,
// for every 16-bit dividend and every divisor of 1..255, in even and odd
// lanes, with divisors differing from byte to byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects-engine/src/lanes/ByteDivisorQuotients.h"
#include "effects-engine/src/lanes/LaneLookups.h"

namespace Filterwerk {
namespace {

// Mismatches of the 64 quotients of dividends x .. x + 63 (byte lane i
// taking x + i, in its even or odd 16-bit lane) by the divisors of plane d,
// each quotient's low byte as low_bytes_joined keeps it.
FILTERWERK_LANE_LOOKUPS int32_t mismatches_at(uint32_t x, const uint8_t (&d)[64])
{
    using namespace byte_divisors;
    const DivisorWords w = divisor_words(_mm512_loadu_si512(d));
    alignas(64) uint16_t even[32], odd[32];
    for (int32_t i = 0; i < 32; ++i) {
        even[i] = static_cast<uint16_t>(x + 2 * i);
        odd[i] = static_cast<uint16_t>(x + 2 * i + 1);
    }
    const __m512i even_q = quotient_words(_mm512_load_si512(even), w.even, w.even_reciprocal);
    const __m512i odd_q = quotient_words(_mm512_load_si512(odd), w.odd, w.odd_reciprocal);
    alignas(64) uint16_t q_even[32], q_odd[32];
    alignas(64) uint8_t joined[64];
    _mm512_store_si512(q_even, even_q);
    _mm512_store_si512(q_odd, odd_q);
    _mm512_store_si512(joined, low_bytes_joined(even_q, odd_q));
    int32_t wrong = 0;
    for (int32_t i = 0; i < 32; ++i) {
        const uint16_t want_even = static_cast<uint16_t>(even[i] / d[2 * i]);
        const uint16_t want_odd = static_cast<uint16_t>(odd[i] / d[2 * i + 1]);
        wrong += q_even[i] != want_even || q_odd[i] != want_odd;
        wrong += joined[2 * i] != (want_even & 0xFF) || joined[2 * i + 1] != (want_odd & 0xFF);
    }
    return wrong;
}

TEST(ByteDivisorQuotients, EveryDividendByEveryByteDivisor)
{
    if (!half_words::lane_lookups_available()) {
        GTEST_SKIP() << "no AVX-512 VBMI";
    }
    int64_t mismatches = 0;
    for (int32_t divisor = 1; divisor < 256; ++divisor) {
        // Each lane's divisor runs through every byte as divisor does, the
        // lanes apart by a step that never meets 0.
        uint8_t d[64];
        for (int32_t i = 0; i < 64; ++i) {
            d[i] = static_cast<uint8_t>((divisor - 1 + 4 * i) % 255 + 1);
        }
        for (uint32_t x = 0; x < 65536; x += 64) {
            mismatches += mismatches_at(x, d);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace Filterwerk
