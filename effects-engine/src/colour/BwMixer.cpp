// The black-and-white mix row by row: a plain loop that GCC vectorises, and
// AVX-512 and AVX2 forms of the same arithmetic on sixteen and eight pixels
// at once; all give bw_mix_pixel's bytes.
#include "effects-engine/src/colour/BwMixer.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/colour/BwMixClasses.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

namespace {

static_assert(std::endian::native == std::endian::little && kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3,
              "the AVX-512 row reads a pixel as one word");

// Weights up to 2^20 in size keep every product and sum of the mix well
// inside 32 bits (255 * 2^20 * 3 / 2 + 25500 < 2^31), in the plain formula
// and in the vector lanes alike.
constexpr int32_t kFastWeightLimit = 1 << 20;


// c ? a : b by bit masks: GCC does not if-convert the many-way choice of the
// mix's weights written with ?:, but blends these in a vectorised loop.
inline int32_t pick(bool c, int32_t a, int32_t b) { return b ^ ((a ^ b) & -static_cast<int32_t>(c)); }

// bw_mix_pixel in a form GCC vectorises: the sorted channels from max and
// min, the class from the same strict comparisons (ties fall alike), all
// eight weights read and the class's picked by masks; the weighted terms
// vanish for a grey pixel (max == min), so they need no test. In a scalar
// loop bw_mix_pixel's branches are the faster form.
inline int32_t blended_mix(int32_t r, int32_t g, int32_t b, const int32_t* w)
{
    const int32_t max = std::max(std::max(r, g), b), min = std::min(std::min(r, g), b);
    const int32_t mid = r + g + b - max - min;
    const bool red_over_green = g < r, red_over_blue = b < r, green_over_blue = b < g;
    const bool red_top = red_over_green && red_over_blue;
    // Red over green but not over blue: blue largest, red in the middle.
    const bool blue_over_red = red_over_green && !red_over_blue;
    const bool green_top = !red_over_green && green_over_blue;
    const bool red_mid = green_top && red_over_blue;
    const int32_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5], w6 = w[6], w7 = w[7];
    // Past red largest and blue largest over red, e and f are one weight.
    const int32_t rest = pick(blue_over_red, w6, pick(red_mid, w2, w4));
    const int32_t wd = pick(red_top, w0, pick(green_top, w3, w5));
    const int32_t we = pick(red_top, pick(green_over_blue, pick(g < r / 2, w1, w2), w7),
                            pick(blue_over_red, pick(r < b / 2, w6, w7), rest));
    const int32_t wf = pick(red_top, pick(green_over_blue, w1, w7), rest);
    const int32_t t = ((r + g + b) / 3) * 100 + (mid - min) * we / 2 + (max - mid) * wd / 2 + (mid - min) * wf / 2;
    return clamp_byte(t / 100);
}

#define FILTERWERK_AVX512 __attribute__((target("avx512f,avx512bw")))

// GCC 12 warns that the undefined vector its unmasked AVX-512 intrinsics
// merge into may be used uninitialised; it is not (every lane is written).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// x / 2 rounded toward zero, as C++ divides a signed value: add 1 to the
// negative ones before the arithmetic shift.
FILTERWERK_AVX512 inline __m512i half_toward_zero(__m512i x)
{
    return _mm512_srai_epi32(_mm512_add_epi32(x, _mm512_srli_epi32(x, 31)), 1);
}

// The class weights as permute tables: lane k holds the weight of order
// class k.
struct ClassWeights {
    __m512i d, e, f;
};

FILTERWERK_AVX512 inline ClassWeights class_weights(const int32_t* weights)
{
    alignas(64) int32_t d[16], e[16], f[16];
    for (int k = 0; k < 16; ++k) {
        d[k] = weights[kMixWeightIndices[k].d];
        e[k] = weights[kMixWeightIndices[k].e];
        f[k] = weights[kMixWeightIndices[k].f];
    }
    return {_mm512_load_si512(d), _mm512_load_si512(e), _mm512_load_si512(f)};
}

