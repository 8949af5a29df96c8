#include "effects-engine/src/retro/RetroSelectiveChain.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/lanes/ByteDivisorQuotients.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/ChannelPlanes.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/blend/LighterRow.h"
#include "effects-engine/src/colour/LumaWords.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/retro/RetroClosingPlanes.h"
#include "effects-engine/src/retro/RetroClosingPlanes256.h"
#include "effects-engine/src/retro/RetroOpeningPlanes.h"
#include "effects-engine/src/retro/RetroOpeningPlanes256.h"
#include "effects-engine/src/retro/SelectiveLanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/blend/SoftLightHue.h"
#include "effects-engine/src/blend/SoftLightLanes.h"
#include "effects-engine/src/blend/SoftLightLanes256.h"
#include "effects-engine/src/lanes/SuccessorBy255.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// The three selective colours' (cyan, magenta, yellow, black) adjustments,
// relative, by class: reds, yellows, greens, cyans, blues, magentas, whites,
// neutrals, blacks.
constexpr int16_t kLiftReds[4] = {7, 13, 17, 0}, kLiftYellows[4] = {-8, 25, -5, 0}, kLiftWhites[4] = {0, 0, -3, 0},
                  kLiftNeutrals[4] = {11, -5, 10, 0}, kLiftBlacks[4] = {0, 0, 0, 1};
constexpr const int16_t* kLift[9] = {kLiftReds, kLiftYellows, nullptr,       nullptr,    nullptr,
                                     nullptr,   kLiftWhites,  kLiftNeutrals, kLiftBlacks};
constexpr int16_t kGreensYellows[4] = {3, -1, 2, 0}, kGreensGreens[4] = {5, 66, 3, 0},
                  kGreensNeutrals[4] = {0, 0, 0, -5}, kGreensBlacks[4] = {0, 0, -1, 10};
constexpr const int16_t* kGreens[9] = {nullptr, kGreensYellows, kGreensGreens,   nullptr,      nullptr,
                                       nullptr, nullptr,        kGreensNeutrals, kGreensBlacks};
constexpr int16_t kRedsReds[4] = {25, 3, 4, 0}, kRedsYellows[4] = {-22, 7, 4, 0}, kRedsWhites[4] = {0, 0, 14, 0};
constexpr const int16_t* kReds[9] = {kRedsReds, kRedsYellows, nullptr, nullptr, nullptr,
                                     nullptr,   kRedsWhites,  nullptr, nullptr};

// The cool matrix: red (98 r + 10 g - 10 b) / 100, blue (-12 r + 8 g +
// 104 b) / 100, each quotient truncated and clamped, green and alpha kept.
// The floors after it take one clamped channel each and are a table look-up
// (RetroSelectiveChain::floors_).
FILTERWERK_FORM_BODY void retro_cool_row_body(uint8_t* __restrict row, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(row + 4 * x);
        const int32_t r = channel(p, kRed), g = channel(p, kGreen), b = channel(p, kBlue);
        // Each sum lies within +-28560.
        const uint32_t red = clamp_byte(signed_quotient_100(98 * r + 10 * g - 10 * b));
        const uint32_t blue = clamp_byte(signed_quotient_100(-12 * r + 8 * g + 104 * b));
        store_pixel(row + 4 * x, (p & 0x00FF00FFu) | red << 8 | blue << 24);
    }
}

FILTERWERK_FORMS_ENTRY
void retro_cool_row(uint8_t* __restrict row, int32_t n)
{
    FILTERWERK_IN_FORMS(retro_cool_row_body(row, n));
}

