// crisp4's rows: the toolkit's stages on pieces of a row in the first-level
// cache, and one pass of 16-bit lanes through all of them (with AVX-512, or
// with AVX2 after the detail's own pass).
#include "effects-engine/src/looks/CrispRows.h"

#include <immintrin.h>

#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/colour/BwMixClasses.h"
#include "effects-engine/src/colour/BwMixer.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/blur/HighPassSoftLight.h"
#include "effects-engine/src/blur/HighPassSoftLightBytes.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/colour/SaturationLanes.h"
#include "effects-engine/src/colour/SaturationLanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

constexpr float kSaturation = 1.12f;

// fade_mix's bytes: the grey pixel (255, G, G, G) weighs 51 and the row's
// byte 204, the sum (at most 65025) divided by the exact div255_of_product.
// Integer arithmetic, so every clone gives the same bytes.
FILTERWERK_FORM_BODY void fade_to_grey_body(uint8_t* __restrict row, const uint8_t* __restrict grey, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint16_t g = grey[x];
        for (int32_t c = 0; c < 4; ++c) {
            const uint16_t top = c == kAlpha ? 255 : g;
            const auto sum = static_cast<uint16_t>(top * 51 + row[4 * x + c] * 204);
            row[4 * x + c] = static_cast<uint8_t>(div255_of_product(sum));
        }
    }
}

FILTERWERK_FORMS_ENTRY
void fade_to_grey(uint8_t* __restrict row, const uint8_t* __restrict grey, int32_t n)
{
    FILTERWERK_IN_FORMS(fade_to_grey_body(row, grey, n));
}

// The stages themselves, on pieces that stay in the first-level cache, the
// grey one byte a pixel.
void plain_finish(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256])
{
    by_pieces(n, [&](int32_t start, int32_t count) {
        uint8_t* const pixels = row + 4 * static_cast<ptrdiff_t>(start);
        const ImageView piece{pixels, 1, count, 4 * count};
        saturation_matrix(&piece, &piece, kSaturation);
        uint8_t grey[kPieceWidth];
        bw_mix_greys(pixels, grey, count, weights);
        fade_to_grey(pixels, grey, count);
        lookup_row4(pixels, pixels, count, nullptr, tables[0], tables[1], tables[2]);
    });
}

