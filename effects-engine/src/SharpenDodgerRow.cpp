#include "effects-engine/src/SharpenDodgerRow.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"
#include "effects-engine/src/WeightedTableRow.h"

namespace Filterwerk {

namespace {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

const uint8_t kDodgerTable[17] = {0, 11, 23, 35, 51, 70, 90, 110, 131, 154, 174, 194, 212, 227, 238, 248, 255};

// The vignette colour of channel c at weight k is 243 + kVignetteDelta[c] k /
// 255, so its soft-light factor s = 2 colour - 255 = 231 - 2 (|delta| k /
// 255): an odd number from -179 to 231.
constexpr int32_t kVignetteBase = 243;
constexpr int32_t kVignetteDelta[3] = {-205, -197, -186};
constexpr int32_t kLargestFactor = 2 * kVignetteBase - 255;

// Each channel lifted seven tenths of the way to its floor at the pixel's
// luma, where it lies below it; alpha copied; the rows are different images.
// The floors lie in 0 .. 255, so the tenth is of at most 2550 (within
// quotient<10>) and a byte.
// A pixel is read and written as one word and the three floors of a luma
// come packed in the bytes of red, green and blue of one word (the engine's
// order; reversed for the caller's), so that the loop vectorises on 32-bit
// lanes with one table read per pixel. Alpha is byte 0 or 3.
template <int Alpha>
[[gnu::always_inline]] inline void lift_words(const uint8_t* __restrict in, uint8_t* __restrict out,
                                              const uint32_t* __restrict floors, int32_t n)
{
    constexpr int r_at = Alpha == 0 ? 1 : 2, g_at = Alpha == 0 ? 2 : 1, b_at = Alpha == 0 ? 3 : 0;
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const auto byte = [](uint32_t w, int at) { return static_cast<int32_t>(w >> (8 * at) & 0xFFu); };
        const uint32_t engine_floors = floors[luma_q14(byte(word, r_at), byte(word, g_at), byte(word, b_at))];
        const uint32_t f = Alpha == 0 ? engine_floors : __builtin_bswap32(engine_floors);
        uint32_t result = word & 0xFFu << (8 * Alpha);
        for (int at = 0; at < 4; ++at) {
            if (at != Alpha) {
                const int32_t v = byte(word, at);
                result |= static_cast<uint32_t>(quotient<10>(7 * std::max(byte(f, at), v) + 3 * v)) << (8 * at);
            }
        }
        std::memcpy(out + 4 * x, &result, 4);
    }
}

__attribute__((target_clones("avx2", "default"))) void dodger_lift_row(const uint8_t* __restrict in,
                                                                       uint8_t* __restrict out,
                                                                       const uint32_t* __restrict floors, int32_t n,
                                                                       PixelOrder order)
{
    if (order == PixelOrder::engine) {
        lift_words<kAlpha>(in, out, floors, n);
    } else {
        lift_words<3 - kAlpha>(in, out, floors, n);
    }
}

// The soft-light term of the vignette is trunc(s d (255 - d) / 65025) for the
// factor s and the byte d. For every d there is a 16-bit M(d) with
// floor(a M(d) / 2^16) = floor(a d (255 - d) / 65025) for every odd a up to
// 231 (each a bounds M(d) to an interval; the table takes the least M in all
// of them), so the term is one 16-bit high product of |s| and M(d) with the
// sign of s. bow_multipliers_exact() checks every pair at compile time (s
// is odd, as 231 is).
constexpr bool kOddFactorsOnly = kLargestFactor % 2 == 1;
constexpr std::array<uint16_t, 256> kBowMultipliers = [] {
    std::array<uint16_t, 256> m{};
    for (int64_t d = 0; d < 256; ++d) {
        const int64_t bow = d * (255 - d);
        int64_t least = 0;
        for (int64_t a = 1; a <= kLargestFactor; a += 2) {
            least = std::max(least, ((a * bow / 65025 << 16) + a - 1) / a);
        }
        m[d] = static_cast<uint16_t>(least);
    }
    return m;
}();
constexpr bool bow_multipliers_exact()
{
    for (int64_t d = 0; d < 256; ++d) {
        for (int64_t a = 1; a <= kLargestFactor; a += 2) {
            if ((a * kBowMultipliers[d] >> 16) != a * d * (255 - d) / 65025) {
                return false;
            }
        }
    }
    return true;
}
static_assert(kOddFactorsOnly && bow_multipliers_exact(), "a 16-bit multiplier for every byte and factor");

// M(d) depends on d (255 - d) alone, so M(d) = M(255 - d): the multiplier of
// min(d, 255 - d), a table of 128 entries, which one two-register byte
// permute looks up (its low and high bytes apart).
constexpr bool bow_multipliers_mirrored()
{
    for (int d = 0; d < 256; ++d) {
        if (kBowMultipliers[d] != kBowMultipliers[255 - d]) {
            return false;
        }
    }
    return true;
}
static_assert(bow_multipliers_mirrored(), "the multipliers of d and 255 - d");
template <int Shift>
constexpr std::array<uint8_t, 128> kBowBytes = [] {
    std::array<uint8_t, 128> t{};
    for (int d = 0; d < 128; ++d) {
        t[d] = static_cast<uint8_t>(kBowMultipliers[d] >> Shift);
    }
    return t;
}();

// The lift (7 max(f, v) + 3 v) / 10 is v + (7 (max(f, v) - v)) / 10 (10 v
// divides out), and max(f, v) - v is the saturated difference f - v, a byte
// e; 7 e / 10 = (e ceil(7 2^16 / 10)) >> 16 for every byte e.
constexpr int32_t kLiftMultiplier = (7 * 65536 + 9) / 10;
constexpr bool lift_multiplier_exact()
{
    for (int32_t e = 0; e < 256; ++e) {
        if ((e * kLiftMultiplier) >> 16 != 7 * e / 10) {
            return false;
        }
    }
    return kLiftMultiplier <= 65535;
}
static_assert(lift_multiplier_exact(), "the lift's multiplier");

// floor(w u / 255) = (u ceil(2^16 w / 255)) >> 16 for every byte u, at the
// floors' weights w.
constexpr int32_t floor_multiplier(int32_t w) { return (w * 65536 + 254) / 255; }
constexpr bool floor_multipliers_exact()
{
    for (const int32_t w : {222, 123, 23}) {
        for (int32_t u = 0; u < 256; ++u) {
            if ((u * floor_multiplier(w)) >> 16 != w * u / 255 || floor_multiplier(w) > 65535) {
                return false;
            }
        }
    }
    return true;
}
static_assert(floor_multipliers_exact(), "the floors' multipliers");

// floor(x n / 255) = floor(n K(x) / 2^14) with K(x) = ceil(2^14 x / 255) for
// every signed weight x = +-k (|x| <= 255) and every soft-light term n <= 57
// (at most 231 * 127 * 128 / 65025); 2^14 x / 255 is 64 x + 64 x / 255, so
// K(x) = 64 x + floor((64 x + 254 + 16320) / 255) - 64 (16320 = 64 * 255),
// a quotient of at most 32894.
constexpr int32_t kLargestTerm = kLargestFactor * 127 * 128 / 65025;
constexpr int32_t floor_div(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr bool term_multipliers_exact()
{
    for (int32_t x = -255; x <= 255; ++x) {
        const int32_t scale = 64 * x + (64 * x + 254 + 64 * 255) / 255 - 64;
        for (int32_t n = 0; n <= kLargestTerm; ++n) {
            if (floor_div(n * scale, 16384) != floor_div(x * n, 255) || scale != -floor_div(-16384 * x, 255)) {
                return false;
            }
        }
    }
    return kLargestTerm == 57;
}
static_assert(term_multipliers_exact(), "the soft-light terms' multipliers");

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports at
// every use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// A constant of the 16-bit lanes of one pixel word: low for its first lane
// (bytes 0 and 2 in the even bytes, 1 and 3 in the odd ones), high for its
// second.
FILTERWERK_VBMI inline __m512i lanes(int32_t low, int32_t high)
{
    return _mm512_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16));
}