// The floors: green (max(31, v) + 3 v) / 4; red and blue a lift of e =
// (max(f, v) + 3 v) / 4 towards s / 255 of it plus s / 2 (f, s = 56, 204 and 9,
// 34): ((e - e s / 255 + s / 2) 3 + 22 e) / 25. The sums are not negative;
// e s is at most 52020 and the sum divided by 25 at most 6681, so the
// quotients are the multiply-and-shift forms'; every floor is a byte.
template <int32_t Floor, int32_t Share>
constexpr int32_t lifted_floor(int32_t v)
{
    const int32_t e = (std::max(Floor, v) + 3 * v) >> 2;
    return quotient<25>((e - quotient<255>(e * Share) + Share / 2) * 3 + 22 * e);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The wide build, 32 pixels a step in 16-bit lanes (HalfWordLanes.h).

// The size of a class's shift of a channel byte v (its adjusted byte less
// v), with rest = 255 - v: the adjusted byte is clamp(v - a rest / 100), the
// quotient truncated toward zero. For |a| < 100 and rest <= 255, floor(|a|
// rest / 100) is the high half of rest M with M = ceil(|a| 2^16 / 100)
// (below 2^16): rest M / 2^16 exceeds |a| rest / 100 by rest (100 M - |a|
// 2^16) / (100 2^16) < 255 / 2^16, less than 1 / 100, the least distance of
// a quotient by 100 that is not whole from the next integer. A positive a
// lowers v by that quotient, at most to 0 (by min(v, quotient)); a negative
// one raises it by the quotient, at most 99 rest / 100, never past 255.
template <int32_t A>
FILTERWERK_HALF_WORDS inline __m512i class_change(__m512i v, __m512i rest)
{
    constexpr int32_t magnitude = A < 0 ? -A : A;
    static_assert(magnitude < 100, "the high-half quotient needs |a| < 100");
    if constexpr (A == 0) {
        return _mm512_setzero_si512();
    } else {
        const __m512i q =
            _mm512_mulhi_epu16(rest, half_words::set(static_cast<int16_t>((magnitude * 65536 + 99) / 100)));
        return A > 0 ? _mm512_min_epu16(v, q) : q;
    }
}

// The shift itself where Signed, else its size.
template <int32_t A, bool Signed>
FILTERWERK_HALF_WORDS inline __m512i class_shift(__m512i v, __m512i rest)
{
    const __m512i change = class_change<A>(v, rest);
    return Signed && A > 0 ? _mm512_sub_epi16(_mm512_setzero_si512(), change) : change;
}

// The shift (or its size) of the class whose mask holds a lane: First's in
// first, else Second's in second, else Other's (the masks do not meet).
template <int32_t First, int32_t Second, int32_t Other, bool Signed>
FILTERWERK_HALF_WORDS inline __m512i chosen_shift(__mmask32 first, __mmask32 second, __m512i v, __m512i rest)
{
    __m512i shift = class_shift<Other, Signed>(v, rest);
    if constexpr (Second != Other) {
        shift = _mm512_mask_blend_epi16(second, shift, class_shift<Second, Signed>(v, rest));
    }
    if constexpr (First != Other) {
        shift = _mm512_mask_blend_epi16(first, shift, class_shift<First, Signed>(v, rest));
    }
    return shift;
}

// sum plus weight x the chosen class's shift: its size subtracted or added
// where all three classes shift one way, else the shift with its sign
// added; nothing where no class has an adjustment.
template <int32_t First, int32_t Second, int32_t Other>
FILTERWERK_HALF_WORDS inline __m512i add_class(__m512i sum, __m512i weight, __mmask32 first, __mmask32 second,
                                               __m512i v, __m512i rest)
{
    constexpr bool lowers = First >= 0 && Second >= 0 && Other >= 0;
    constexpr bool raises = First <= 0 && Second <= 0 && Other <= 0;
    if constexpr (lowers && raises) {
        return sum;
    } else {
        const __m512i change =
            _mm512_mullo_epi16(weight, chosen_shift<First, Second, Other, !lowers && !raises>(first, second, v, rest));
        return lowers ? _mm512_sub_epi16(sum, change) : _mm512_add_epi16(sum, change);
    }
}

// A pixel's class masks and weights: the largest channel's hue class (red,
// green or blue largest) weighs max - mid, the middle channel's (yellow,
// magenta or cyan) mid - min, and of the remaining 255 - (max - min) the
// neutrals take their share and the whites (light) or blacks the rest.
struct SelectiveClasses {
    __mmask32 red_max, green_max, yellow, magenta, light;
    __m512i hue, between, neutral, tone;
};

FILTERWERK_HALF_WORDS inline SelectiveClasses selective_classes(__m512i r, __m512i g, __m512i b)
{
    using namespace half_words;
    const __m512i mx = max_of(r, g, b), mn = min_of(r, g, b);
    const __m512i mid = _mm512_sub_epi16(_mm512_add_epi16(r, _mm512_add_epi16(g, b)), _mm512_add_epi16(mx, mn));
    const __mmask32 g_below_r = _mm512_cmplt_epu16_mask(g, r), b_below_r = _mm512_cmplt_epu16_mask(b, r);
    const __mmask32 b_below_g = _mm512_cmplt_epu16_mask(b, g);
    SelectiveClasses k;
    k.red_max = g_below_r & b_below_r;
    k.green_max = ~k.red_max & b_below_g;
    const __mmask32 blue_max = ~k.red_max & ~b_below_g;
    k.yellow = (k.red_max & b_below_g) | (k.green_max & b_below_r);
    k.magenta = (k.red_max & ~b_below_g) | (blue_max & g_below_r);
    k.light = _mm512_cmpge_epu16_mask(mn, set(128));
    const __m512i e = _mm512_sub_epi16(set(255), _mm512_sub_epi16(mx, mn));
    // (255 - min or min) e / 127, a product of at most 127 x 255.
    const __m512i f = _mm512_mask_blend_epi16(k.light, mn, _mm512_sub_epi16(set(255), mn));
    k.neutral = quotient<127, 22, 127 * 255>(_mm512_mullo_epi16(f, e));
    k.hue = _mm512_sub_epi16(mx, mid);
    k.between = _mm512_sub_epi16(mid, mn);
    k.tone = _mm512_sub_epi16(e, k.neutral);
    return k;
}

// Channel C (0 red, 1 green, 2 blue) of SelectiveColour's relative pixel
// with the adjustments A (class k's channel c at 3 k + c): the four weights
// sum to 255, so the weighted sum of the adjusted bytes is 255 v plus each
// weight times its class's shift. That sum lies in 0..255 x 255; its terms
// wrap modulo 2^16 to the same bits.
template <std::array<int32_t, 27> A, int C>
FILTERWERK_HALF_WORDS inline __m512i selective_channel(__m512i v, const SelectiveClasses& k)
{
    using namespace half_words;
    constexpr int kR = 0, kY = 3, kG = 6, kC = 9, kB = 12, kM = 15, kW = 18, kN = 21, kK = 24;
    const __m512i rest = _mm512_sub_epi16(set(255), v);
    __m512i sum = half_words::times(v, 255);
    sum = add_class<A[kR + C], A[kG + C], A[kB + C]>(sum, k.hue, k.red_max, k.green_max, v, rest);
    sum = add_class<A[kY + C], A[kM + C], A[kC + C]>(sum, k.between, k.yellow, k.magenta, v, rest);
    sum = add_class<A[kN + C], A[kN + C], A[kN + C]>(sum, k.neutral, 0, 0, v, rest);
    sum = add_class<A[kW + C], A[kK + C], A[kK + C]>(sum, k.tone, k.light, 0, v, rest);
    return by255(sum);
}

template <std::array<int32_t, 27> A>
FILTERWERK_HALF_WORDS inline void selective_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const SelectiveClasses k = selective_classes(r, g, b);
    const __m512i red = selective_channel<A, 0>(r, k), green = selective_channel<A, 1>(g, k);
    b = selective_channel<A, 2>(b, k);
    r = red, g = green;
}

constexpr std::array<int32_t, 27> kLiftAdjustments = selective_adjustments(kLift, true);
constexpr std::array<int32_t, 27> kGreensAdjustments = selective_adjustments(kGreens, true);
constexpr std::array<int32_t, 27> kRedsAdjustments = selective_adjustments(kReds, true);

// The cool matrix's sum in lanes: it lies within +-28560 (signed 16 bits),
// and a negative one clamps to 0, so its truncated quotient is that of the
// sum taken at least 0.
FILTERWERK_HALF_WORDS inline __m512i cooled(__m512i sum)
{
    using namespace half_words;
    return _mm512_min_epi16(quotient<100, 22, 28560>(_mm512_max_epi16(sum, _mm512_setzero_si512())), set(255));
}