// The greys of sixteen pixel words, one a lane, as bw_mix_pixel computes them:
// - max, min and mid = sum - max - min are the sorted channels;
// - the order class is kMixWeightIndices' four bits from the same strict
//   comparisons, and the three weights of the class come from sixteen-entry
//   tables (w[kMixWeightIndices[k].d] and so on) by a lane permute;
// - sum / 3 is (sum * 43691) >> 17, exact for all sums below 2^16 (sums here
//   are at most 765);
// - clamp_byte(t / 100) is t clamped to 0..25599 and then divided: t / 100
//   truncates toward zero, so t <= 0 gives 0 and t >= 25600 at least 256,
//   i.e. 255 after the clamp, as the clamped t gives; and on 0..25599
//   (t * 5243) >> 19 is t / 100 (the error t * (5243 / 2^19 - 1 / 100) stays
//   below 0.006, less than the 0.01 that separates t / 100 from the next
//   integer).
FILTERWERK_AVX512 inline __m512i greys16(__m512i p, const ClassWeights& w)
{
    const __m512i byte = _mm512_set1_epi32(0xFF);
    const __m512i r = _mm512_and_si512(_mm512_srli_epi32(p, 8), byte);
    const __m512i g = _mm512_and_si512(_mm512_srli_epi32(p, 16), byte);
    const __m512i b = _mm512_srli_epi32(p, 24);
    const __m512i max = _mm512_max_epi32(_mm512_max_epi32(r, g), b);
    const __m512i min = _mm512_min_epi32(_mm512_min_epi32(r, g), b);
    const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(r, g), b);
    const __m512i mid = _mm512_sub_epi32(_mm512_sub_epi32(sum, max), min);

    const __mmask16 red_over_green = _mm512_cmplt_epi32_mask(g, r);
    const __mmask16 red_over_blue = _mm512_cmplt_epi32_mask(b, r);
    const __mmask16 green_over_blue = _mm512_cmplt_epi32_mask(b, g);
    const __mmask16 green_under_half = _mm512_cmplt_epi32_mask(g, _mm512_srli_epi32(r, 1));
    const __mmask16 red_under_half = _mm512_cmplt_epi32_mask(r, _mm512_srli_epi32(b, 1));
    const auto half = static_cast<__mmask16>((red_over_blue & green_under_half) | (~red_over_blue & red_under_half));
    __m512i k = _mm512_maskz_mov_epi32(red_over_green, _mm512_set1_epi32(1));
    k = _mm512_mask_or_epi32(k, red_over_blue, k, _mm512_set1_epi32(2));
    k = _mm512_mask_or_epi32(k, green_over_blue, k, _mm512_set1_epi32(4));
    k = _mm512_mask_or_epi32(k, half, k, _mm512_set1_epi32(8));

    const __m512i low = _mm512_sub_epi32(mid, min), high = _mm512_sub_epi32(max, mid);
    const __m512i third = _mm512_srli_epi32(_mm512_mullo_epi32(sum, _mm512_set1_epi32(43691)), 17);
    __m512i t = _mm512_mullo_epi32(third, _mm512_set1_epi32(100));
    t = _mm512_add_epi32(t, half_toward_zero(_mm512_mullo_epi32(low, _mm512_permutexvar_epi32(k, w.e))));
    t = _mm512_add_epi32(t, half_toward_zero(_mm512_mullo_epi32(high, _mm512_permutexvar_epi32(k, w.d))));
    t = _mm512_add_epi32(t, half_toward_zero(_mm512_mullo_epi32(low, _mm512_permutexvar_epi32(k, w.f))));
    t = _mm512_min_epi32(_mm512_max_epi32(t, _mm512_setzero_si512()), _mm512_set1_epi32(25599));
    return _mm512_srli_epi32(_mm512_mullo_epi32(t, _mm512_set1_epi32(5243)), 19);
}

// The mixed pixel words: alpha 255, the grey in the three colour bytes.
FILTERWERK_AVX512 inline __m512i pixels16(__m512i p, const ClassWeights& w)
{
    return _mm512_or_si512(_mm512_mullo_epi32(greys16(p, w), _mm512_set1_epi32(0x01010100)), _mm512_set1_epi32(0xFF));
}

