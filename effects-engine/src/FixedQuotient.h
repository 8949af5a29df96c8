#pragma once
// x / D as one multiply and one shift for the small non-negative sums of the
// grades' row passes, with the shift chosen by the caller (quotient_form in
// ByteQuotients.h says why the form is exact up to its limit, and works the
// limit out); a static_assert keeps each use within it.
#include <cstdint>

#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {

// x / D for 0 <= x <= Limit, with the form of the given shift.
template <int32_t D, int32_t Shift, int32_t Limit>
constexpr int32_t fixed_quotient(int32_t x)
{
    constexpr QuotientForm form = quotient_form(D, Shift);
    static_assert(form.limit >= Limit, "the form's domain does not cover the caller's sums");
    return (x * form.multiplier) >> form.shift;
}

}  // namespace Filterwerk
