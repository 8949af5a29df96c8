#include "effects-engine/src/looks/SharpenDodgerRow.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/CacheLines.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/ChannelPlanes.h"
#include "effects-engine/src/colour/LumaPlanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/tone/WeightedTableRow.h"

namespace Filterwerk {

namespace {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

const uint8_t kDodgerTable[17] = {0, 11, 23, 35, 51, 70, 90, 110, 131, 154, 174, 194, 212, 227, 238, 248, 255};

// The floor of red, green and blue at the gradient profile's value u of a
// luma: base + slope u / 255.
constexpr int32_t kFloorBase[3] = {10, 47, 89}, kFloorSlope[3] = {222, 123, 23};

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

FILTERWERK_FORM_BODY void dodger_lift_row_body(const uint8_t* __restrict in, uint8_t* __restrict out,
                                               const uint32_t* __restrict floors, int32_t n, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        lift_words<kAlpha>(in, out, floors, n);
    } else {
        lift_words<3 - kAlpha>(in, out, floors, n);
    }
}

FILTERWERK_FORMS_ENTRY
void dodger_lift_row(const uint8_t* __restrict in, uint8_t* __restrict out, const uint32_t* __restrict floors,
                     int32_t n, PixelOrder order)
{
    FILTERWERK_IN_AVX2_FORMS(dodger_lift_row_body(in, out, floors, n, order));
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
// e: so the lift is v + kLiftTable[e], at most max(f, v), a byte.
constexpr std::array<uint8_t, 256> kLiftTable = [] {
    std::array<uint8_t, 256> t{};
    for (int32_t e = 0; e < 256; ++e) {
        t[e] = static_cast<uint8_t>(7 * e / 10);
    }
    return t;
}();

// floor(x n / 255) = floor(n K(x) / 2^14) with K(x) = ceil(2^14 x / 255) for
// every signed weight x = +-k (|x| <= 255) and every soft-light term n <= 57
// (at most 231 * 127 * 128 / 65025); |K(x)| <= 2^14, so 4 n and K(x) fit
// signed 16-bit lanes and the quotient is their high product.
constexpr int32_t kLargestTerm = kLargestFactor * 127 * 128 / 65025;
constexpr int32_t floor_div(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr int32_t term_scale(int32_t x) { return -floor_div(-16384 * x, 255); }
constexpr bool term_multipliers_exact()
{
    for (int32_t x = -255; x <= 255; ++x) {
        for (int32_t n = 0; n <= kLargestTerm; ++n) {
            if (floor_div(4 * n * term_scale(x), 65536) != floor_div(x * n, 255) || term_scale(x) > 16384 ||
                term_scale(x) < -16384) {
                return false;
            }
        }
    }
    return kLargestTerm == 57;
}
static_assert(term_multipliers_exact(), "the soft-light terms' multipliers");

// What the vignette takes from a position's weight k, for each channel c:
// the size |s| of its factor s = 231 - 2 floor(|delta| k / 255) (the plain
// loop's 2 (243 + delta k / 255) - 255, the quotient truncated towards 0),
// and the two bytes of K(x) for x = k with the sign of s (never 0, s is
// odd): byte tables of k.
struct WeightTables {
    std::array<uint8_t, 256> size[3], scale_low[3], scale_high[3];
};
constexpr WeightTables kWeightTables = [] {
    WeightTables t{};
    for (int c = 0; c < 3; ++c) {
        for (int32_t k = 0; k < 256; ++k) {
            const int32_t s = kLargestFactor - 2 * (-kVignetteDelta[c] * k / 255);
            const auto scale = static_cast<uint16_t>(term_scale(s < 0 ? -k : k));
            t.size[c][k] = static_cast<uint8_t>(s < 0 ? -s : s);
            t.scale_low[c][k] = static_cast<uint8_t>(scale & 0xFF);
            t.scale_high[c][k] = static_cast<uint8_t>(scale >> 8);
        }
    }
    return t;
}();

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

// The luma (4899 r + 9617 g + 1868 b + 8192) >> 14 of a block of 16 pixels,
// in 32-bit lanes: the products summed over the two 16-bit lanes of a word
// by vpmaddwd.
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i luma_words(__m512i v)
{
    const ChannelLanes<Order> weights{0, 4899, 9617, 1868};
    const __m512i sum = _mm512_add_epi32(_mm512_madd_epi16(vbmi::odd_bytes(v), weights.odd()),
                                         _mm512_madd_epi16(vbmi::even_bytes(v), weights.even()));
    return _mm512_srli_epi32(_mm512_add_epi32(sum, _mm512_set1_epi32(8192)), 14);
}

// A byte plane's 64 values as 16-bit lanes (zero high bytes), or two planes
// as the low and high bytes of 16-bit lanes: the bytes 0..7 of each 128-bit
// lane in first, 8..15 in second. The soft-light terms go back to bytes by
// the saturating pack, which undoes that order.
struct WordPair {
    __m512i first, second;
};
FILTERWERK_VBMI inline WordPair words_of(__m512i low, __m512i high)
{
    return {_mm512_unpacklo_epi8(low, high), _mm512_unpackhi_epi8(low, high)};
}

// What the vignette takes from the weights of 64 positions (kWeightTables),
// for each channel, in the word order of words_of.
struct Factors {
    WordPair size[3], scale[3];
};

struct DodgerTables {
    vbmi::Table floors[3], lift, dodger;
    // The halves of kBowBytes<0> and kBowBytes<8>.
    __m512i bow_low[2], bow_high[2];
};

using vbmi::lookup;

template <PixelOrder Order>
FILTERWERK_VBMI inline Factors factors(__m512i k)
{
    const __mmask64 upper = _mm512_movepi8_mask(k);
    const __m512i zero = _mm512_setzero_si512();
    Factors f{};
    for (int c = 0; c < 3; ++c) {
        f.size[c] = words_of(lookup(vbmi::load_table(kWeightTables.size[c].data()), k, upper), zero);
        f.scale[c] = words_of(lookup(vbmi::load_table(kWeightTables.scale_low[c].data()), k, upper),
                              lookup(vbmi::load_table(kWeightTables.scale_high[c].data()), k, upper));
    }
    return f;
}

// The look of channel plane v at the floors f of its pixels' luma: the
// lift v + kLiftTable[e], the dodger table's d, then d + floor(k q / 255)
// with q = +-((|s| M(d)) >> 16) with the sign of s (kBowMultipliers), the
// quotient floor(n K / 2^14) of n = |q| (term_multipliers_exact), the
// signed high product of 4 n and K. (255 d + k q) / 255 clamped to a byte
// is this sum clamped (both are 0 or less where 255 d + k q < 0); the terms
// lie within +-57, so their pack to signed bytes keeps them, and the signed
// saturating sum of d - 128 and the term, plus 128, is the clamped sum.
FILTERWERK_VBMI inline __m512i term(__m512i m, __m512i size, __m512i scale)
{
    return _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_mulhi_epu16(size, m), 2), scale);
}
FILTERWERK_VBMI inline __m512i dodged_plane(const DodgerTables& t, __m512i v, __m512i f, const WordPair& size,
                                            const WordPair& scale)
{
    const __m512i e = _mm512_subs_epu8(f, v);
    const __m512i lifted = _mm512_add_epi8(v, lookup(t.lift, e));
    const __m512i d = lookup(t.dodger, lifted);
    const __m512i mirrored = _mm512_min_epu8(d, _mm512_xor_si512(d, _mm512_set1_epi8(-1)));
    const WordPair m = words_of(_mm512_permutex2var_epi8(t.bow_low[0], mirrored, t.bow_low[1]),
                                _mm512_permutex2var_epi8(t.bow_high[0], mirrored, t.bow_high[1]));
    const __m512i terms =
        _mm512_packs_epi16(term(m.first, size.first, scale.first), term(m.second, size.second, scale.second));
    const __m512i bias = _mm512_set1_epi8(-128);
    return _mm512_xor_si512(_mm512_adds_epi8(_mm512_xor_si512(d, bias), terms), bias);
}

// The 64 pixels of blocks p (valid: the byte masks of each block's pixels)
// into out with the factors of their positions: the luma of each block
// into one plane, the floors of red, green and blue looked up by it, each
// colour plane through dodged_plane, and the planes merged back with the
// source's alpha.
template <PixelOrder Order>
FILTERWERK_VBMI inline void dodge_pixels(const DodgerTables& t, const __m512i (&p)[4], const Factors& f,
                                         uint8_t* out, const __mmask64 (&valid)[4])
{
    using Bytes = vbmi::OrderedBytes<Order>;
    const __m512i luma = vbmi::bytes_at(luma_words<Order>(p[0]), luma_words<Order>(p[1]),
                                        luma_words<Order>(p[2]), luma_words<Order>(p[3]), 0);
    const __mmask64 upper = _mm512_movepi8_mask(luma);
    __m512i plane[3];
    const int at[3] = {Bytes::red, Bytes::green, Bytes::blue};
    for (int c = 0; c < 3; ++c) {
        plane[c] = dodged_plane(t, vbmi::bytes_at(p[0], p[1], p[2], p[3], at[c]),
                                lookup(t.floors[c], luma, upper), f.size[c], f.scale[c]);
    }
    for (int j = 0; j < 4; ++j) {
        const __m512i block = vbmi::merged_ordered_block<Order>(p[j], plane[0], plane[1], plane[2], j);
        if (valid[j] == ~__mmask64{0}) {
            _mm512_storeu_si512(out + 64 * j, block);
        } else {
            _mm512_mask_storeu_epi8(out + 64 * j, valid[j], block);
        }
    }
}

// Fetches the four lines kAhead bytes past byte at of a row of bytes
// bytes, or where they fall past its end, of the next row (next_offset
// bytes on; none where it is 0). The hardware's prefetch alone leaves the
// look waiting for its rows (two streams, one going up the picture): ahead
// by half a run, the arithmetic overlaps the reading.
constexpr int32_t kAhead = 2048;
inline void fetch_ahead(const uint8_t* row, int32_t at, int32_t bytes, std::ptrdiff_t next_offset)
{
    const int32_t ahead = at + kAhead;
    if (ahead < bytes) {
        fetch_lines(row, ahead, 256);
    } else if (next_offset != 0) {
        fetch_lines(row, next_offset + (ahead - bytes), 256);
    }
}

// The rows in chunks of 64 pixels, the factors of a run of kRun chunks
// first, then each row's chunks of the run (so that neither loop needs the
// other's tables in registers). The last, partial chunk is read and written
// under masks; its missing pixels and weights are zero and their results
// dropped (each pixel's lanes are its own).
template <PixelOrder Order>
FILTERWERK_VBMI void dodger_rows_vbmi(const DodgerRows& rows, const int32_t* weight, int32_t n,
                                      const uint8_t (&floors)[3][256], const uint8_t* dodger)
{
    const DodgerTables t{{vbmi::load_table(floors[0]), vbmi::load_table(floors[1]), vbmi::load_table(floors[2])},
                         vbmi::load_table(kLiftTable.data()),
                         vbmi::load_table(dodger),
                         {_mm512_loadu_si512(kBowBytes<0>.data()), _mm512_loadu_si512(kBowBytes<0>.data() + 64)},
                         {_mm512_loadu_si512(kBowBytes<8>.data()), _mm512_loadu_si512(kBowBytes<8>.data() + 64)}};
    constexpr int32_t kRun = 16;
    Factors run_factors[kRun];
    for (int32_t x = 0; x < n; x += 64 * kRun) {
        const int32_t chunks = std::min(kRun, (n - x + 63) / 64);
        for (int32_t i = 0; i < chunks; ++i) {
            const int32_t at = x + 64 * i;
            __m512i w[4];
            for (int j = 0; j < 4; ++j) {
                const int32_t count = std::clamp(n - at - 16 * j, 0, 16);
                w[j] = _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << count) - 1), weight + at + 16 * j);
            }
            run_factors[i] = factors<Order>(vbmi::bytes_at(w[0], w[1], w[2], w[3], 0));
        }
        for (int32_t r = 0; r < rows.count; ++r) {
            for (int32_t i = 0; i < chunks; ++i) {
                const int32_t at = x + 64 * i;
                fetch_ahead(rows.in[r], 4 * at, 4 * n, rows.next[r].first);
                __m512i p[4];
                __mmask64 valid[4];
                for (int j = 0; j < 4; ++j) {
                    valid[j] = vbmi::first_bytes(std::clamp(4 * (n - at - 16 * j), 0, 64));
                    p[j] = valid[j] == ~__mmask64{0} ? _mm512_loadu_si512(rows.in[r] + 4 * at + 64 * j)
                                                     : _mm512_maskz_loadu_epi8(valid[j], rows.in[r] + 4 * at + 64 * j);
                }
                dodge_pixels<Order>(t, p, run_factors[i], rows.out[r] + 4 * at, valid);
            }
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

// The AVX2 form of the same steps, 32 pixels a step on the byte planes of
// avx2::planes_of (the weights' bytes split the same way, so each plane
// byte keeps its pixel's weight), each colour plane's steps in 16-bit lanes.
// AVX2 looks a byte up in no more than 16 entries at once, so the form
// computes what the VBMI form looks up: the lift's 7 e / 10 and the floors'
// slope u / 255 are each one high product (high_product_exact); the dodger
// table is linear between its 17 samples (kDodgerSegments); and the
// soft-light term's quotient by 65025 comes from the product's two halves
// (bow_quotient). Only the gradient profile is looked up, by slices
// (Avx2Lookup.h).
// floor(x p / q) of every byte x as floor(x K / 2^16), K = ceil(2^16 p / q):
// the product's excess x (K - 2^16 p / q) / 2^16 stays below x / 2^16, less
// than the gap 1 / q to the next integer where q <= 256.
constexpr uint16_t high_multiplier(int32_t p, int32_t q) { return static_cast<uint16_t>((65536 * p + q - 1) / q); }
constexpr bool high_product_exact(int32_t p, int32_t q)
{
    for (int32_t x = 0; x < 256; ++x) {
        if ((x * high_multiplier(p, q)) >> 16 != x * p / q) {
            return false;
        }
    }
    return true;
}
static_assert(high_product_exact(7, 10) && high_product_exact(kFloorSlope[0], 255) &&
                  high_product_exact(kFloorSlope[1], 255) && high_product_exact(kFloorSlope[2], 255),
              "the lift's seven tenths and the floors' slopes as high products");

// The dodger table of the look: sampled_table of its 17 samples, so within
// each run of 16 entries u = 16 h + l it rises from its sample y(h) by
// (l m(h) + 64) >> 7 for a byte m(h) (8 times the run's rise where the run
// ends at the next sample 16 entries on, the nearest fit where the last
// run ends at 255): two 16-entry look-ups by h, a product and a shift.
constexpr std::array<uint8_t, 256> kDodgerBytes = [] {
    std::array<uint8_t, 256> t{};
    sampled_table(kDodgerTable, t.data());
    return t;
}();
struct DodgerSegments {
    std::array<uint8_t, 16> start{}, slope{};
    bool exact = true;
};
constexpr DodgerSegments kDodgerSegments = [] {
    DodgerSegments s;
    for (int32_t h = 0; h < 16; ++h) {
        s.start[h] = kDodgerBytes[16 * h];
        bool found = false;
        for (int32_t m = 0; m < 256 && !found; ++m) {
            found = true;
            for (int32_t l = 0; l < 16; ++l) {
                found = found && s.start[h] + ((l * m + 64) >> 7) == kDodgerBytes[16 * h + l];
            }
            s.slope[h] = static_cast<uint8_t>(m);
        }
        s.exact = s.exact && found;
    }
    return s;
}();
static_assert(kDodgerSegments.exact, "the dodger table linear between its samples");

namespace dodger256 {

struct WordPair {
    __m256i first, second;
};

struct Factors {
    WordPair size[3], scale[3];
};

struct Tables {
    avx2::Table profile;
    // kDodgerSegments' starts and slopes, in both 128-bit halves.
    __m256i start, slope;
};

// kWeightTables' entries of 16 weights k (16-bit lanes) computed, not
// looked up: s = 231 - 2 floor(|delta| k / 255) (the product within
// div255_of_product's range), |s|, and K(+-k) = +-(64 k + q) with q the
// quotient of 64 k by 255 rounded up for +k and down for -k (16384 =
// 64 * 255 + 64).
struct FactorWords {
    __m256i size[3], scale[3];
};
FILTERWERK_AVX2 inline FactorWords factor_words(__m256i k)
{
    const __m256i k64 = _mm256_slli_epi16(k, 6);
    const __m256i up = _mm256_add_epi16(k64, avx2::div255_of_product(_mm256_add_epi16(k64, _mm256_set1_epi16(254))));
    const __m256i down = _mm256_sub_epi16(_mm256_setzero_si256(), _mm256_add_epi16(k64, avx2::div255_of_product(k64)));
    FactorWords f;
    for (int c = 0; c < 3; ++c) {
        const __m256i q = avx2::div255_of_product(_mm256_mullo_epi16(k, _mm256_set1_epi16(-kVignetteDelta[c])));
        const __m256i s = _mm256_sub_epi16(_mm256_set1_epi16(kLargestFactor), _mm256_slli_epi16(q, 1));
        f.size[c] = _mm256_abs_epi16(s);
        f.scale[c] = _mm256_blendv_epi8(up, down, _mm256_cmpgt_epi16(_mm256_setzero_si256(), s));
    }
    return f;
}

FILTERWERK_AVX2 inline Factors factors(__m256i k)
{
    const __m256i zero = _mm256_setzero_si256();
    const FactorWords first = factor_words(_mm256_unpacklo_epi8(k, zero));
    const FactorWords second = factor_words(_mm256_unpackhi_epi8(k, zero));
    Factors f;
    for (int c = 0; c < 3; ++c) {
        f.size[c] = {first.size[c], second.size[c]};
        f.scale[c] = {first.scale[c], second.scale[c]};
    }
    return f;
}

// floor(x p / q) of byte words x (high_product_exact).
FILTERWERK_AVX2 inline __m256i high_product(__m256i x, int32_t p, int32_t q)
{
    return _mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<int16_t>(high_multiplier(p, q))));
}