// lifted_floor in lanes (products at most 52020, sums at most 6681).
template <int16_t Floor, int16_t Share>
FILTERWERK_HALF_WORDS inline __m512i floored(__m512i v)
{
    using namespace half_words;
    const __m512i e = _mm512_srli_epi16(_mm512_add_epi16(_mm512_max_epu16(v, set(Floor)), times(v, 3)), 2);
    const __m512i lifted = _mm512_add_epi16(_mm512_sub_epi16(e, by255(times(e, Share))), set(Share / 2));
    return quotient<25, 17, 6681>(_mm512_add_epi16(times(lifted, 3), times(e, 22)));
}

// The chain on 32 pixels, as plain_piece runs it.
FILTERWERK_HALF_WORDS inline void chain_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    using namespace half_words;
    __m512i lr = r, lg = g, lb = b;
    selective_lanes<kLiftAdjustments>(lr, lg, lb);
    r = _mm512_max_epu16(r, lr), g = _mm512_max_epu16(g, lg), b = _mm512_max_epu16(b, lb);
    selective_lanes<kGreensAdjustments>(r, g, b);
    const __m512i red = cooled(_mm512_add_epi16(times(r, 98), times(_mm512_sub_epi16(g, b), 10)));
    const __m512i blue = cooled(_mm512_add_epi16(_mm512_sub_epi16(times(g, 8), times(r, 12)), times(b, 104)));
    r = floored<56, 204>(red);
    g = _mm512_srli_epi16(_mm512_add_epi16(_mm512_max_epu16(g, set(31)), times(g, 3)), 2);
    b = floored<9, 34>(blue);
    selective_lanes<kRedsAdjustments>(r, g, b);
}

// The whole steps of n pixels in place; returns how many were done.
FILTERWERK_HALF_WORDS int32_t wide_chain(uint8_t* pixels, int32_t n)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const at = pixels + 4 * x;
        const __m512i a = _mm512_loadu_si512(at), b = _mm512_loadu_si512(at + 64);
        __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
        chain_lanes(red, green, blue);
        store_pixels(at, a, b, red, green, blue);
    }
    return x;
}

// The AVX2 build, 16 pixels a step in 16-bit lanes (SelectiveLanes256.h):
// the steps of chain_lanes, cooled and floored on 256-bit registers.
namespace chain256 {

using namespace lanes256;

FILTERWERK_LANES256 __m256i cooled(__m256i sum)
{
    return _mm256_min_epi16(quotient<100, 22, 28560>(_mm256_max_epi16(sum, _mm256_setzero_si256())), set(255));
}

// 3 x as an add and a shift, sparing the multiplier, which the selective
// colours keep busy.
FILTERWERK_LANES256 __m256i thrice(__m256i x) { return _mm256_add_epi16(x, _mm256_slli_epi16(x, 1)); }

template <int16_t Floor, int16_t Share>
FILTERWERK_LANES256 __m256i floored(__m256i v)
{
    const __m256i e = _mm256_srli_epi16(_mm256_add_epi16(_mm256_max_epu16(v, set(Floor)), thrice(v)), 2);
    const __m256i lifted = _mm256_add_epi16(_mm256_sub_epi16(e, by255(times(e, Share))), set(Share / 2));
    return quotient<25, 17, 6681>(_mm256_add_epi16(thrice(lifted), times(e, 22)));
}

// The chain on N blocks of 16 pixels (block h in r[h], g[h], b[h]), each
// step on every block before the next step: one block's steps depend each
// on the one before, and a step of each block in turn gives the processor
// independent work within its reach.
template <int N>
FILTERWERK_LANES256 void chain_lanes(__m256i (&r)[N], __m256i (&g)[N], __m256i (&b)[N])
{
    __m256i lr[N], lg[N], lb[N];
    for (int h = 0; h < N; ++h) {
        lr[h] = r[h], lg[h] = g[h], lb[h] = b[h];
        lanes256::selective_lanes<kLiftAdjustments>(lr[h], lg[h], lb[h]);
    }
    for (int h = 0; h < N; ++h) {
        r[h] = _mm256_max_epu16(r[h], lr[h]);
        g[h] = _mm256_max_epu16(g[h], lg[h]);
        b[h] = _mm256_max_epu16(b[h], lb[h]);
        lanes256::selective_lanes<kGreensAdjustments>(r[h], g[h], b[h]);
    }
    for (int h = 0; h < N; ++h) {
        const __m256i red = cooled(_mm256_add_epi16(times(r[h], 98), times(_mm256_sub_epi16(g[h], b[h]), 10)));
        const __m256i blue =
            cooled(_mm256_add_epi16(_mm256_sub_epi16(times(g[h], 8), times(r[h], 12)), times(b[h], 104)));
        r[h] = floored<56, 204>(red);
        g[h] = _mm256_srli_epi16(_mm256_add_epi16(_mm256_max_epu16(g[h], set(31)), thrice(g[h])), 2);
        b[h] = floored<9, 34>(blue);
    }
    for (int h = 0; h < N; ++h) {
        lanes256::selective_lanes<kRedsAdjustments>(r[h], g[h], b[h]);
    }
}

// The whole steps of n pixels in place; returns how many were done.
__attribute__((target("avx2"))) int32_t avx2_chain(uint8_t* pixels, int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        uint8_t* const at = pixels + 4 * x;
        const __m256i a = load(at), b = load(at + 32);
        __m256i red[1] = {channel<kRed>(a, b)}, green[1] = {channel<kGreen>(a, b)}, blue[1] = {channel<kBlue>(a, b)};
        chain_lanes(red, green, blue);
        store_pixels(at, a, b, red[0], green[0], blue[0]);
    }
    return x;
}

}  // namespace chain256

// The planes build, 64 pixels a step as byte planes (ChannelPlanes.h), where
// the processor has AVX-512 VBMI as well: the classes are chosen and
// weighed on bytes, each class's shift of a channel is a byte-table look-up,
// and the weighted sum takes one multiply-add of byte pairs for two classes.
//
// The look-ups are not what limits the step. Computing each shift instead
// (high multiplies of 255 - v's even and odd bytes by ceil(|a| 2^16 / 100),
// as class_change does, joined by one bitwise step, min(v, .) for a > 0)
// gave the same bytes but made retro's 64-pixel step about 30 % slower on
// an AVX-512 machine (more multiplies, and no fewer instructions); putting
// an add in place of every look-up, or a shift in place of the sum's
// quotient by 255, did not make it measurably faster.