// Weights in 0..100 keep the mix's sum t = (sum / 3) 100 + (mid - min) e / 2
// + (max - mid) d / 2 + (mid - min) f / 2 in 0..51000, unsigned 16 bits, its
// products non-negative (halved by a shift).
bool weights_fit(const int32_t* weights)
{
    for (int i = 0; i < 8; ++i) {
        if (weights[i] < 0 || weights[i] > 100) {
            return false;
        }
    }
    return true;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

struct FinishLanes {
    half_words::SaturationVectors matrix;
    __m512i d, e, f;  // class weights by lane k < 16
    vbmi::Table table[3];
};

// bw_mix_pixel's grey of bytes r, g, b: sum / 3 = (sum 43691) >> 17 for
// sums below 2^16, and t / 100 = (t 5243) >> 19 on 0..25599, t clamped
// there first (t >= 25600 gives 255 either way), as BwMixer's lanes.
FILTERWERK_LANE_LOOKUPS inline __m512i grey_of(const FinishLanes& l, __m512i r, __m512i g, __m512i b)
{
    using namespace half_words;
    const __m512i max = max_of(r, g, b), min = min_of(r, g, b);
    const __m512i sum = _mm512_add_epi16(_mm512_add_epi16(r, g), b);
    const __m512i mid = _mm512_sub_epi16(_mm512_sub_epi16(sum, max), min);
    const __mmask32 red_over_green = _mm512_cmplt_epu16_mask(g, r);
    const __mmask32 red_over_blue = _mm512_cmplt_epu16_mask(b, r);
    const __mmask32 green_over_blue = _mm512_cmplt_epu16_mask(b, g);
    const __mmask32 green_under_half = _mm512_cmplt_epu16_mask(g, _mm512_srli_epi16(r, 1));
    const __mmask32 red_under_half = _mm512_cmplt_epu16_mask(r, _mm512_srli_epi16(b, 1));
    const auto half = static_cast<__mmask32>((red_over_blue & green_under_half) | (~red_over_blue & red_under_half));
    __m512i k = _mm512_maskz_mov_epi16(red_over_green, set(1));
    k = _mm512_mask_add_epi16(k, red_over_blue, k, set(2));
    k = _mm512_mask_add_epi16(k, green_over_blue, k, set(4));
    k = _mm512_mask_add_epi16(k, half, k, set(8));
    const __m512i low = _mm512_sub_epi16(mid, min), high = _mm512_sub_epi16(max, mid);
    const __m512i third = _mm512_srli_epi16(_mm512_mulhi_epu16(sum, set(static_cast<int16_t>(43691))), 1);
    __m512i t = times(third, 100);
    t = _mm512_add_epi16(t, _mm512_srli_epi16(_mm512_mullo_epi16(low, _mm512_permutexvar_epi16(k, l.e)), 1));
    t = _mm512_add_epi16(t, _mm512_srli_epi16(_mm512_mullo_epi16(high, _mm512_permutexvar_epi16(k, l.d)), 1));
    t = _mm512_add_epi16(t, _mm512_srli_epi16(_mm512_mullo_epi16(low, _mm512_permutexvar_epi16(k, l.f)), 1));
    t = _mm512_min_epu16(t, set(25599));
    return _mm512_srli_epi16(_mm512_mulhi_epu16(t, set(5243)), 3);
}

// The faded alpha of 16 pixel words, in their alpha bytes: (51 x 255 +
// 204 a) / 255 with the exact div255_of_product (sums below 2^16).
FILTERWERK_LANE_LOOKUPS inline __m512i faded_alpha(__m512i pixels)
{
    const __m512i a = _mm512_and_si512(pixels, _mm512_set1_epi32(0xFF));
    const __m512i sum = _mm512_add_epi32(_mm512_mullo_epi32(a, _mm512_set1_epi32(204)), _mm512_set1_epi32(13005));
    return _mm512_srli_epi32(_mm512_mullo_epi32(sum, _mm512_set1_epi32(32897)), 23);
}

// Whole blocks of 32 pixels, after the detail of the row's pixels and
// their blurred pixels (HighPassSoftLightBytes.h) where Detail; returns how
// many pixels it did.
template <bool Detail>
FILTERWERK_LANE_LOOKUPS int32_t lanes_finish(uint8_t* row, const uint8_t* blurred, int32_t n,
                                             const half_words::SaturationLanes& matrix, const int32_t* weights,
                                             const uint8_t (&tables)[3][256])
{
    using namespace half_words;
    FinishLanes l;
    l.matrix = saturation_vectors(matrix);
    for (int k = 0; k < 3; ++k) {
        l.table[k] = vbmi::load_table(tables[k]);
    }
    alignas(64) int16_t d[32] = {}, e[32] = {}, f[32] = {};
    for (int k = 0; k < 16; ++k) {
        d[k] = static_cast<int16_t>(weights[kMixWeightIndices[k].d]);
        e[k] = static_cast<int16_t>(weights[kMixWeightIndices[k].e]);
        f[k] = static_cast<int16_t>(weights[kMixWeightIndices[k].f]);
    }
    l.d = _mm512_load_si512(d);
    l.e = _mm512_load_si512(e);
    l.f = _mm512_load_si512(f);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const p = row + 4 * static_cast<ptrdiff_t>(x);
        __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64);
        if constexpr (Detail) {
            const uint8_t* const q = blurred + 4 * static_cast<ptrdiff_t>(x);
            a = soft_light_bytes<true>(a, _mm512_loadu_si512(q));
            b = soft_light_bytes<true>(b, _mm512_loadu_si512(q + 64));
        }
        __m512i r = channel<kRed>(a, b), g = channel<kGreen>(a, b), bl = channel<kBlue>(a, b);
        saturate(l.matrix, r, g, bl);
        const __m512i grey = times(grey_of(l, r, g, bl), 51);
        // 51 G + 204 c <= 65025, then the tables.
        const auto faded = [&](__m512i c, int k) FILTERWERK_LANE_LOOKUPS {
            return looked_up(l.table[k], by255(_mm512_add_epi16(grey, times(c, 204))));
        };
        store_pixels(p, faded_alpha(a), faded_alpha(b), faded(r, 0), faded(g, 1), faded(bl, 2));
    }
    return x;
}

#pragma GCC diagnostic pop

