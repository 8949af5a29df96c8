#include "effects-engine/src/lanes/ScaleCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <immintrin.h>

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

constexpr int32_t kWindows = 1 << 16;
constexpr double kWindowScale = 0x1p16;

// Half the width of the band kept clear around a fraction, in windows: the
// points of a fraction lie within a few ulps (< 2^-36 windows) of it and the
// float centre within 2^-25 windows, so 2^-20 leaves a wide margin.
constexpr double kBand = 0x1p-20;

// For window W (and one past the last), the position of its fraction in
// windows from W / 2^16, in (0, 1]; 2 where the window holds none. The step
// to c at f = 1 needs no band: below 1, c f < c - c 2^-53, at least half an
// ulp of c below it (a tie only for c a power of 2, where the product is
// exact), so the rounded product stays below c; the bytes of every factor in
// 254 / 255 .. 1 (exclusive) are c - 1, those of code 65534.
struct FractionCentres {
    std::array<float, kWindows + 1> at;
    FractionCentres()
    {
        at.fill(2.0f);
        for (int32_t c = 1; c <= 255; ++c) {
            for (int32_t k = 1; k < c; ++k) {
                // The window whose half-open end the fraction k / c falls in.
                const int64_t numerator = static_cast<int64_t>(k) * kWindows;
                const auto window = static_cast<int32_t>((numerator + c - 1) / c - 1);
                at[window] = static_cast<float>(static_cast<double>(numerator - static_cast<int64_t>(window) * c) / c);
            }
        }
    }
};

const FractionCentres& fraction_centres()
{
    static const FractionCentres centres;
    return centres;
}

// The code of lo .. hi within window w, in windows from w / 2^16 (rl <= rh),
// whose fraction sits at centre: w below the band, w + 1 above it (in the
// last window, 65535 and 65536 both stand for the bytes of 65534), else
// kNoScaleCode.
inline int32_t code_in_window(int32_t w, double rl, double rh, double centre)
{
    const int32_t code = rh < centre - kBand ? w : rl > centre + kBand ? w + 1 : kNoScaleCode;
    return std::min(code, int32_t{kKeepBytes} - 1);
}

bool fits_every_byte(double f, int32_t code)
{
    for (uint32_t c = 0; c < 256; ++c) {
        if (scaled_byte(c, static_cast<uint32_t>(code)) !=
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(c) * f))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t scale_code_within(double lo, double hi)
{
    if (!(lo >= 0.0 && lo <= hi)) {
        return kNoScaleCode;
    }
    if (hi >= 1.0) {
        return lo >= 1.0 ? kKeepBytes : kNoScaleCode;
    }
    const double ul = lo * kWindowScale, uh = hi * kWindowScale;
    const auto w = static_cast<int32_t>(ul);
    if (w != static_cast<int32_t>(uh)) {
        return kNoScaleCode;
    }
    return code_in_window(w, ul - w, uh - w, fraction_centres().at[w]);
}

int32_t exact_scale_code(double f)
{
    if (const int32_t code = scale_code_within(f, f); code != kNoScaleCode) {
        return code;
    }
    // Near a fraction: the codes of the window's two ends, each tried.
    const auto w = static_cast<int32_t>(std::min(f, 1.0) * kWindowScale);
    for (const int32_t code : {std::min(w, kKeepBytes - 1), std::min(w + 1, kKeepBytes - 1)}) {
        if (fits_every_byte(f, code)) {
            return code;
        }
    }
    return kNoScaleCode;
}

namespace {

bool plain_estimated_scale_codes(const double* estimate, uint16_t* code, uint8_t* unsure, int32_t n)
{
    bool settled = true;
    for (int32_t d = 0; d < n; ++d) {
        const int32_t found = scale_code_within(std::clamp(estimate[d] - kScaleEstimateError, 0.0, 1.0),
                                                estimate[d] + kScaleEstimateError);
        code[d] = static_cast<uint16_t>(std::max(found, 0));
        unsure[d] = found == kNoScaleCode;
        settled &= found != kNoScaleCode;
    }
    return settled;
}

// GCC 12's 512-bit intrinsics leave their pass-through operands undefined on
// purpose, which -Wmaybe-uninitialized reports at every use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The steps of scale_code_within on eight estimates a step in double lanes,
// the windows' centres gathered; an interval reaching 1 is left unsure.
__attribute__((target("arch=x86-64-v4"))) bool wide_estimated_scale_codes(const double* estimate, uint16_t* code,
                                                                           uint8_t* unsure, int32_t n)
{
    const float* const centres = fraction_centres().at.data();
    const __m512d error = _mm512_set1_pd(kScaleEstimateError), one = _mm512_set1_pd(1.0),
                  scale = _mm512_set1_pd(kWindowScale), band = _mm512_set1_pd(kBand);
    const __m256i last = _mm256_set1_epi32(kKeepBytes - 1), step = _mm256_set1_epi32(1);
    // The unsure bytes are 1 less the sure ones, and their or is kept in a
    // register: mask arithmetic here would go through the integer unit.
    const __m128i one_byte = _mm_set1_epi8(1);
    __m128i any_unsure = _mm_setzero_si128();
    int32_t d = 0;
    for (; d + 8 <= n; d += 8) {
        const __m512d e = _mm512_loadu_pd(estimate + d);
        const __m512d lo = _mm512_min_pd(_mm512_max_pd(_mm512_sub_pd(e, error), _mm512_setzero_pd()), one);
        const __m512d hi = _mm512_add_pd(e, error);
        const __m512d ul = _mm512_mul_pd(lo, scale), uh = _mm512_mul_pd(_mm512_min_pd(hi, one), scale);
        const __m256i w = _mm512_cvttpd_epi32(ul);
        const __m512d from = _mm512_cvtepi32_pd(w);
        const __m512d centre = _mm512_cvtps_pd(_mm256_i32gather_ps(centres, w, 4));
        // Sure where the interval stays below 1 and within one window, and
        // clear of the fraction's band below or above it: compares under
        // the mask of the ones before, so the masks stay in mask registers.
        const __mmask8 in_window = _mm512_mask_cmp_pd_mask(
            _mm256_cmpeq_epi32_mask(w, _mm512_cvttpd_epi32(uh)), hi, one, _CMP_LT_OQ);
        const __mmask8 below = _mm512_mask_cmp_pd_mask(in_window, _mm512_sub_pd(uh, from),
                                                       _mm512_sub_pd(centre, band), _CMP_LT_OQ);
        const __mmask8 above = _mm512_mask_cmp_pd_mask(in_window, _mm512_sub_pd(ul, from),
                                                       _mm512_add_pd(centre, band), _CMP_GT_OQ);
        const __mmask8 sure = _kor_mask8(below, above);
        const __m256i found = _mm256_min_epi32(_mm256_mask_add_epi32(w, above, w, step), last);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(code + d),
                         _mm256_cvtepi32_epi16(_mm256_maskz_mov_epi32(sure, found)));
        const __m128i unsure_bytes =
            _mm_sub_epi8(one_byte, _mm256_cvtepi32_epi8(_mm256_maskz_mov_epi32(sure, _mm256_set1_epi32(1))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(unsure + d), unsure_bytes);
        any_unsure = _mm_or_si128(any_unsure, unsure_bytes);
    }
    // Only the low 8 bytes of each unsure_bytes are unsure flags.
    const bool all_sure = (_mm_cvtsi128_si64(any_unsure) == 0);
    return plain_estimated_scale_codes(estimate + d, code + d, unsure + d, n - d) && all_sure;
}
#pragma GCC diagnostic pop

// A mask of four double lanes as four 32-bit lanes.
__attribute__((target("avx2"))) inline __m128i words_of(__m256d mask)
{
    const __m256i low_halves = _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask), low_halves));
}