// Each class's shift of each channel byte v (table 3 k + c for class k,
// channel c): clamp(v - a (255 - v) / 100) - v, truncated as
// SelectiveColour's relative form does. For a > 0 it is -min(v, a (255 - v)
// / 100), at least -255 a / (100 + a); for a < 0 at most -2.55 a. Both
// bounds are checked to be within a signed byte.
struct ShiftTables {
    alignas(64) int8_t shift[27][256];
};

constexpr int32_t relative_shift(int32_t a, int32_t v)
{
    const int32_t adjusted = v - a * (255 - v) / 100;
    return (adjusted < 0 ? 0 : adjusted > 255 ? 255 : adjusted) - v;
}

constexpr ShiftTables shift_tables(const std::array<int32_t, 27>& a)
{
    ShiftTables t{};
    for (int i = 0; i < 27; ++i) {
        for (int32_t v = 0; v < 256; ++v) {
            t.shift[i][v] = static_cast<int8_t>(relative_shift(a[i], v));
        }
    }
    return t;
}

constexpr bool within_signed_bytes(const std::array<int32_t, 27>& a)
{
    for (int i = 0; i < 27; ++i) {
        for (int32_t v = 0; v < 256; ++v) {
            const int32_t shift = relative_shift(a[i], v);
            if (shift < -127 || shift > 127) {
                return false;
            }
        }
    }
    return true;
}

static_assert(within_signed_bytes(kLiftAdjustments) && within_signed_bytes(kGreensAdjustments) &&
                  within_signed_bytes(kRedsAdjustments),
              "the multiply-add of byte pairs needs shifts within -127..127");

constexpr ShiftTables kLiftShifts = shift_tables(kLiftAdjustments);
constexpr ShiftTables kGreensShifts = shift_tables(kGreensAdjustments);
constexpr ShiftTables kRedsShifts = shift_tables(kRedsAdjustments);

// table[v] of every byte of v, the table read from memory (there are too
// many to hold in registers).
FILTERWERK_LANE_LOOKUPS inline __m512i byte_table(const void* table, __m512i v)
{
    return vbmi::lookup(vbmi::load_table(static_cast<const uint8_t*>(table)), v);
}

// A pixel's classes on bytes, as selective_classes has them: the masks of
// the largest channel's class and of the middle one's (b below both r and g
// is exactly the yellow case of red or green largest, g below r and not
// above b the magenta case of red or blue largest), and the four weights as
// byte pairs for the multiply-add: (hue, between) and (neutral, tone), each
// pair's sum at most 255, interleaved byte by byte in the order of
// _mm512_unpacklo/hi_epi8.
struct PlaneClasses {
    __mmask64 red_max, green_max, yellow, magenta, light;
    __m512i hue_between[2], neutral_tone[2];
};

FILTERWERK_LANE_LOOKUPS inline PlaneClasses plane_classes(__m512i r, __m512i g, __m512i b)
{
    using namespace half_words;
    const __m512i zero = _mm512_setzero_si512(), all = _mm512_set1_epi8(static_cast<char>(0xFF));
    const __m512i rg_max = _mm512_max_epu8(r, g), rg_min = _mm512_min_epu8(r, g);
    const __m512i mx = _mm512_max_epu8(rg_max, b), mn = _mm512_min_epu8(rg_min, b);
    const __m512i mid = _mm512_max_epu8(rg_min, _mm512_min_epu8(rg_max, b));
    const __mmask64 g_below_r = _mm512_cmplt_epu8_mask(g, r), b_below_r = _mm512_cmplt_epu8_mask(b, r);
    const __mmask64 b_below_g = _mm512_cmplt_epu8_mask(b, g);
    PlaneClasses k;
    k.red_max = g_below_r & b_below_r;
    k.green_max = ~k.red_max & b_below_g;
    k.yellow = b_below_r & b_below_g;
    k.magenta = g_below_r & ~b_below_g;
    k.light = _mm512_movepi8_mask(mn);
    // e = 255 - (max - min); f = 255 - min or min, at most 127; the
    // neutrals' share f e / 127 (at most e) in 16-bit lanes.
    const __m512i e = _mm512_sub_epi8(all, _mm512_sub_epi8(mx, mn));
    const __m512i f = _mm512_mask_sub_epi8(mn, k.light, all, mn);
    auto share = [&](__m512i f16, __m512i e16) FILTERWERK_LANE_LOOKUPS {
        return quotient<127, 22, 127 * 255>(_mm512_mullo_epi16(f16, e16));
    };
    const __m512i neutral = _mm512_packus_epi16(share(_mm512_unpacklo_epi8(f, zero), _mm512_unpacklo_epi8(e, zero)),
                                                share(_mm512_unpackhi_epi8(f, zero), _mm512_unpackhi_epi8(e, zero)));
    const __m512i hue = _mm512_sub_epi8(mx, mid), between = _mm512_sub_epi8(mid, mn);
    const __m512i tone = _mm512_sub_epi8(e, neutral);
    k.hue_between[0] = _mm512_unpacklo_epi8(hue, between);
    k.hue_between[1] = _mm512_unpackhi_epi8(hue, between);
    k.neutral_tone[0] = _mm512_unpacklo_epi8(neutral, tone);
    k.neutral_tone[1] = _mm512_unpackhi_epi8(neutral, tone);
    return k;
}

// The shift of the class whose mask holds a byte: First's in first, else
// Second's in second, else Other's (0 for a class without an adjustment; the
// masks do not meet).
template <const ShiftTables& T, int First, int Second, int Other>
FILTERWERK_LANE_LOOKUPS inline __m512i chosen_plane_shift(__mmask64 first, __mmask64 second, __m512i v)
{
    auto shift_of = [&]<int I>() FILTERWERK_LANE_LOOKUPS {
        if constexpr (I < 0) {
            return _mm512_setzero_si512();
        } else {
            return byte_table(T.shift[I], v);
        }
    };
    __m512i shift = shift_of.template operator()<Other>();
    if constexpr (Second != Other) {
        shift = _mm512_mask_mov_epi8(shift, second, shift_of.template operator()<Second>());
    }
    if constexpr (First != Other) {
        shift = _mm512_mask_mov_epi8(shift, first, shift_of.template operator()<First>());
    }
    return shift;
}