// The opening on whole blocks of 32 pixels; returns how many it did.
FILTERWERK_LANE_LOOKUPS int32_t lanes_opening(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                                              const uint8_t (&tables)[3][256])
{
    using namespace half_words;
    const vbmi::Table t[3] = {vbmi::load_table(tables[0]), vbmi::load_table(tables[1]),
                              vbmi::load_table(tables[2])};
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(x);
        const __m512i a = soft_light_bytes<false>(_mm512_loadu_si512(in + at), _mm512_loadu_si512(blurred + at));
        const __m512i b =
            soft_light_bytes<false>(_mm512_loadu_si512(in + at + 64), _mm512_loadu_si512(blurred + at + 64));
        store_pixels(out + at, a, b, looked_up(t[0], channel<kRed>(a, b)), looked_up(t[1], channel<kGreen>(a, b)),
                     looked_up(t[2], channel<kBlue>(a, b)));
    }
    return x;
}

// The finish's steps with AVX2 on blocks of 32 pixels, as two blocks of 16
// in 16-bit lanes (HalfWordLanes256.h): lanes_finish's one for one. The
// class weights (0..100 where the lanes run) are bytes, so vpshufb looks
// them up by the class in each lane's low byte, its high byte 0x80 giving 0
// above.
struct FinishLanes256 {
    lanes256::SaturationVectors matrix;
    __m256i d, e, f;
    avx2::Table table[3];
};

FILTERWERK_LANES256 __m256i class_weight(__m256i weights, __m256i k)
{
    return _mm256_shuffle_epi8(weights, _mm256_or_si256(k, lanes256::set(static_cast<int16_t>(0x8000))));
}

FILTERWERK_LANES256 __m256i grey_of_avx2(const FinishLanes256& l, __m256i r, __m256i g, __m256i b)
{
    using namespace lanes256;
    const __m256i max = max_of(r, g, b), min = min_of(r, g, b);
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(r, g), b);
    const __m256i mid = _mm256_sub_epi16(_mm256_sub_epi16(sum, max), min);
    const __m256i red_over_green = _mm256_cmpgt_epi16(r, g);
    const __m256i red_over_blue = _mm256_cmpgt_epi16(r, b);
    const __m256i green_over_blue = _mm256_cmpgt_epi16(g, b);
    const __m256i green_under_half = _mm256_cmpgt_epi16(_mm256_srli_epi16(r, 1), g);
    const __m256i red_under_half = _mm256_cmpgt_epi16(_mm256_srli_epi16(b, 1), r);
    const __m256i half = _mm256_or_si256(_mm256_and_si256(red_over_blue, green_under_half),
                                         _mm256_andnot_si256(red_over_blue, red_under_half));
    const __m256i k = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(red_over_green, set(1)), _mm256_and_si256(red_over_blue, set(2))),
        _mm256_or_si256(_mm256_and_si256(green_over_blue, set(4)), _mm256_and_si256(half, set(8))));
    const __m256i low = _mm256_sub_epi16(mid, min), high = _mm256_sub_epi16(max, mid);
    const __m256i third = _mm256_srli_epi16(_mm256_mulhi_epu16(sum, set(static_cast<int16_t>(43691))), 1);
    __m256i t = times(third, 100);
    t = _mm256_add_epi16(t, _mm256_srli_epi16(_mm256_mullo_epi16(low, class_weight(l.e, k)), 1));
    t = _mm256_add_epi16(t, _mm256_srli_epi16(_mm256_mullo_epi16(high, class_weight(l.d, k)), 1));
    t = _mm256_add_epi16(t, _mm256_srli_epi16(_mm256_mullo_epi16(low, class_weight(l.f, k)), 1));
    t = _mm256_min_epu16(t, set(25599));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(t, set(5243)), 3);
}

FILTERWERK_LANES256 __m256i faded_alpha_avx2(__m256i pixels)
{
    const __m256i a = _mm256_and_si256(pixels, _mm256_set1_epi32(0xFF));
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(a, _mm256_set1_epi32(204)), _mm256_set1_epi32(13005));
    return _mm256_srli_epi32(_mm256_mullo_epi32(sum, _mm256_set1_epi32(32897)), 23);
}