// The dodger table at byte words u. The look-ups by h = u >> 4 give the
// table's entry 0 in the high byte of each word (its index 0): the start's
// is 0, and the slope's is multiplied by the high byte of l, 0, in the
// byte pairs' multiply-add; (r + 64) >> 7 of r <= 15 * 255 is the rounded
// high product of r and 2^8.
static_assert(kDodgerSegments.start[0] == 0, "the start of the first run is 0");
FILTERWERK_AVX2 inline __m256i dodger_words(const Tables& t, __m256i u)
{
    const __m256i run = _mm256_srli_epi16(u, 4);
    const __m256i step = _mm256_maddubs_epi16(_mm256_shuffle_epi8(t.slope, run),
                                              _mm256_and_si256(u, _mm256_set1_epi16(0x0F)));
    return _mm256_add_epi16(_mm256_shuffle_epi8(t.start, run), _mm256_mulhrs_epi16(step, _mm256_set1_epi16(256)));
}

// floor(a b / 65025) of words a <= 231 and b <= 16256 (a d (255 - d)):
// with the product p = 2^16 h + l, p / 65025 lies in [h, h + 2) (h <= 57),
// and it reaches h + 1 where 511 h + l >= 65025, that is where l >=
// 65025 - 511 h (unsigned words).
FILTERWERK_AVX2 inline __m256i bow_quotient(__m256i a, __m256i b)
{
    const __m256i high = _mm256_mulhi_epu16(a, b), low = _mm256_mullo_epi16(a, b);
    const __m256i bound = _mm256_sub_epi16(_mm256_set1_epi16(static_cast<int16_t>(65025)),
                                           _mm256_mullo_epi16(high, _mm256_set1_epi16(511)));
    const __m256i reached = _mm256_cmpeq_epi16(_mm256_max_epu16(low, bound), low);
    return _mm256_sub_epi16(high, reached);
}

