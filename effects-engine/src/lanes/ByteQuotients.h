#pragma once
// Quotients of the small non-negative sums of byte arithmetic by fixed
// divisors as one multiply and one shift in 32 bits. The compiler's own form
// of a signed 32-bit division by a constant needs the high half of 64-bit
// products, several instructions per lane in vector code; these need two.
//
// x / D = (x M) >> S for 0 <= x <= limit, with M = ceil(2^S / D) and
// e = D M - 2^S: (x M) / 2^S exceeds x / D by x e / (D 2^S), which is less
// than 1 / D (the distance of a quotient that is not whole from the next
// whole number) while x e < 2^S; and limit M < 2^31 keeps the product in
// range. The limits follow from both conditions; a test checks every x.
#include <cstdint>

namespace Filterwerk {

struct QuotientForm {
    int32_t multiplier, shift, limit;
};

// The form of x / d with the given shift, its limit the largest the two
// conditions above allow.
constexpr QuotientForm quotient_form(int32_t d, int32_t shift)
{
    const int64_t power = int64_t{1} << shift, multiplier = (power + d - 1) / d, excess = d * multiplier - power;
    const int64_t exact = excess == 0 ? power : (power - 1) / excess, in_range = ((int64_t{1} << 31) - 1) / multiplier;
    return {static_cast<int32_t>(multiplier), shift, static_cast<int32_t>(exact < in_range ? exact : in_range)};
}

// The divisors in use, each with a shift whose domain covers its callers'
// sums.
constexpr QuotientForm quotient_form(int32_t d)
{
    switch (d) {
    case 255: return quotient_form(255, 23);  // up to 65279
    case 127: return quotient_form(127, 22);  // up to 33554
    case 100: return quotient_form(100, 22);  // up to 43690
    case 85: return quotient_form(85, 21);    // up to 39568
    case 60: return quotient_form(60, 21);    // up to 61439
    case 50: return quotient_form(50, 18);    // up to 43690
    case 25: return quotient_form(25, 17);    // up to 43690
    case 10: return quotient_form(10, 16);    // up to 16383
    case 5: return quotient_form(5, 16);      // up to 16383
    default: return {0, 0, -1};
    }
}

// The largest x that quotient<D> takes.
template <int32_t D>
inline constexpr int32_t kQuotientLimit = quotient_form(D).limit;

// x / D for 0 <= x <= kQuotientLimit<D>.
template <int32_t D>
constexpr int32_t quotient(int32_t x)
{
    constexpr QuotientForm form = quotient_form(D);
    static_assert(form.limit >= 0, "a divisor without a form");
    return (x * form.multiplier) >> form.shift;
}

// x / D for 0 <= x <= Limit with the form of a shift the caller chooses, for
// sums whose range the table above does not cover; the static_assert keeps
// each use within the form's domain.
template <int32_t D, int32_t Shift, int32_t Limit>
constexpr int32_t fixed_quotient(int32_t x)
{
    constexpr QuotientForm form = quotient_form(D, Shift);
    static_assert(form.limit >= Limit, "the form's domain does not cover the caller's sums");
    return (x * form.multiplier) >> form.shift;
}

// x / 255 for every x below 2^16 in unsigned arithmetic (the form of
// quotient<255>, whose products need 32 bits without a sign there): the loops
// of unsigned pixel words use it. The division error stays below 1 / 255
// up to x = 66052, as the comment above works out.
inline uint32_t quotient_by_255(uint32_t x)
{
    constexpr QuotientForm form = quotient_form(255);
    return (x * static_cast<uint32_t>(form.multiplier)) >> form.shift;
}

}  // namespace Filterwerk