// Channel C of the relative selective colour with adjustments A on the
// plane v: the sum of the weights times the adjusted bytes is 255 v + D, D
// the sum of each weight times its class's shift; |D| <= 255 x 127, so
// each pair's multiply-add (unsigned weights, signed shifts) and their sum
// fit a signed 16-bit lane without saturating. The channel is (255 v + D) /
// 255 = v + floor(D / 255), and floor(D / 255) = (D + 128 x 255) / 255 - 128
// with D + 128 x 255 in 0..65025 (by255_of_successor, the + 1 taken into
// the offset); packed to bytes, adding v and 128 modulo 256 gives the
// channel, itself a byte.
template <const std::array<int32_t, 27>& A, const ShiftTables& T, int C>
FILTERWERK_LANE_LOOKUPS inline __m512i selective_plane(__m512i v, const PlaneClasses& k)
{
    using namespace half_words;
    constexpr int kR = 0, kY = 3, kG = 6, kC = 9, kB = 12, kM = 15, kW = 18, kN = 21, kK = 24;
    // The table of class index i + C, or -1 where that class has no adjustment.
    constexpr auto at = [](int i) { return A[i + C] == 0 ? -1 : i + C; };
    const __m512i hue = chosen_plane_shift<T, at(kR), at(kG), at(kB)>(k.red_max, k.green_max, v);
    const __m512i between = chosen_plane_shift<T, at(kY), at(kM), at(kC)>(k.yellow, k.magenta, v);
    const __m512i neutral = chosen_plane_shift<T, at(kN), at(kN), at(kN)>(0, 0, v);
    const __m512i tone = chosen_plane_shift<T, at(kW), at(kK), at(kK)>(k.light, 0, v);
    constexpr bool first_pair = at(kR) >= 0 || at(kG) >= 0 || at(kB) >= 0 || at(kY) >= 0 || at(kM) >= 0 ||
                                at(kC) >= 0;
    constexpr bool second_pair = at(kN) >= 0 || at(kW) >= 0 || at(kK) >= 0;
    const __m512i offset = set(128 * 255 + 1);
    __m512i sum[2];
    for (int h = 0; h < 2; ++h) {
        sum[h] = offset;
        if constexpr (first_pair) {
            const __m512i shifts = h == 0 ? _mm512_unpacklo_epi8(hue, between) : _mm512_unpackhi_epi8(hue, between);
            sum[h] = _mm512_add_epi16(sum[h], _mm512_maddubs_epi16(k.hue_between[h], shifts));
        }
        if constexpr (second_pair) {
            const __m512i shifts = h == 0 ? _mm512_unpacklo_epi8(neutral, tone) : _mm512_unpackhi_epi8(neutral, tone);
            sum[h] = _mm512_add_epi16(sum[h], _mm512_maddubs_epi16(k.neutral_tone[h], shifts));
        }
        sum[h] = by255_of_successor(sum[h]);
    }
    const __m512i floors = _mm512_packus_epi16(sum[0], sum[1]);
    return _mm512_xor_si512(_mm512_add_epi8(v, floors), _mm512_set1_epi8(static_cast<char>(0x80)));
}

template <const std::array<int32_t, 27>& A, const ShiftTables& T>
FILTERWERK_LANE_LOOKUPS inline void selective_planes(__m512i& r, __m512i& g, __m512i& b)
{
    const PlaneClasses k = plane_classes(r, g, b);
    const __m512i red = selective_plane<A, T, 0>(r, k), green = selective_plane<A, T, 1>(g, k);
    b = selective_plane<A, T, 2>(b, k);
    r = red, g = green;
}

// The chain on 64 pixels' planes, as plain_piece runs it: the cool matrix's
// sums in 16-bit lanes (cooled), the floors looked up. Inlined in both step
// loops (called out of line, its planes and tables go through memory).
__attribute__((target("arch=x86-64-v4,avx512vbmi"), always_inline)) inline void chain_planes(__m512i& r, __m512i& g, __m512i& b, const uint8_t (&floors)[3][256])
{
    using namespace half_words;
    __m512i lr = r, lg = g, lb = b;
    selective_planes<kLiftAdjustments, kLiftShifts>(lr, lg, lb);
    r = _mm512_max_epu8(r, lr), g = _mm512_max_epu8(g, lg), b = _mm512_max_epu8(b, lb);
    selective_planes<kGreensAdjustments, kGreensShifts>(r, g, b);
    // The matrix's weights are signed bytes: each sum is two multiply-adds
    // of the byte pairs (r, g) and (b, 0), whose pair sums (98 r + 10 g at
    // most 27540, -12 r + 8 g, -10 b, 104 b) do not saturate.
    const __m512i zero = _mm512_setzero_si512();
    const __m512i red_rg = _mm512_set1_epi16(10 << 8 | 98), red_b = _mm512_set1_epi16(-10 & 0xFF);
    const __m512i blue_rg = _mm512_set1_epi16(8 << 8 | (-12 & 0xFF)), blue_b = _mm512_set1_epi16(104);
    __m512i red[2], blue[2];
    for (int h = 0; h < 2; ++h) {
        const __m512i rg = h == 0 ? _mm512_unpacklo_epi8(r, g) : _mm512_unpackhi_epi8(r, g);
        const __m512i b0 = h == 0 ? _mm512_unpacklo_epi8(b, zero) : _mm512_unpackhi_epi8(b, zero);
        red[h] = cooled(_mm512_add_epi16(_mm512_maddubs_epi16(rg, red_rg), _mm512_maddubs_epi16(b0, red_b)));
        blue[h] = cooled(_mm512_add_epi16(_mm512_maddubs_epi16(rg, blue_rg), _mm512_maddubs_epi16(b0, blue_b)));
    }
    const __m512i cool_red = _mm512_packus_epi16(red[0], red[1]), cool_blue = _mm512_packus_epi16(blue[0], blue[1]);
    r = byte_table(floors[0], cool_red);
    g = byte_table(floors[1], g);
    b = byte_table(floors[2], cool_blue);
    selective_planes<kRedsAdjustments, kRedsShifts>(r, g, b);
}

// The whole steps of 64 pixels of n in place; returns how many were done.
FILTERWERK_LANE_LOOKUPS int32_t plane_chain(uint8_t* pixels, int32_t n, const uint8_t (&floors)[3][256])
{
    using namespace vbmi;
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        uint8_t* const at = pixels + 4 * x;
        const Pixels64 p = load_pixels64(at);
        __m512i r = plane(p, 0), g = plane(p, 1), b = plane(p, 2);
        chain_planes(r, g, b, floors);
        store_planes(at, p, r, g, b);
    }
    return x;
}