// Per channel values (alpha, red, green, blue) as the lanes of the even
// bytes and of the odd ones of a pixel word in the given order.
template <PixelOrder Order>
struct ChannelLanes {
    int32_t alpha, red, green, blue;

    FILTERWERK_VBMI __m512i even() const
    {
        return Order == PixelOrder::engine ? lanes(alpha, green) : lanes(blue, red);
    }
    FILTERWERK_VBMI __m512i odd() const
    {
        return Order == PixelOrder::engine ? lanes(red, blue) : lanes(green, alpha);
    }
};

// The byte mask of every pixel's alpha.
template <PixelOrder Order>
constexpr __mmask64 kAlphaBytes = Order == PixelOrder::engine ? 0x1111111111111111ull : 0x8888888888888888ull;

// The low byte of each 32-bit lane (a value up to 255) in both its 16-bit
// lanes: the byte shuffle picks within 128-bit lanes.
FILTERWERK_VBMI inline __m512i in_both_halves(__m512i v)
{
    const __m128i low_bytes = _mm_setr_epi8(0, -128, 0, -128, 4, -128, 4, -128, 8, -128, 8, -128, 12, -128, 12, -128);
    return _mm512_shuffle_epi8(v, _mm512_broadcast_i32x4(low_bytes));
}

// Sixteen pixels a block, each channel in a 16-bit lane: the even bytes of a
// block are alpha and green in the engine's order, blue and red in the
// caller's (set 0), the odd ones red and blue, or green and alpha (set 1). Alpha
// lanes go through the same steps (their values stay bytes) and the source's
// alpha replaces their result.
//
// What the vignette takes from the weights k of a block's positions, for
// each set: |s| and K(x) for x = k with the sign of s. |delta| k <= 205 *
// 255 is a product of bytes for div255_of_product.
struct Factors {
    __m512i size[2], scale[2];
};

