#include "effects-engine/src/art/PaperRow.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

constexpr int32_t kInk[3] = {193, 154, 107};

// Plain arithmetic over arrays, so the compiler vectorises it; the integer
// steps and the exact square root give the per-pixel form's bytes.
FILTERWERK_FORM_BODY void plain_row_body(const uint8_t* __restrict up, const uint8_t* __restrict mid,
                                         const uint8_t* __restrict down, const uint8_t* __restrict darkest,
                                         const uint8_t* __restrict dark, const uint8_t* __restrict middle,
                                         const uint8_t* __restrict light, const uint8_t* __restrict paper,
                                         const float* __restrict column_distance, float row_distance,
                                         PaperControls controls, int32_t w, uint8_t* __restrict out, PixelOrder order)
{
    const int32_t lines = controls.lines, brightness = controls.brightness, contrast = controls.contrast;
    // Each byte's place in the pixel word: the engine's, or reversed.
    auto shift_of = [order](int byte) { return 8 * (order == PixelOrder::engine ? byte : 3 - byte); };
    const int alpha_shift = shift_of(kAlpha);
    const int shifts[3] = {shift_of(kRed), shift_of(kGreen), shift_of(kBlue)};
    for (int32_t x = 0; x < w; ++x) {
        const int32_t v = mid[x + 1];
        const int32_t edge = lines * sobel_sum(up, mid, down, x) / 50;
        int32_t a = 255 - (edge >= 255 ? 255 : edge);
        const int32_t texel = chosen_texel(darkest, dark, middle, light, v, x);
        a = v <= 178 ? texel * a / 255 : a;
        const int32_t b = a * paper[x];
        const float vignette = 0.9f - std::sqrt(column_distance[x] + row_distance);
        uint32_t word = 0xFFu << alpha_shift;
        for (int c = 0; c < 3; ++c) {
            const int32_t t = clamp_byte(brightness * (contrast * (b * kInk[c] / 65025 - 128) / 50 + 128) / 50);
            word |= static_cast<uint32_t>(static_cast<uint8_t>(static_cast<float>(t) * vignette)) << shifts[c];
        }
        std::memcpy(out + 4 * x, &word, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_row(const uint8_t* __restrict up, const uint8_t* __restrict mid, const uint8_t* __restrict down,
               const uint8_t* __restrict darkest, const uint8_t* __restrict dark, const uint8_t* __restrict middle,
               const uint8_t* __restrict light, const uint8_t* __restrict paper,
               const float* __restrict column_distance, float row_distance, PaperControls controls, int32_t w,
               uint8_t* __restrict out, PixelOrder order)
{
    FILTERWERK_IN_AVX2_FORMS(
        plain_row_body(up, mid, down, darkest, dark, middle, light, paper, column_distance, row_distance, controls, w, out, order));
}

using namespace lanes256;

// Sixteen bytes from p as 16-bit lanes, in their order.
FILTERWERK_LANES256 __m256i bytes16(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// floor(b k / 65025) for b <= 65025 and k <= 193 in 16-bit lanes (a byte).
// With h the high half of the 32-bit product P = b k and l its low half, P
// = 65025 h + r for r = 511 h + l, and r < 3 x 65025 (h <= 191): the
// quotient is h plus how many times r reaches 65025, counted in 32-bit
// lanes. Unpacking the halves pairs them 128-bit lane by lane, and packing
// the 32-bit quotients puts each back in its place.
FILTERWERK_LANES256 __m256i ink_share(__m256i b, int16_t k)
{
    const __m256i low = _mm256_mullo_epi16(b, set(k)), high = _mm256_mulhi_epu16(b, set(k));
    const __m256i once = _mm256_set1_epi32(65025 - 1), twice = _mm256_set1_epi32(2 * 65025 - 1);
    auto quotient_of = [&](__m256i product) __attribute__((target("avx2"))) {
        const __m256i h = _mm256_srli_epi32(product, 16);
        const __m256i r = _mm256_sub_epi32(
            _mm256_add_epi32(_mm256_and_si256(product, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(h, 9)), h);
        // Each comparison is all ones (-1) where r reaches the multiple.
        return _mm256_sub_epi32(_mm256_sub_epi32(h, _mm256_cmpgt_epi32(r, once)), _mm256_cmpgt_epi32(r, twice));
    };
    return _mm256_packus_epi32(quotient_of(_mm256_unpacklo_epi16(low, high)),
                               quotient_of(_mm256_unpackhi_epi16(low, high)));
}

// clamp_byte(brightness (contrast (q - 128) / 50 + 128) / 50) for q a byte,
// the divisions truncating towards zero: contrast (q - 128) lies within
// +-12800, so its quotient is the quotient of its size with its sign; the
// sum m = that + 128 lies in -128..382, and where it is negative the whole
// is at most 0 and clamps to 0 as m = 0 does, so m is taken from 0, where
// brightness m <= 38200.
FILTERWERK_LANES256 __m256i toned(__m256i q, __m256i brightness, __m256i contrast)
{
    const __m256i d = _mm256_mullo_epi16(_mm256_sub_epi16(q, set(128)), contrast);
    const __m256i e = _mm256_sign_epi16(quotient<50, 18, 12800>(_mm256_abs_epi16(d)), d);
    const __m256i m = _mm256_max_epi16(_mm256_add_epi16(e, set(128)), _mm256_setzero_si256());
    return _mm256_min_epu16(quotient<50, 18, 38200>(_mm256_mullo_epi16(m, brightness)), set(255));
}

// The 16 bytes t (16-bit lanes) times the vignette, truncated, as 32-bit
// lanes: the first 8 pixels' and the second 8's.
struct Lit {
    __m256i first, second;
};
FILTERWERK_LANES256 __m256i times_vignette(__m128i words, __m256 vignette)
{
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(words)), vignette));
}
FILTERWERK_LANES256 Lit lit(__m256i t, __m256 vignette_first, __m256 vignette_second)
{
    return {times_vignette(_mm256_castsi256_si128(t), vignette_first),
            times_vignette(_mm256_extracti128_si256(t, 1), vignette_second)};
}

// Pixels in the engine's order (Reversed false) or the caller's.
template <bool Reversed>
__attribute__((target("avx2"))) int32_t paper_steps(const PaperRowInput& in, PaperControls controls, int32_t w,
                                                    uint8_t* out)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "pixel words are alpha, red, green, blue");
    constexpr int kAlphaShift = Reversed ? 24 : 0, kRedShift = Reversed ? 16 : 8, kGreenShift = Reversed ? 8 : 16,
                  kBlueShift = Reversed ? 0 : 24;
    // lines s / 50 reaches 255 exactly where lines s >= 12750, so the Sobel
    // sum s is taken no larger than the least that does (every sum for no
    // lines gives 0): the products stay within 12750 + lines, 16 bits, and
    // the capped edge is the same.
    const int32_t lines = controls.lines;
    const __m256i reach = set(static_cast<int16_t>(lines > 0 ? (12750 + lines - 1) / lines : 0));
    const __m256i line_weight = set(static_cast<int16_t>(lines));
    const __m256i brightness = set(static_cast<int16_t>(controls.brightness));
    const __m256i contrast = set(static_cast<int16_t>(controls.contrast));
    const __m256 near = _mm256_set1_ps(0.9f), row_distance = _mm256_set1_ps(in.row_distance);
    int32_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m256i ul = bytes16(in.up + x), uc = bytes16(in.up + x + 1), ur = bytes16(in.up + x + 2);
        const __m256i ml = bytes16(in.mid + x), v = bytes16(in.mid + x + 1), mr = bytes16(in.mid + x + 2);
        const __m256i dl = bytes16(in.down + x), dc = bytes16(in.down + x + 1), dr = bytes16(in.down + x + 2);
        const __m256i gx = _mm256_sub_epi16(
            _mm256_add_epi16(_mm256_add_epi16(ul, _mm256_slli_epi16(_mm256_sub_epi16(ml, mr), 1)), dl),
            _mm256_add_epi16(ur, dr));
        const __m256i gy = _mm256_sub_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(_mm256_sub_epi16(uc, dc), 1), ul), ur),
            _mm256_add_epi16(dl, dr));
        const __m256i sobel = _mm256_add_epi16(_mm256_abs_epi16(gx), _mm256_abs_epi16(gy));
        const __m256i edge = quotient<50, 18, 12850>(_mm256_mullo_epi16(_mm256_min_epu16(sobel, reach), line_weight));
        __m256i a = _mm256_sub_epi16(set(255), _mm256_min_epu16(edge, set(255)));
        // The texel by tone, from the lightest quadrant down.
        __m256i texel = bytes16(in.quadrants[3] + x);
        texel = _mm256_blendv_epi8(texel, bytes16(in.quadrants[2] + x), _mm256_cmpgt_epi16(set(128), v));
        texel = _mm256_blendv_epi8(texel, bytes16(in.quadrants[1] + x), _mm256_cmpgt_epi16(set(77), v));
        texel = _mm256_blendv_epi8(texel, bytes16(in.quadrants[0] + x), _mm256_cmpgt_epi16(set(26), v));
        a = _mm256_blendv_epi8(a, by255(_mm256_mullo_epi16(texel, a)), _mm256_cmpgt_epi16(set(179), v));
        const __m256i b = _mm256_mullo_epi16(a, bytes16(in.paper + x));
        const __m256 vignette[2] = {
            _mm256_sub_ps(near, _mm256_sqrt_ps(_mm256_add_ps(_mm256_loadu_ps(in.column_distance + x), row_distance))),
            _mm256_sub_ps(near,
                          _mm256_sqrt_ps(_mm256_add_ps(_mm256_loadu_ps(in.column_distance + x + 8), row_distance)))};
        Lit channels[3];
        for (int c = 0; c < 3; ++c) {
            channels[c] = lit(toned(ink_share(b, static_cast<int16_t>(kInk[c])), brightness, contrast), vignette[0],
                              vignette[1]);
        }
        auto word = [&](__m256i r, __m256i g, __m256i bl) __attribute__((target("avx2"))) {
            return _mm256_or_si256(
                _mm256_or_si256(_mm256_set1_epi32(static_cast<int>(0xFFu << kAlphaShift)), _mm256_slli_epi32(r, kRedShift)),
                _mm256_or_si256(_mm256_slli_epi32(g, kGreenShift), _mm256_slli_epi32(bl, kBlueShift)));
        };
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x),
                            word(channels[0].first, channels[1].first, channels[2].first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x + 32),
                            word(channels[0].second, channels[1].second, channels[2].second));
    }
    return x;
}

}  // namespace

void paper_row(const PaperRowInput& in, PaperControls controls, int32_t from, int32_t w, uint8_t* out,
               PixelOrder order)
{
    plain_row(in.up + from, in.mid + from, in.down + from, in.quadrants[0] + from, in.quadrants[1] + from,
              in.quadrants[2] + from, in.quadrants[3] + from, in.paper + from, in.column_distance + from,
              in.row_distance, controls, w - from, out + 4 * from, order);
}

int32_t paper_steps_avx2(const PaperRowInput& in, PaperControls controls, int32_t w, uint8_t* out,
                         PixelOrder order)
{
    if (!isa_available(InstructionSet::avx2)) {
        return 0;
    }
    return order == PixelOrder::engine ? paper_steps<false>(in, controls, w, out)
                                       : paper_steps<true>(in, controls, w, out);
}

}  // namespace Filterwerk