// The radial gradient's soft light on planes. Where neither end clips, the
// hue of SoftLightHue.h at chroma c and luma l is (l + c - own, l + mid -
// own, l - own), own and mid being bytes given c: each a byte lying in
// 0..255, so byte adds and subtractions modulo 256 give it exactly, with
// own and own - mid (modulo 256) looked up by c. A lane clips below where l
// < own and above where c + l - own > 255, that is c - own > 255 - l (own
// <= c: checked below); in a step with any such lane, clipped_hue writes
// those lanes' hue.
//
// The gradient's quotient floor((255 - m) m |s| / 65025) is the high half
// of scale[m] |s| for a 16-bit scale of the mixed byte m alone, as |s| = |2
// gc - 255| is odd: scale_of finds one for every m (the same for m and 255 -
// m, whose products agree) and every odd |s|, and the check below proves
// the identity on every pair. Its bytes are looked up by min(m, 255 - m)
// (0..127, one two-register byte permute each).
//
// The soft light's last step (4 lifted - 1) / 5 - 51 is a table of lifted
// (1..127, lifted_of), its byte added modulo 256 to m, as the result is a
// byte.
struct SoftLightPlaneTables {
    alignas(64) uint8_t own[256];
    alignas(64) uint8_t own_less_mid[256];
    alignas(64) uint8_t scale_low[128];
    alignas(64) uint8_t scale_high[128];
    alignas(64) uint8_t tail[128];
};

// The least scale whose high half of scale x s is floor(p s / 65025) for
// every odd s of 1..255, p = (255 - m) m; the largest such is at least it
// (checked in soft_light_scales_hold).
constexpr int32_t scale_of(int32_t m)
{
    const int64_t p = (255 - m) * m;
    int64_t least = 0;
    for (int64_t s = 1; s < 256; s += 2) {
        const int64_t t = p * s / 65025;
        least = std::max(least, (t * 65536 + s - 1) / s);
    }
    return static_cast<int32_t>(least);
}

constexpr SoftLightPlaneTables soft_light_plane_tables()
{
    SoftLightPlaneTables t{};
    for (int32_t c = 0; c < 256; ++c) {
        t.own[c] = static_cast<uint8_t>(soft_light_own(c));
        t.own_less_mid[c] = static_cast<uint8_t>(soft_light_own(c) - soft_light_mid(c));
    }
    for (int32_t m = 0; m < 128; ++m) {
        t.scale_low[m] = static_cast<uint8_t>(scale_of(m) & 0xFF);
        t.scale_high[m] = static_cast<uint8_t>(scale_of(m) >> 8);
    }
    for (int32_t lifted = 1; lifted < 128; ++lifted) {
        t.tail[lifted] = static_cast<uint8_t>((4 * lifted - 1) / 5 - 51);
    }
    return t;
}

constexpr bool own_within_chroma()
{
    for (int32_t c = 0; c < 256; ++c) {
        if (soft_light_own(c) < 0 || soft_light_own(c) > c) {
            return false;
        }
    }
    return true;
}
static_assert(own_within_chroma(), "c - own is a byte");

// Every mixed byte m and every odd |s|: the scale's product gives the
// quotient, and the scale fits its two bytes and a 16-bit lane.
constexpr bool soft_light_scales_hold()
{
    for (int32_t m = 0; m < 256; ++m) {
        const int64_t scale = scale_of(std::min(m, 255 - m));
        if (scale > 65535) {
            return false;
        }
        for (int64_t s = 1; s < 256; s += 2) {
            if (scale * s >> 16 != (255 - m) * m * s / 65025) {
                return false;
            }
        }
    }
    return true;
}
static_assert(soft_light_scales_hold(), "the scales give the soft light's quotient");

inline constexpr SoftLightPlaneTables kSoftLightPlanes = soft_light_plane_tables();

// The hue of the lanes that clip (soft_light_hue of SoftLightHue.h),
// written over the unclipped hue's bytes there. Below 0 (l < own) it is (l c
// / own, l mid / own, 0); above 255 (c - own > 255 - l, with d = c - own) it
// is (255, l - q1, l - q2), q1 and q2 the floors of (own - mid) (255 - l) +
// d - 1 and own (255 - l) + d - 1 by d (soft_light_hue_lanes has why). Each
// dividend is a product of bytes with a byte added, below 2^16, and each
// quotient a byte; the dividends are the products of byte planes chosen per
// lane, taken in 16-bit lanes of the even and the odd bytes, and divided by
// the chosen divisor's plane (ByteDivisorQuotients.h). Lanes that do not
// clip take divisor 1 and keep their bytes; their quotients are dropped.
// The clip tests come from the caller, which needs them to choose this path:
// below (l < own), past (c - own > 255 - l) and rest = 255 - l.
FILTERWERK_LANE_LOOKUPS inline void clipped_hue(__m512i (&hue)[3], __m512i c, __m512i l, __m512i own,
                                                __m512i own_less_mid, __m512i d, __m512i rest, __mmask64 below,
                                                __mmask64 past)
{
    using namespace vbmi;
    using namespace byte_divisors;
    const __m512i ones = _mm512_set1_epi8(-1), one = _mm512_set1_epi8(1);
    const __m512i mid = _mm512_sub_epi8(own, own_less_mid);
    const __mmask64 above = past & ~below;
    // Dividends a1 b1 + e and a2 b2 + e over the divisor.
    const __m512i a1 = _mm512_mask_blend_epi8(below, own_less_mid, l), b1 = _mm512_mask_blend_epi8(below, rest, c);
    const __m512i a2 = _mm512_mask_blend_epi8(below, own, l), b2 = _mm512_mask_blend_epi8(below, rest, mid);
    const __m512i e = _mm512_maskz_sub_epi8(~below, d, one);
    const __m512i divisor = _mm512_mask_blend_epi8(below, _mm512_mask_blend_epi8(above, one, d), own);
    const DivisorWords w = divisor_words(divisor);
    auto quotients = [&](__m512i a, __m512i b) FILTERWERK_LANE_LOOKUPS {
        const __m512i even = _mm512_add_epi16(_mm512_mullo_epi16(even_bytes(a), even_bytes(b)), even_bytes(e));
        const __m512i odd = _mm512_add_epi16(_mm512_mullo_epi16(odd_bytes(a), odd_bytes(b)), odd_bytes(e));
        return low_bytes_joined(quotient_words(even, w.even, w.even_reciprocal),
                                quotient_words(odd, w.odd, w.odd_reciprocal));
    };
    const __m512i q1 = quotients(a1, b1), q2 = quotients(a2, b2);
    hue[0] = _mm512_mask_mov_epi8(_mm512_mask_mov_epi8(hue[0], below, q1), above, ones);
    hue[1] = _mm512_mask_mov_epi8(_mm512_mask_mov_epi8(hue[1], below, q2), above, _mm512_sub_epi8(l, q1));
    hue[2] = _mm512_mask_mov_epi8(_mm512_maskz_mov_epi8(~below, hue[2]), above, _mm512_sub_epi8(l, q2));
}