template <PixelOrder Order>
FILTERWERK_VBMI inline Factors factors(__m512i k)
{
    const __m512i kk = in_both_halves(k);
    const ChannelLanes<Order> size{0, -kVignetteDelta[0], -kVignetteDelta[1], -kVignetteDelta[2]};
    const __m512i delta[2] = {size.even(), size.odd()};
    Factors f{};
    for (int set = 0; set < 2; ++set) {
        const __m512i t = vbmi::div255_of_product(_mm512_mullo_epi16(kk, delta[set]));
        const __m512i s = _mm512_sub_epi16(_mm512_set1_epi16(kLargestFactor), _mm512_add_epi16(t, t));
        f.size[set] = _mm512_abs_epi16(s);
        const __m512i x64 =
            _mm512_slli_epi16(_mm512_mask_sub_epi16(kk, _mm512_movepi16_mask(s), _mm512_setzero_si512(), kk), 6);
        const __m512i ceiling = vbmi::div255_of_product(_mm512_add_epi16(x64, _mm512_set1_epi16(254 + 64 * 255)));
        f.scale[set] = _mm512_add_epi16(x64, _mm512_sub_epi16(ceiling, _mm512_set1_epi16(64)));
    }
    return f;
}

// c + floor(k q / 255) for the values c of one set with the multipliers m =
// M(c): q = +-((|s| M(c)) >> 16) with the sign of s (kBowMultipliers), and
// the quotient floor(n K / 2^14) of n = |q| (term_multipliers_exact), the
// signed high product of 4 n and K. (255 c + k q) / 255 clamped to a byte
// is this sum clamped (both are 0 or less where 255 c + k q < 0).
FILTERWERK_VBMI inline __m512i vignetted(__m512i c, __m512i m, const Factors& f, int set)
{
    const __m512i n = _mm512_mulhi_epu16(f.size[set], m);
    return _mm512_add_epi16(c, _mm512_mulhi_epi16(_mm512_slli_epi16(n, 2), f.scale[set]));
}

// Two sets of 16-bit lanes, each clamped to a byte, as the even and the odd
// bytes: the saturating pack puts eight lanes of each set side by side in
// each 128-bit lane, and the byte permute interleaves them.
FILTERWERK_VBMI inline __m512i clamped_bytes(__m512i even, __m512i odd)
{
    alignas(64) static constexpr std::array<uint8_t, 64> kInterleave = [] {
        std::array<uint8_t, 64> order{};
        for (int j = 0; j < 32; ++j) {
            order[2 * j] = static_cast<uint8_t>(16 * (j / 8) + j % 8);
            order[2 * j + 1] = static_cast<uint8_t>(16 * (j / 8) + 8 + j % 8);
        }
        return order;
    }();
    return _mm512_permutexvar_epi8(_mm512_load_si512(kInterleave.data()), _mm512_packus_epi16(even, odd));
}

template <PixelOrder Order>
struct DodgerBlocks {
    vbmi::Table profile, dodger;
    // The halves of kBowBytes<0> and kBowBytes<8>.
    __m512i bow_low[2], bow_high[2];