// dodged_plane's steps on 16 words of a colour v at floors f: the lift, the
// dodger table's d, then d + floor(k q / 255) with q = +-floor(|s| d (255 -
// d) / 65025), the high product of 4 |q| and K; the pack to bytes
// saturates the sum as the byte form's clamp does (the terms lie within
// +-57).
FILTERWERK_AVX2 inline __m256i dodged_words(const Tables& t, __m256i v, __m256i f, __m256i size, __m256i scale)
{
    const __m256i d = dodger_words(t, _mm256_add_epi16(v, high_product(_mm256_subs_epu16(f, v), 7, 10)));
    const __m256i bow = _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), d));
    const __m256i term = _mm256_mulhi_epi16(_mm256_slli_epi16(bow_quotient(size, bow), 2), scale);
    return _mm256_add_epi16(d, term);
}

// The floors of channel c at profile values u (16-bit lanes), computed.
FILTERWERK_AVX2 inline __m256i floor_words(__m256i u, int c)
{
    return _mm256_add_epi16(_mm256_set1_epi16(static_cast<int16_t>(kFloorBase[c])),
                            high_product(u, kFloorSlope[c], 255));
}

// 32 pixels of in into out (either may be the other) at their factors.
template <PixelOrder Order>
FILTERWERK_AVX2 inline void dodge_pixels(const Tables& t, const uint8_t* in, uint8_t* out, const Factors& f)
{
    constexpr int red = Order == PixelOrder::engine ? 1 : 2, green = Order == PixelOrder::engine ? 2 : 1,
                  blue = Order == PixelOrder::engine ? 3 : 0;
    avx2::Planes planes = avx2::planes_of(in);
    const __m256i luma = avx2::luma_of_planes(planes.p[red], planes.p[green], planes.p[blue]);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i profile = avx2::lookup(t.profile, luma);
    const __m256i u_first = _mm256_unpacklo_epi8(profile, zero), u_second = _mm256_unpackhi_epi8(profile, zero);
    const int at[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        const __m256i v = planes.p[at[c]];
        const __m256i first = dodged_words(t, _mm256_unpacklo_epi8(v, zero), floor_words(u_first, c),
                                           f.size[c].first, f.scale[c].first);
        const __m256i second = dodged_words(t, _mm256_unpackhi_epi8(v, zero), floor_words(u_second, c),
                                            f.size[c].second, f.scale[c].second);
        planes.p[at[c]] = _mm256_packus_epi16(first, second);
    }
    avx2::back(planes);
    for (int k = 0; k < 4; ++k) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * k), planes.p[k]);
    }
}