__attribute__((target("avx2"))) int32_t lanes_finish_avx2(uint8_t* row, int32_t n,
                                                          const half_words::SaturationLanes& matrix,
                                                          const int32_t* weights, const uint8_t (&tables)[3][256])
{
    using namespace lanes256;
    FinishLanes256 l;
    l.matrix = lanes256::saturation_vectors(matrix);
    for (int k = 0; k < 3; ++k) {
        l.table[k] = avx2::load_table(tables[k]);
    }
    alignas(16) uint8_t d[16], e[16], f[16];
    for (int k = 0; k < 16; ++k) {
        d[k] = static_cast<uint8_t>(weights[kMixWeightIndices[k].d]);
        e[k] = static_cast<uint8_t>(weights[kMixWeightIndices[k].e]);
        f[k] = static_cast<uint8_t>(weights[kMixWeightIndices[k].f]);
    }
    l.d = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(d)));
    l.e = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(e)));
    l.f = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(f)));
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const p = row + 4 * static_cast<ptrdiff_t>(x);
        __m256i words[4], c[2][3];
        for (int k = 0; k < 4; ++k) {
            words[k] = load(p + 32 * k);
        }
        for (int h = 0; h < 2; ++h) {
            __m256i r = channel<kRed>(words[2 * h], words[2 * h + 1]);
            __m256i g = channel<kGreen>(words[2 * h], words[2 * h + 1]);
            __m256i b = channel<kBlue>(words[2 * h], words[2 * h + 1]);
            lanes256::saturate(l.matrix, r, g, b);
            // 51 G + 204 c <= 65025, then the tables.
            const __m256i grey = times(grey_of_avx2(l, r, g, b), 51);
            c[h][0] = by255(_mm256_add_epi16(grey, times(r, 204)));
            c[h][1] = by255(_mm256_add_epi16(grey, times(g, 204)));
            c[h][2] = by255(_mm256_add_epi16(grey, times(b, 204)));
        }
        for (int k = 0; k < 3; ++k) {
            looked_up_pair(l.table[k], c[0][k], c[1][k]);
        }
        for (int h = 0; h < 2; ++h) {
            store_pixels(p + 64 * h, faded_alpha_avx2(words[2 * h]), faded_alpha_avx2(words[2 * h + 1]), c[h][0],
                         c[h][1], c[h][2]);
        }
    }
    return x;
}

// The lanes where they run and hold the factor's and the weights' sums.
bool lanes_run(bool vector, const half_words::SaturationLanes& matrix, const int32_t* weights)
{
    return vector && half_words::lane_lookups_available() && weights_fit(weights) && matrix.fits;
}

// The AVX2 lanes where the AVX-512 ones do not run.
bool avx2_lanes_run(bool vector, const half_words::SaturationLanes& matrix, const int32_t* weights)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    return vector && avx2 && !half_words::lane_lookups_available() && weights_fit(weights) && matrix.fits;
}

}  // namespace

void crisp_finish_row(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256], bool vector)
{
    const half_words::SaturationLanes matrix = half_words::saturation_lanes(kSaturation);
    int32_t done = 0;
    if (lanes_run(vector, matrix, weights)) {
        done = lanes_finish<false>(row, nullptr, n, matrix, weights, tables);
    } else if (avx2_lanes_run(vector, matrix, weights)) {
        done = lanes_finish_avx2(row, n, matrix, weights, tables);
    }
    plain_finish(row + 4 * static_cast<ptrdiff_t>(done), n - done, weights, tables);
}

void crisp_detail_finish_row(uint8_t* row, const uint8_t* blurred, int32_t n, const int32_t* weights,
                             const uint8_t (&tables)[3][256], bool vector)
{
    const half_words::SaturationLanes matrix = half_words::saturation_lanes(kSaturation);
    if (avx2_lanes_run(vector, matrix, weights)) {
        // The detail over the row first, while it is in the cache.
        high_pass_detail_row(row, blurred, row, n, vector);
        const int32_t done = lanes_finish_avx2(row, n, matrix, weights, tables);
        plain_finish(row + 4 * static_cast<ptrdiff_t>(done), n - done, weights, tables);
        return;
    }
    const int32_t done = lanes_run(vector, matrix, weights)
                             ? lanes_finish<true>(row, blurred, n, matrix, weights, tables)
                             : 0;
    uint8_t* const rest = row + 4 * static_cast<ptrdiff_t>(done);
    high_pass_detail_row(rest, blurred + 4 * static_cast<ptrdiff_t>(done), rest, n - done, vector);
    plain_finish(rest, n - done, weights, tables);
}

void crisp_opening_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                       const uint8_t (&tables)[3][256], bool vector)
{
    const int32_t done =
        vector && half_words::lane_lookups_available() ? lanes_opening(in, blurred, out, n, tables) : 0;
    const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(done);
    high_pass_soft_light_row(in + at, blurred + at, out + at, n - done, vector);
    lookup_row4(out + at, out + at, n - done, nullptr, tables[0], tables[1], tables[2]);
}

}  // namespace Filterwerk