    // The look of the pixels v with the factors of their positions. Each
    // step is the plain loop's integer arithmetic on values that fit the
    // lanes: the luma's products summed over the two lanes of a word into
    // 32 bits by vpmaddwd; the floors base + w u / 255 of the luma's profile
    // value u (floor_multipliers_exact); the lift by kLiftMultiplier (at
    // most max(f, v), a byte); the dodger table and the multipliers of its values,
    // then vignetted() and the clamp.
    FILTERWERK_VBMI __m512i operator()(__m512i v, const Factors& f) const
    {
        using vbmi::even_bytes, vbmi::odd_bytes, vbmi::join_bytes, vbmi::lookup;
        const ChannelLanes<Order> luma_weights{0, 4899, 9617, 1868};
        const __m512i v_even = even_bytes(v), v_odd = odd_bytes(v);
        const __m512i luma = _mm512_srli_epi32(
            _mm512_add_epi32(_mm512_add_epi32(_mm512_madd_epi16(v_odd, luma_weights.odd()),
                                              _mm512_madd_epi16(v_even, luma_weights.even())),
                             _mm512_set1_epi32(8192)),
            14);
        const __m512i uu = in_both_halves(lookup(profile, luma));
        const ChannelLanes<Order> floor_weights{0, floor_multiplier(222), floor_multiplier(123),
                                                floor_multiplier(23)};
        const ChannelLanes<Order> floor_bases{0, 10, 47, 89};
        const __m512i lift = _mm512_set1_epi16(static_cast<int16_t>(kLiftMultiplier));
        const auto lifted_lanes = [&](__m512i c, __m512i weights, __m512i bases) FILTERWERK_VBMI {
            const __m512i f = _mm512_add_epi16(_mm512_mulhi_epu16(uu, weights), bases);
            return _mm512_add_epi16(c, _mm512_mulhi_epu16(_mm512_subs_epu16(f, c), lift));
        };
        const __m512i lifted =
            join_bytes(lifted_lanes(v_even, floor_weights.even(), floor_bases.even()),
                       lifted_lanes(v_odd, floor_weights.odd(), floor_bases.odd()));
        const __m512i d = lookup(dodger, lifted);
        const __m512i mirrored = _mm512_min_epu8(d, _mm512_xor_si512(d, _mm512_set1_epi8(-1)));
        const __m512i low = _mm512_permutex2var_epi8(bow_low[0], mirrored, bow_low[1]);
        const __m512i high = _mm512_permutex2var_epi8(bow_high[0], mirrored, bow_high[1]);
        const __m512i m_even = _mm512_or_si512(even_bytes(low), _mm512_slli_epi16(high, 8));
        const __m512i m_odd = _mm512_or_si512(odd_bytes(low), _mm512_andnot_si512(_mm512_set1_epi16(0xFF), high));
        const __m512i result =
            clamped_bytes(vignetted(even_bytes(d), m_even, f, 0), vignetted(odd_bytes(d), m_odd, f, 1));
        return _mm512_mask_blend_epi8(kAlphaBytes<Order>, result, v);
    }
};

// Only the last, partial block is read and written under a mask.
template <PixelOrder Order>
FILTERWERK_VBMI void dodger_rows_vbmi(const DodgerRows& rows, const int32_t* weight, int32_t n,
                                      const uint8_t* dodger_table)
{
    using vbmi::load_table;
    const DodgerBlocks<Order> block{load_table(kGradientProfile),
                                    load_table(dodger_table),
                                    {_mm512_loadu_si512(kBowBytes<0>.data()), _mm512_loadu_si512(kBowBytes<0>.data() + 64)},
                                    {_mm512_loadu_si512(kBowBytes<8>.data()), _mm512_loadu_si512(kBowBytes<8>.data() + 64)}};
    // The whole blocks in runs of kRun: the factors of a run first, then
    // each row's blocks of it (so that neither loop needs the other's
    // constants in registers).
    constexpr int32_t kRun = 16;
    Factors run_factors[kRun];
    int32_t x = 0;
    while (x + 16 <= n) {
        const int32_t blocks = std::min(kRun, (n - x) / 16);
        for (int32_t i = 0; i < blocks; ++i) {
            run_factors[i] = factors<Order>(_mm512_loadu_si512(weight + x + 16 * i));
        }
        for (int32_t r = 0; r < rows.count; ++r) {
            for (int32_t i = 0; i < blocks; ++i) {
                const int32_t at = 4 * (x + 16 * i);
                _mm512_storeu_si512(rows.out[r] + at, block(_mm512_loadu_si512(rows.in[r] + at), run_factors[i]));
            }
        }
        x += 16 * blocks;
    }
    if (x < n) {
        const __mmask64 valid = vbmi::first_bytes(4 * (n - x));
        const Factors f =
            factors<Order>(_mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << (n - x)) - 1), weight + x));
        for (int32_t r = 0; r < rows.count; ++r) {
            _mm512_mask_storeu_epi8(rows.out[r] + 4 * x, valid,
                                    block(_mm512_maskz_loadu_epi8(valid, rows.in[r] + 4 * x), f));
        }
    }
}