// 16 bytes in both 128-bit halves.
FILTERWERK_AVX2 inline __m256i both_halves(const std::array<uint8_t, 16>& bytes)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
}

// The rows in runs of kRun chunks of 32 pixels as dodger_rows_vbmi takes
// them; the last, partial chunk through a zeroed copy of its pixels and
// weights.
template <PixelOrder Order>
FILTERWERK_AVX2 void dodger_rows(const DodgerRows& rows, const int32_t* weight, int32_t n)
{
    Tables t;
    t.profile = avx2::load_table(kGradientProfile);
    t.start = both_halves(kDodgerSegments.start);
    t.slope = both_halves(kDodgerSegments.slope);
    constexpr int32_t kRun = 32;
    Factors run_factors[kRun];
    for (int32_t x = 0; x < n; x += 32 * kRun) {
        const int32_t chunks = std::min(kRun, (n - x + 31) / 32);
        for (int32_t i = 0; i < chunks; ++i) {
            const int32_t at = x + 32 * i, count = std::min(32, n - at);
            const int32_t* w = weight + at;
            alignas(32) int32_t part[32];
            if (count < 32) {
                std::fill(std::copy(w, w + count, part), part + 32, 0);
                w = part;
            }
            run_factors[i] = factors(avx2::planes_of(reinterpret_cast<const uint8_t*>(w)).p[0]);
        }
        for (int32_t r = 0; r < rows.count; ++r) {
            for (int32_t i = 0; i < chunks; ++i) {
                const int32_t at = x + 32 * i, count = std::min(32, n - at);
                fetch_ahead(rows.in[r], 4 * at, 4 * n, rows.next[r].first);
                if (count == 32) {
                    dodge_pixels<Order>(t, rows.in[r] + 4 * at, rows.out[r] + 4 * at, run_factors[i]);
                } else {
                    alignas(32) uint8_t part[128] = {};
                    std::memcpy(part, rows.in[r] + 4 * at, 4 * static_cast<size_t>(count));
                    dodge_pixels<Order>(t, part, part, run_factors[i]);
                    std::memcpy(rows.out[r] + 4 * at, part, 4 * static_cast<size_t>(count));
                }
            }
        }
    }
}

}  // namespace dodger256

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
        floors_[l] = 0;
        for (int c = 0; c < 3; ++c) {
            const auto floor = static_cast<uint32_t>(kFloorBase[c] + kFloorSlope[c] * u / 255);
            floors_[l] |= floor << (8 * (c + 1));
            floor_bytes_[c][l] = static_cast<uint8_t>(floor);
        }
    }
    std::copy(kDodgerBytes.begin(), kDodgerBytes.end(), dodger_);
}

bool SharpenDodgerRow::fast_path_available() { return byte_lookup_detail::fast_path_available(); }

bool SharpenDodgerRow::avx2_path_available() { return isa_available(InstructionSet::avx2); }

void SharpenDodgerRow::run(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order)
{
    if (fast_path_available()) {
        run_vbmi(rows, weight, n, order);
    } else if (avx2_path_available()) {
        run_avx2(rows, weight, n, order);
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
        dodger_rows_vbmi<PixelOrder::engine>(rows, weight, n, floor_bytes_, dodger_);
    } else {
        dodger_rows_vbmi<PixelOrder::caller>(rows, weight, n, floor_bytes_, dodger_);
    }
}

void SharpenDodgerRow::run_avx2(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order) const
{
    if (order == PixelOrder::engine) {
        dodger256::dodger_rows<PixelOrder::engine>(rows, weight, n);
    } else {
        dodger256::dodger_rows<PixelOrder::caller>(rows, weight, n);
    }
}

}  // namespace Filterwerk