// The soft light of 64 pixels' planes r, g and b, at the weights and
// gradient colours from weight and colour on: the hue on bytes, the mix and
// the gradient's quotients in 16-bit lanes (soft_light_words), the bytes
// unpacked to words 128-bit lane by lane and packed back in their order.
// The mix's sum 49 h + 51 v is one multiply-add of the byte pairs (h, v)
// (unsigned bytes times the signed bytes 49 and 51, at most 25500: no
// saturation).
__attribute__((target("arch=x86-64-v4,avx512vbmi"), always_inline)) inline void soft_light_planes(__m512i& r, __m512i& g, __m512i& b, const uint8_t* weight,
                                                      const uint8_t* const (&colour)[3])
{
    using namespace vbmi;
    const SoftLightPlaneTables& t = kSoftLightPlanes;
    const __m512i zero = _mm512_setzero_si512();
    auto low = [&](__m512i x) FILTERWERK_LANE_LOOKUPS { return _mm512_unpacklo_epi8(x, zero); };
    auto high = [&](__m512i x) FILTERWERK_LANE_LOOKUPS { return _mm512_unpackhi_epi8(x, zero); };
    const __m512i l = retro_closing::luma_of_planes(r, g, b);
    const __m512i c = _mm512_sub_epi8(_mm512_max_epu8(_mm512_max_epu8(r, g), b),
                                      _mm512_min_epu8(_mm512_min_epu8(r, g), b));
    const __m512i own = lookup(load_table(t.own), c);
    const __m512i d = _mm512_sub_epi8(c, own);
    const __m512i rest = _mm512_xor_si512(l, _mm512_set1_epi8(-1));
    const __mmask64 below = _mm512_cmplt_epu8_mask(l, own), past = _mm512_cmpgt_epu8_mask(d, rest);
    const __m512i own_less_mid = lookup(load_table(t.own_less_mid), c);
    __m512i hue[3] = {_mm512_add_epi8(l, d), _mm512_sub_epi8(l, own_less_mid), _mm512_sub_epi8(l, own)};
    if ((below | past) != 0) {
        clipped_hue(hue, c, l, own, own_less_mid, d, rest, below, past);
    }
    const __m512i k = _mm512_loadu_si512(weight), weights = _mm512_set1_epi16(51 << 8 | 49);
    const __m512i tail_low = _mm512_load_si512(t.tail), tail_high = _mm512_load_si512(t.tail + 64);
    const __m512i scale_low[2] = {_mm512_load_si512(t.scale_low), _mm512_load_si512(t.scale_low + 64)};
    const __m512i scale_high[2] = {_mm512_load_si512(t.scale_high), _mm512_load_si512(t.scale_high + 64)};
    __m512i* const planes[3] = {&r, &g, &b};
    for (int ch = 0; ch < 3; ++ch) {
        const __m512i v = *planes[ch], gc = _mm512_loadu_si512(colour[ch]);
        const __m512i m = _mm512_packus_epi16(
            half_words::quotient<100, 22, 25500>(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(hue[ch], v), weights)),
            half_words::quotient<100, 22, 25500>(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(hue[ch], v), weights)));
        const __m512i folded = _mm512_min_epu8(m, _mm512_xor_si512(m, _mm512_set1_epi8(-1)));
        const __m512i low_byte = _mm512_permutex2var_epi8(scale_low[0], folded, scale_low[1]);
        const __m512i high_byte = _mm512_permutex2var_epi8(scale_high[0], folded, scale_high[1]);
        auto lifted = [&](__m512i scale, __m512i gc_words, __m512i k_words) FILTERWERK_LANE_LOOKUPS {
            const __m512i s = soft_light_words::gradient_scale(gc_words);
            return soft_light_words::lifted_of(_mm512_mulhi_epu16(scale, _mm512_abs_epi16(s)), s, k_words);
        };
        const __m512i all = _mm512_packus_epi16(lifted(_mm512_unpacklo_epi8(low_byte, high_byte), low(gc), low(k)),
                                                lifted(_mm512_unpackhi_epi8(low_byte, high_byte), high(gc), high(k)));
        *planes[ch] = _mm512_add_epi8(m, _mm512_permutex2var_epi8(tail_low, all, tail_high));
    }
}

// Retro's stages on the whole steps of 64 pixels of n from in to out;
// returns how many were done.
//
// Where the gradient's green and blue bytes agree (retro's ends have green
// and blue alike), blue's gradient bytes are read from green's row, so
// that what the soft light derives from them is worked out once for both.
template <bool GreenBlueAlike>
FILTERWERK_LANE_LOOKUPS int32_t retro_plane_steps(const uint8_t* in, uint8_t* out, int32_t n,
                                                  const RetroSelectiveChain::Stages& stages,
                                                  const uint8_t (&floors)[3][256])
{
    using namespace vbmi;
    const RadialGradient::RowBytes& gradient = stages.gradient;
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        const Pixels64 p = load_pixels64(in + 4 * x);
        __m512i r = plane(p, 0), g = plane(p, 1), b = plane(p, 2);
        retro_opening::opening_planes(r, g, b, stages.opening);
        const uint8_t* const colour[3] = {gradient.colour[0] + x, gradient.colour[1] + x,
                                          gradient.colour[GreenBlueAlike ? 1 : 2] + x};
        soft_light_planes(r, g, b, gradient.weight + x, colour);
        chain_planes(r, g, b, floors);
        retro_closing::closing_planes(r, g, b, stages.closing);
        store_planes(out + 4 * x, p, r, g, b);
    }
    return x;
}