FILTERWERK_AVX512 void avx512_row(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* weights)
{
    const ClassWeights w = class_weights(weights);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(out + 4 * x, pixels16(_mm512_loadu_si512(in + 4 * x), w));
    }
    if (x < n) {
        const auto tail = static_cast<__mmask16>((1u << (n - x)) - 1);
        _mm512_mask_storeu_epi32(out + 4 * x, tail, pixels16(_mm512_maskz_loadu_epi32(tail, in + 4 * x), w));
    }
}

FILTERWERK_AVX512 void avx512_greys(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* weights)
{
    const ClassWeights w = class_weights(weights);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i bytes = _mm512_cvtepi32_epi8(greys16(_mm512_loadu_si512(in + 4 * x), w));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + x), bytes);
    }
    if (x < n) {
        const auto tail = static_cast<__mmask16>((1u << (n - x)) - 1);
        _mm512_mask_cvtepi32_storeu_epi8(grey + x, tail, greys16(_mm512_maskz_loadu_epi32(tail, in + 4 * x), w));
    }
}
#pragma GCC diagnostic pop

#define FILTERWERK_AVX2 __attribute__((target("avx2")))

// The same steps with AVX2 on eight pixel words: the sixteen-entry weight
// tables as two halves, each looked up by the class's low three bits, the
// half chosen by its bit 3; the comparisons give lanes of all ones.
struct ClassWeightHalves {
    __m256i d[2], e[2], f[2];
};

FILTERWERK_AVX2 inline __m256i load8(const int32_t* at)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
}

FILTERWERK_AVX2 inline ClassWeightHalves class_weight_halves(const int32_t* weights)
{
    alignas(32) int32_t d[16], e[16], f[16];
    for (int k = 0; k < 16; ++k) {
        d[k] = weights[kMixWeightIndices[k].d];
        e[k] = weights[kMixWeightIndices[k].e];
        f[k] = weights[kMixWeightIndices[k].f];
    }
    return {{load8(d), load8(d + 8)}, {load8(e), load8(e + 8)}, {load8(f), load8(f + 8)}};
}

FILTERWERK_AVX2 inline __m256i weight_of(const __m256i (&table)[2], __m256i k, __m256i upper)
{
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(table[0], k), _mm256_permutevar8x32_epi32(table[1], k),
                              upper);
}

FILTERWERK_AVX2 inline __m256i half_toward_zero8(__m256i x)
{
    return _mm256_srai_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 31)), 1);
}

FILTERWERK_AVX2 inline __m256i greys8(__m256i p, const ClassWeightHalves& w)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 8), byte);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 16), byte);
    const __m256i b = _mm256_srli_epi32(p, 24);
    const __m256i max = _mm256_max_epi32(_mm256_max_epi32(r, g), b);
    const __m256i min = _mm256_min_epi32(_mm256_min_epi32(r, g), b);
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(r, g), b);
    const __m256i mid = _mm256_sub_epi32(_mm256_sub_epi32(sum, max), min);

    const __m256i red_over_green = _mm256_cmpgt_epi32(r, g);
    const __m256i red_over_blue = _mm256_cmpgt_epi32(r, b);
    const __m256i green_over_blue = _mm256_cmpgt_epi32(g, b);
    const __m256i green_under_half = _mm256_cmpgt_epi32(_mm256_srli_epi32(r, 1), g);
    const __m256i red_under_half = _mm256_cmpgt_epi32(_mm256_srli_epi32(b, 1), r);
    const __m256i upper = _mm256_or_si256(_mm256_and_si256(red_over_blue, green_under_half),
                                          _mm256_andnot_si256(red_over_blue, red_under_half));
    const __m256i k = _mm256_or_si256(_mm256_and_si256(red_over_green, _mm256_set1_epi32(1)),
                                      _mm256_or_si256(_mm256_and_si256(red_over_blue, _mm256_set1_epi32(2)),
                                                      _mm256_and_si256(green_over_blue, _mm256_set1_epi32(4))));

    const __m256i low = _mm256_sub_epi32(mid, min), high = _mm256_sub_epi32(max, mid);
    const __m256i third = _mm256_srli_epi32(_mm256_mullo_epi32(sum, _mm256_set1_epi32(43691)), 17);
    __m256i t = _mm256_mullo_epi32(third, _mm256_set1_epi32(100));
    t = _mm256_add_epi32(t, half_toward_zero8(_mm256_mullo_epi32(low, weight_of(w.e, k, upper))));
    t = _mm256_add_epi32(t, half_toward_zero8(_mm256_mullo_epi32(high, weight_of(w.d, k, upper))));
    t = _mm256_add_epi32(t, half_toward_zero8(_mm256_mullo_epi32(low, weight_of(w.f, k, upper))));
    t = _mm256_min_epi32(_mm256_max_epi32(t, _mm256_setzero_si256()), _mm256_set1_epi32(25599));
    return _mm256_srli_epi32(_mm256_mullo_epi32(t, _mm256_set1_epi32(5243)), 19);
}