// The same steps with AVX2, four estimates a step: the comparisons give
// lanes of all ones, the doubles' lanes narrowed to the words' by taking
// each one's low half.
__attribute__((target("avx2"))) bool avx2_estimated_scale_codes(const double* estimate, uint16_t* code,
                                                                uint8_t* unsure, int32_t n)
{
    const float* const centres = fraction_centres().at.data();
    const __m256d error = _mm256_set1_pd(kScaleEstimateError), one = _mm256_set1_pd(1.0),
                  scale = _mm256_set1_pd(kWindowScale), band = _mm256_set1_pd(kBand);
    const __m128i last = _mm_set1_epi32(kKeepBytes - 1);
    __m128i any_unsure = _mm_setzero_si128();
    int32_t d = 0;
    for (; d + 4 <= n; d += 4) {
        const __m256d e = _mm256_loadu_pd(estimate + d);
        const __m256d lo = _mm256_min_pd(_mm256_max_pd(_mm256_sub_pd(e, error), _mm256_setzero_pd()), one);
        const __m256d hi = _mm256_add_pd(e, error);
        const __m256d ul = _mm256_mul_pd(lo, scale), uh = _mm256_mul_pd(_mm256_min_pd(hi, one), scale);
        const __m128i w = _mm256_cvttpd_epi32(ul);
        const __m256d from = _mm256_cvtepi32_pd(w);
        const __m256d centre = _mm256_cvtps_pd(_mm_i32gather_ps(centres, w, 4));
        const __m128i in_window =
            _mm_and_si128(_mm_cmpeq_epi32(w, _mm256_cvttpd_epi32(uh)), words_of(_mm256_cmp_pd(hi, one, _CMP_LT_OQ)));
        const __m128i below = words_of(_mm256_cmp_pd(_mm256_sub_pd(uh, from), _mm256_sub_pd(centre, band), _CMP_LT_OQ));
        const __m128i above = words_of(_mm256_cmp_pd(_mm256_sub_pd(ul, from), _mm256_add_pd(centre, band), _CMP_GT_OQ));
        const __m128i sure = _mm_and_si128(in_window, _mm_or_si128(below, above));
        // above is -1 where set: w + 1 by a subtraction.
        const __m128i found = _mm_and_si128(_mm_min_epi32(_mm_sub_epi32(w, _mm_and_si128(above, in_window)), last), sure);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(code + d), _mm_packus_epi32(found, found));
        const __m128i open = _mm_andnot_si128(sure, _mm_set1_epi32(1));
        const __m128i open_bytes = _mm_packus_epi16(_mm_packus_epi32(open, open), _mm_setzero_si128());
        const int32_t flags = _mm_cvtsi128_si32(open_bytes);
        std::memcpy(unsure + d, &flags, 4);
        any_unsure = _mm_or_si128(any_unsure, open);
    }
    const bool all_sure = _mm_testz_si128(any_unsure, any_unsure) != 0;
    return plain_estimated_scale_codes(estimate + d, code + d, unsure + d, n - d) && all_sure;
}

}  // namespace

bool estimated_scale_codes_plain(const double* estimate, uint16_t* code, uint8_t* unsure, int32_t n)
{
    return plain_estimated_scale_codes(estimate, code, unsure, n);
}

bool estimated_scale_codes(const double* estimate, uint16_t* code, uint8_t* unsure, int32_t n, RowBuild build)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build == RowBuild::wide) {
        return wide_estimated_scale_codes(estimate, code, unsure, n);
    }
    return avx2 ? avx2_estimated_scale_codes(estimate, code, unsure, n)
                : plain_estimated_scale_codes(estimate, code, unsure, n);
}

}  // namespace Filterwerk