#pragma GCC diagnostic pop

// Retro's stages with AVX2 on the whole steps of 32 pixels of n from in to
// out; returns how many were done. The opening and the closing run on byte
// planes (Avx2Lookup.h), the soft light and the chain in 16-bit lanes
// between them: the low and the high eight bytes of each 128-bit half of a
// plane, unpacked, hold the step's first and second 16 pixels in
// channel<K>'s order, so the gradient's bytes are read in that order and
// packing the lanes puts each byte back in its place. The planes keep every
// byte of a pixel in its place, so pixels in the caller's order (each
// pixel's bytes reversed) take the planes of the reversed bytes. Where the
// gradient's green and blue bytes agree, blue's are green's, so that what
// the soft light derives from them is worked out once for both.
template <bool GreenBlueAlike>
__attribute__((target("avx2"))) int32_t retro_steps256(const uint8_t* in, uint8_t* out, int32_t n,
                                                       const RetroSelectiveChain::Stages& stages, PixelOrder order)
{
    const bool reversed = order == PixelOrder::caller;
    const int red = reversed ? 3 - kRed : kRed, green = reversed ? 3 - kGreen : kGreen,
              blue = reversed ? 3 - kBlue : kBlue;
    using namespace lanes256;
    const RadialGradient::RowBytes& gradient = stages.gradient;
    const __m256i zero = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        avx2::Planes p = avx2::planes_of(in + 4 * x);
        __m256i* const planes[3] = {&p.p[red], &p.p[green], &p.p[blue]};
        retro_opening::opening_planes256(*planes[0], *planes[1], *planes[2], stages.opening);
        const __m256i luma = avx2::luma_of_planes(*planes[0], *planes[1], *planes[2]);
        // The step's first and second 16 pixels, each stage on both.
        __m256i red[2], green[2], blue[2];
        for (int h = 0; h < 2; ++h) {
            auto words = [&](__m256i v) __attribute__((target("avx2"))) {
                return h == 0 ? _mm256_unpacklo_epi8(v, zero) : _mm256_unpackhi_epi8(v, zero);
            };
            const __m256i r = words(*planes[0]), g = words(*planes[1]), b = words(*planes[2]);
            const int32_t at = x + 16 * h;
            const Hue256 hue = soft_light_hue(_mm256_sub_epi16(max_of(r, g, b), min_of(r, g, b)), words(luma));
            const __m256i k = bytes_in_channel_order(gradient.weight + at);
            red[h] = soft_light(r, hue.red, k, bytes_in_channel_order(gradient.colour[0] + at));
            green[h] = soft_light(g, hue.green, k, bytes_in_channel_order(gradient.colour[1] + at));
            blue[h] = soft_light(b, hue.blue, k, bytes_in_channel_order(gradient.colour[GreenBlueAlike ? 1 : 2] + at));
        }
        chain256::chain_lanes(red, green, blue);
        *planes[0] = _mm256_packus_epi16(red[0], red[1]);
        *planes[1] = _mm256_packus_epi16(green[0], green[1]);
        *planes[2] = _mm256_packus_epi16(blue[0], blue[1]);
        retro_closing::closing_planes256(*planes[0], *planes[1], *planes[2], stages.closing);
        avx2::back(p);
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x + 32 * k), p.p[k]);
        }
    }
    return x;
}

}  // namespace

// Beside AVX-512 without VBMI the wide build's stages in 16-bit lanes run
// and the AVX2 steps do not: at 12 MP the lanes took 67 ms, the AVX2 steps
// 103 ms (101 ms at the AVX2 level itself).
int32_t RetroSelectiveChain::retro_planes(const uint8_t* in, uint8_t* out, int32_t n, const Stages& stages,
                                          RowBuild build, PixelOrder order) const
{
    if (build == RowBuild::plain && isa_available(InstructionSet::avx2)) {
        const RadialGradient::RowBytes& gradient = stages.gradient;
        return gradient.colour[1] == gradient.colour[2] ||
                       std::memcmp(gradient.colour[1], gradient.colour[2], static_cast<size_t>(n)) == 0
                   ? retro_steps256<true>(in, out, n, stages, order)
                   : retro_steps256<false>(in, out, n, stages, order);
    }
    if (build != RowBuild::wide || order != PixelOrder::engine || !half_words::lane_lookups_available()) {
        return 0;
    }
    const RadialGradient::RowBytes& gradient = stages.gradient;
    return std::memcmp(gradient.colour[1], gradient.colour[2], static_cast<size_t>(n)) == 0
               ? retro_plane_steps<true>(in, out, n, stages, floors_)
               : retro_plane_steps<false>(in, out, n, stages, floors_);
}

RetroSelectiveChain::RetroSelectiveChain() : lift_(kLift, true), greens_(kGreens, true), reds_(kReds, true)
{
    for (int32_t v = 0; v < 256; ++v) {
        floors_[0][v] = clamp_byte(lifted_floor<56, 204>(v));
        floors_[1][v] = clamp_byte((std::max(31, v) + 3 * v) >> 2);
        floors_[2][v] = clamp_byte(lifted_floor<9, 34>(v));
    }
}

void RetroSelectiveChain::plain_piece(uint8_t* pixels, int32_t n) const
{
    // The first selective colour into a piece of its own (its alpha, never
    // written, lighter_row does not read), then the lighter of the two into
    // the picture.
    uint8_t lifted[4 * kPieceWidth];
    lift_.row(pixels, lifted, n);
    lighter_row(pixels, lifted, n);
    greens_.row(pixels, pixels, n);
    retro_cool_row(pixels, n);
    lookup_row4(pixels, pixels, n, nullptr, floors_[0], floors_[1], floors_[2]);
    reds_.row(pixels, pixels, n);
}

void RetroSelectiveChain::piece(uint8_t* pixels, int32_t n, RowBuild build, bool planes) const
{
    int32_t done = 0;
    if (build == RowBuild::wide) {
        done = planes && half_words::lane_lookups_available() ? plane_chain(pixels, n, floors_) : 0;
        done += wide_chain(pixels + 4 * done, n - done);
    } else if (isa_available(InstructionSet::avx2)) {
        done = chain256::avx2_chain(pixels, n);
    }
    if (done < n) {
        plain_piece(pixels + 4 * done, n - done);
    }
}

}  // namespace Filterwerk
