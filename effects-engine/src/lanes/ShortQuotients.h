#pragma once
// Quotients by fixed divisors of the non-negative sums of byte arithmetic that
// fit 16 bits without a sign, for loops that run in 16-bit lanes: the high
// half of the 16-bit product x M, then a shift. GCC emits one vpmulhuw and
// one shift for (uint16_t)((uint32_t)x * M >> 16) on uint16_t x, where the
// 32-bit form (ByteQuotients.h) takes 32-bit lanes, half as many per vector.
//
// x / D = (x M) >> (16 + S) with M = ceil(2^(16 + S) / D), exact for
// 0 <= x <= limit by the argument of ByteQuotients.h (its quotient_form with
// shift 16 + S); M must fit 16 bits. A test checks every x of each form in
// use.
#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"

namespace Filterwerk {

// The multiplier of x / D for 0 <= x <= Limit with the given extra shift;
// the static_asserts keep it within 16 bits and the caller's sums within the
// form's domain. Vector loops written by hand take it for vpmulhuw.
template <int32_t D, int32_t Shift, int32_t Limit>
constexpr uint16_t short_quotient_multiplier()
{
    constexpr QuotientForm form = quotient_form(D, 16 + Shift);
    static_assert(form.multiplier < 65536, "the multiplier does not fit 16 bits");
    static_assert(Limit <= 65535 && form.limit >= Limit, "the form's domain does not cover the caller's sums");
    return static_cast<uint16_t>(form.multiplier);
}

// x / D for 0 <= x <= Limit, with the given extra shift.
template <int32_t D, int32_t Shift, int32_t Limit>
constexpr uint16_t short_quotient(uint16_t x)
{
    constexpr uint32_t multiplier = short_quotient_multiplier<D, Shift, Limit>();
    const auto high = static_cast<uint16_t>(static_cast<uint32_t>(x) * multiplier >> 16);
    return static_cast<uint16_t>(high >> Shift);
}

}  // namespace Filterwerk