FILTERWERK_VBMI void gradient_profile_row_vbmi(int32_t* weight, int32_t n)
{
    const vbmi::Table profile = vbmi::load_table(kGradientProfile);
    const __m512i byte = _mm512_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i index = _mm512_loadu_si512(weight + x);
        _mm512_storeu_si512(weight + x, _mm512_and_si512(vbmi::lookup(profile, index), byte));
    }
    if (x < n) {
        const auto valid = static_cast<__mmask16>((1u << (n - x)) - 1);
        const __m512i index = _mm512_maskz_loadu_epi32(valid, weight + x);
        _mm512_mask_storeu_epi32(weight + x, valid, _mm512_and_si512(vbmi::lookup(profile, index), byte));
    }
}

#pragma GCC diagnostic pop

}  // namespace

void gradient_profile_row_plain(int32_t* weight, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        weight[x] = kGradientProfile[weight[x]];
    }
}

void gradient_profile_row(int32_t* weight, int32_t n)
{
    if (byte_lookup_detail::fast_path_available()) {
        gradient_profile_row_vbmi(weight, n);
    } else {
        gradient_profile_row_plain(weight, n);
    }
}

namespace {

// Soft light of the vignette colour 243 + delta k / 255 at weight k (0 ..
// 255) over channel c's (0 red, 1 green, 2 blue) value v.
uint8_t dodger_vignette(int c, int32_t k, int32_t v)
{
    const int32_t s = (kVignetteBase + kVignetteDelta[c] * k / 255) * 2 - 255;
    return clamp_byte(((255 - k) * v + k * (v + s * (255 - v) * v / 65025)) / 255);
}

}  // namespace

SharpenDodgerRow::SharpenDodgerRow()
{
    // The floors of the three channels depend on the luma alone.
    for (int32_t l = 0; l < 256; ++l) {
        const auto u = static_cast<uint32_t>(kGradientProfile[l]);
        floors_[l] = (10 + 222 * u / 255) << 8 | (47 + 123 * u / 255) << 16 | (89 + 23 * u / 255) << 24;
    }
    sampled_table(kDodgerTable, dodger_);
}

bool SharpenDodgerRow::fast_path_available() { return byte_lookup_detail::fast_path_available(); }

void SharpenDodgerRow::run(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order)
{
    if (fast_path_available()) {
        run_vbmi(rows, weight, n, order);
    } else {
        run_plain(rows, weight, n, order);
    }
}

void SharpenDodgerRow::run_plain(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order)
{
    // The dodger table and then the vignette at weight k as one table per
    // channel and weight.
    if (finish_.empty()) {
        finish_.resize(kWeightedTablesSize);
    }
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        if (filled_[k]) {
            continue;
        }
        filled_[k] = true;
        for (int c = 0; c < 3; ++c) {
            uint8_t* entry = &finish_[(256 * c + k) * 256];
            for (int32_t u = 0; u < 256; ++u) {
                entry[u] = dodger_vignette(c, k, dodger_[u]);
            }
        }
    }
    for (int32_t r = 0; r < rows.count; ++r) {
        dodger_lift_row(rows.in[r], rows.out[r], floors_, n, order);
        weighted_table_row(rows.out[r], weight, finish_.data(), n, order);
    }
}

void SharpenDodgerRow::run_vbmi(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order) const
{
    if (order == PixelOrder::engine) {
        dodger_rows_vbmi<PixelOrder::engine>(rows, weight, n, dodger_);
    } else {
        dodger_rows_vbmi<PixelOrder::caller>(rows, weight, n, dodger_);
    }
}

}  // namespace Filterwerk