// Both return how many pixels they did (whole vectors of eight).
FILTERWERK_AVX2 int32_t avx2_row(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* weights)
{
    const ClassWeightHalves w = class_weight_halves(weights);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i grey = greys8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x)), w);
        const __m256i pixels =
            _mm256_or_si256(_mm256_mullo_epi32(grey, _mm256_set1_epi32(0x01010100)), _mm256_set1_epi32(0xFF));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), pixels);
    }
    return x;
}

FILTERWERK_AVX2 int32_t avx2_greys(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* weights)
{
    const ClassWeightHalves w = class_weight_halves(weights);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i words = greys8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x)), w);
        // Each half's four greys into its low four bytes, then the halves side by side.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(words, words), words);
        const __m128i joined =
            _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(grey + x), joined);
    }
    return x;
}

enum class MixPath { plain, avx2, avx512 };

MixPath best_path()
{
    const MixPath path = isa_available(InstructionSet::avx512bw) ? MixPath::avx512
                                : isa_available(InstructionSet::avx2)   ? MixPath::avx2
                                                                        : MixPath::plain;
    return path;
}

}  // namespace

bool bw_mix_fast_path(const int32_t* weights)
{
    if (best_path() == MixPath::plain) {
        return false;
    }
    for (int k = 0; k < 8; ++k) {
        if (weights[k] < -kFastWeightLimit || weights[k] > kFastWeightLimit) {
            return false;
        }
    }
    return true;
}

FILTERWERK_FORM_BODY void bw_mix_row_plain_body(const uint8_t* in, uint8_t* out, int32_t n,
                                                const int32_t* __restrict weights)
{
    for (int32_t x = 0; x < n; ++x) {
        const auto grey =
            static_cast<uint8_t>(blended_mix(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue], weights));
        out[4 * x + kAlpha] = 255;
        out[4 * x + kRed] = out[4 * x + kGreen] = out[4 * x + kBlue] = grey;
    }
}

FILTERWERK_FORMS_ENTRY
void bw_mix_row_plain(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* __restrict weights)
{
    FILTERWERK_IN_AVX2_FORMS(bw_mix_row_plain_body(in, out, n, weights));
}

FILTERWERK_FORM_BODY void bw_mix_greys_plain_body(const uint8_t* in, uint8_t* grey, int32_t n,
                                                  const int32_t* __restrict weights)
{
    for (int32_t x = 0; x < n; ++x) {
        grey[x] = static_cast<uint8_t>(blended_mix(in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue], weights));
    }
}

FILTERWERK_FORMS_ENTRY
void bw_mix_greys_plain(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* __restrict weights)
{
    FILTERWERK_IN_AVX2_FORMS(bw_mix_greys_plain_body(in, grey, n, weights));
}

void bw_mix_greys(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* weights)
{
    int32_t done = 0;
    if (bw_mix_fast_path(weights)) {
        if (best_path() == MixPath::avx512) {
            avx512_greys(in, grey, n, weights);
            return;
        }
        done = avx2_greys(in, grey, n, weights);
    }
    bw_mix_greys_plain(in + 4 * done, grey + done, n - done, weights);
}

void bw_mix_row(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* weights)
{
    int32_t done = 0;
    if (bw_mix_fast_path(weights)) {
        if (best_path() == MixPath::avx512) {
            avx512_row(in, out, n, weights);
            return;
        }
        done = avx2_row(in, out, n, weights);
    }
    bw_mix_row_plain(in + 4 * done, out + 4 * done, n - done, weights);
}

}  // namespace Filterwerk
