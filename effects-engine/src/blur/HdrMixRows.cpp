#include "effects-engine/src/blur/HdrMixRows.h"

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// The HDR look's mix of a row of n pixels with its blur: the unsharp
// difference, then for the second form the screen of the blur's multiply
// with it; alpha 255. The blur's alpha is not read; blurred may be out, and
// out may be in. Integer steps (every product fits 32 bits), so every clone
// gives the same bytes.
template <bool Screened>
FILTERWERK_FORM_BODY void hdr_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                                       int32_t amount)
{
    for (int32_t i = 0; i < 4 * n; ++i) {
        const int32_t sv = in[i], b = blurred[i];
        int32_t v;
        if constexpr (Screened) {
            const int32_t xv = 255 - b * (sv + amount * (sv - b) / 255) / 255;
            v = 255 - xv * xv / 255;
        } else {
            v = sv + (sv - b) * amount / 255;
        }
        out[i] = i % 4 == kAlpha ? 255 : clamp_byte(v);
    }
}

template <bool Screened>
FILTERWERK_FORMS_ENTRY
void hdr_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t amount)
{
    FILTERWERK_IN_AVX2_FORMS(hdr_row_body<Screened>(in, blurred, out, n, amount));
}

// The mixes for an amount of 0 .. 5100 (the clamped unsharp's) in 16-bit
// steps, twice the lanes of the 32-bit forms and their bytes. With
// amount = 255 k + r, (sv - b) amount / 255 truncated is the sign of d =
// sv - b times |d| k + |d| r / 255, every product below 2^16; the sums stay
// within 16 bits.
inline int16_t unsharp_step(int16_t sv, int16_t b, uint16_t k, uint16_t r)
{
    const auto d = static_cast<int16_t>(sv - b);
    const auto ad = static_cast<uint16_t>(d < 0 ? -d : d);
    const auto m = static_cast<int16_t>(ad * k + static_cast<uint16_t>(ad * r) / 255);
    return static_cast<int16_t>(sv + (d < 0 ? -m : m));
}

// The first form's byte, clamped.
inline uint8_t unsharp_byte(int16_t sv, int16_t b, uint16_t k, uint16_t r)
{
    const int16_t v = unsharp_step(sv, b, k, r);
    return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v));
}

// The screened form's: with t the unsharp value (|t| <= 5610), b t / 255
// truncated is the sign of t times b q + b s / 255 for |t| = 255 q + s; of
// xv = 255 - that, 255 - xv^2 / 255 is a byte where |xv| <= 255 (xv^2 then
// within 16 bits) and below 0, so 0, everywhere else.
inline uint8_t screened_byte(int16_t sv, int16_t b, uint16_t k, uint16_t r)
{
    const int16_t t = unsharp_step(sv, b, k, r);
    const auto at = static_cast<uint16_t>(t < 0 ? -t : t);
    const auto q = static_cast<uint16_t>(at / 255), rest = static_cast<uint16_t>(at % 255);
    const auto ub = static_cast<uint16_t>(b);
    const auto bt = static_cast<int16_t>(ub * q + static_cast<uint16_t>(ub * rest) / 255);
    const auto xv = static_cast<int16_t>(255 - (t < 0 ? -bt : bt));
    const auto ax = static_cast<uint16_t>(xv < 0 ? -xv : xv);
    const auto square = static_cast<uint16_t>(ax * ax);
    return static_cast<uint8_t>(ax <= 255 ? 255 - square / 255 : 0);
}

template <bool Screened>
FILTERWERK_FORM_BODY void hdr_row16_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                                         int32_t amount)
{
    const auto k = static_cast<uint16_t>(amount / 255), r = static_cast<uint16_t>(amount % 255);
    for (int32_t x = 0; x < n; ++x) {
        for (int32_t c = 0; c < 4; ++c) {
            const int32_t i = 4 * x + c;
            uint8_t byte;
            if constexpr (Screened) {
                byte = screened_byte(in[i], blurred[i], k, r);
            } else {
                byte = unsharp_byte(in[i], blurred[i], k, r);
            }
            out[i] = c == kAlpha ? 255 : byte;
        }
    }
}

template <bool Screened>
FILTERWERK_FORMS_ENTRY
void hdr_row16(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t amount)
{
    FILTERWERK_IN_AVX2_FORMS(hdr_row16_body<Screened>(in, blurred, out, n, amount));
}

}  // namespace

void hdr_mix(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t amount, int32_t mode)
{
    if (amount < 0 || amount > 5100) {
        if (mode == 2) {
            hdr_row<true>(in, blurred, out, n, amount);
        } else {
            hdr_row<false>(in, blurred, out, n, amount);
        }
    } else if (mode == 2) {
        hdr_row16<true>(in, blurred, out, n, amount);
    } else {
        hdr_row16<false>(in, blurred, out, n, amount);
    }
}

}  // namespace Filterwerk
