// The toolkit's whole-image operations.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/colour/BwMixer.h"
#include "effects-engine/src/lanes/ChannelPlanes.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/blur/HighPassRow.h"
#include "effects-engine/src/tone/MaxChannelLookup.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/tone/ShadowHighlightRows.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

void color_matrix3x3(const ImageView* source, const ImageView* destination, const float rows[3][3],
                     bool keep_luminance, InterruptFlag interrupt)
{
    int16_t m[16] = {};
    m[0] = 1000;
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) {
            m[4 * (j + 1) + (k + 1)] = static_cast<int16_t>(std::lround(rows[k][j] * 1000.0f));
        }
    }
    if (!keep_luminance) {
        color_matrix4x4(source, destination, m, 1000);
        return;
    }
    // Row by row: the source row's luminance, the matrix, the luminance put
    // back, so that neither a grey plane nor the picture between the steps
    // goes through memory. The grey is taken before the row is written, so
    // this runs in place too.
    const int32_t w = destination->width;
    std::vector<uint8_t> grey(static_cast<size_t>(w));
    for_each_row(destination->height, [&](int32_t y) {
        if (is_interrupted(interrupt)) {
            return;
        }
        const ImageView in{source->row(y), 1, w, source->stride_bytes};
        const ImageView out{destination->row(y), 1, w, destination->stride_bytes};
        const ImageView luma{grey.data(), 1, w, w};
        gray_plane(&in, &luma);
        color_matrix4x4(&in, &out, m, 1000);
        replace_luma(&out, &out, nullptr, &luma);
    });
}

void bw_mixer(const ImageView* source, const ImageView* destination, const int32_t* weights,
              InterruptFlag interrupt)
{
    for_each_row(destination->height, [&](int32_t y) {
        if (is_interrupted(interrupt)) {
            return;
        }
        bw_mix_row(source->row(y), destination->row(y), destination->width, weights);
    });
}

void bw_mixer6(const ImageView* source, const ImageView* destination, const int32_t* weights,
               InterruptFlag interrupt)
{
    const int32_t eight[8] = {weights[0], weights[1], weights[2], weights[3],
                              weights[4], weights[5], weights[5], weights[0]};
    bw_mixer(source, destination, eight, interrupt);
}

namespace {

enum ColourClass { kReds, kYellows, kGreens, kCyans, kBlues, kMagentas, kWhites, kNeutrals, kBlacks };

static_assert(std::endian::native == std::endian::little && kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3,
              "selective_row reads a pixel as one word");

// A channel's value v after a class's adjustment a.
template <bool Relative>
inline int32_t class_adjusted(int32_t v, int32_t a)
{
    return clamp_byte(Relative ? v - a * (255 - v) / 100 : v - a);
}

// One row: a pixel's nine class weights sum to 255 and at most four of them
// are not 0: the hue class of its largest channel (max - mid), the one
// towards its middle channel (mid - min), and of the remaining
// 255 - (max - min) the neutrals' share, the rest going to the whites
// (min >= 128) or the blacks. So each channel is the weighted sum of four
// adjusted values over 255. The classes come from the order of the channels
// and each adjusted value is computed (a class without an adjustment has 0),
// as selections and integer arithmetic rather than table look-ups, so the
// loop vectorises without gathers and the clones give the same bytes; in and
// out must not overlap. adjust holds class k's channel c at 3 k + c.
template <bool Relative>
FILTERWERK_FORM_BODY void selective_row_body(const int32_t* __restrict adjust, const uint8_t* __restrict in,
                                             uint8_t* __restrict out, int32_t n)
{
    int32_t a[27];
    std::copy(adjust, adjust + 27, a);
    for (int32_t x = 0; x < n; ++x) {
        // The pixel as one little-endian word (alpha, red, green, blue from
        // the low byte), so that the loop runs on 32-bit lanes.
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const int32_t v[3] = {static_cast<int32_t>(word >> 8 & 0xFFu), static_cast<int32_t>(word >> 16 & 0xFFu),
                              static_cast<int32_t>(word >> 24)};
        const int32_t mx = max3(v[0], v[1], v[2]), mn = min3(v[0], v[1], v[2]);
        const int32_t mid = v[0] + v[1] + v[2] - mx - mn;
        // Flags as 0 or 1 in words, like the channels.
        const int32_t g_below_r = v[1] < v[0], b_below_r = v[2] < v[0], b_below_g = v[2] < v[1];
        const int32_t red_max = g_below_r & b_below_r;
        const int32_t green_max = (1 - red_max) & b_below_g;
        const int32_t blue_max = (1 - red_max) & (1 - b_below_g);
        const int32_t yellow = (red_max & b_below_g) | (green_max & b_below_r);
        const int32_t magenta = (red_max & (1 - b_below_g)) | (blue_max & g_below_r);
        const int32_t e = 255 - (mx - mn);
        const int32_t light = mn >= 128;
        const int32_t neutral = light ? (255 - mn) * e / 127 : e * mn / 127;
        uint32_t changed[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t primary = red_max ? a[3 * kReds + c] : (green_max ? a[3 * kGreens + c] : a[3 * kBlues + c]);
            const int32_t secondary =
                yellow ? a[3 * kYellows + c] : (magenta ? a[3 * kMagentas + c] : a[3 * kCyans + c]);
            const int32_t tone = light ? a[3 * kWhites + c] : a[3 * kBlacks + c];
            const int32_t sum = (mx - mid) * class_adjusted<Relative>(v[c], primary) +
                                (mid - mn) * class_adjusted<Relative>(v[c], secondary) +
                                neutral * class_adjusted<Relative>(v[c], a[3 * kNeutrals + c]) +
                                (e - neutral) * class_adjusted<Relative>(v[c], tone);
            changed[c] = clamp_byte(sum / 255);
        }
        // Written back as a word too, with out's own alpha.
        uint32_t result;
        std::memcpy(&result, out + 4 * x, 4);
        result = (result & 0xFFu) | changed[0] << 8 | changed[1] << 16 | changed[2] << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

template <bool Relative>
FILTERWERK_FORMS_ENTRY
void selective_row(const int32_t* __restrict adjust, const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(selective_row_body<Relative>(adjust, in, out, n));
}

// Class and channel i's adjusted value of every lane; a class without an
// adjustment leaves the channel as it is.
FILTERWERK_VBMI inline __m512i class_lookup(const uint8_t* adjusted, const int32_t* adjust, int i, __m512i v)
{
    return adjust[i] == 0 ? v : vbmi::lookup(vbmi::load_table(adjusted + 256 * i), v);
}

// The same row with AVX-512 VBMI, 64 pixels at a time: the channels are
// split into byte vectors, each class's adjusted channel is a look-up in its
// table (class_adjusted of every byte, so the same values), the classes are
// chosen per lane under the masks of the same comparisons, and the weighted
// sum (at most 255 x 255, the weights summing to 255) and both quotients are
// taken in 16-bit lanes with the exact forms of ByteDivision.h. Only the
// colour bytes are stored, so out keeps its alpha as in the plain loop. The
// channel planes are ChannelPlanes.h's, blocks at the row's end loaded and
// stored under masks.
FILTERWERK_VBMI void selective_row_vbmi(const uint8_t* adjusted, const int32_t* adjust, const uint8_t* in,
                                        uint8_t* out, int32_t n)
{
    using namespace vbmi;
    const __m512i all = _mm512_set1_epi8(static_cast<char>(0xFF));
    for (int32_t x = 0; x < n; x += 64) {
        const int32_t bytes = 4 * (n - x < 64 ? n - x : 64);
        __mmask64 valid[4];
        Pixels64 p;
        // Whole blocks are loaded and stored without masks (masked loads of
        // whole blocks cost far more on some processors).
        const bool whole = bytes == 256;
        for (int j = 0; j < 4; ++j) {
            valid[j] = first_bytes(std::clamp(bytes - 64 * j, 0, 64));
            p.block[j] = whole ? _mm512_loadu_si512(in + 4 * x + 64 * j)
                               : _mm512_maskz_loadu_epi8(valid[j], in + 4 * x + 64 * j);
        }
        const __m512i v[3] = {plane(p, 0), plane(p, 1), plane(p, 2)};
        const __m512i mx = _mm512_max_epu8(_mm512_max_epu8(v[0], v[1]), v[2]);
        const __m512i mn = _mm512_min_epu8(_mm512_min_epu8(v[0], v[1]), v[2]);
        const __m512i mid = _mm512_max_epu8(_mm512_min_epu8(v[0], v[1]), _mm512_min_epu8(_mm512_max_epu8(v[0], v[1]), v[2]));
        const __mmask64 g_below_r = _mm512_cmplt_epu8_mask(v[1], v[0]);
        const __mmask64 b_below_r = _mm512_cmplt_epu8_mask(v[2], v[0]);
        const __mmask64 b_below_g = _mm512_cmplt_epu8_mask(v[2], v[1]);
        const __mmask64 red_max = g_below_r & b_below_r;
        const __mmask64 green_max = ~red_max & b_below_g;
        const __mmask64 yellow = (red_max & b_below_g) | (green_max & b_below_r);
        const __mmask64 magenta = (red_max & ~b_below_g) | (~red_max & ~b_below_g & g_below_r);
        const __mmask64 light = _mm512_movepi8_mask(mn);
        const __m512i e = _mm512_sub_epi8(all, _mm512_sub_epi8(mx, mn));
        // neutral = (light ? 255 - mn : mn) e / 127, at most e.
        const __m512i f = _mm512_mask_blend_epi8(light, mn, _mm512_sub_epi8(all, mn));
        const __m512i neutral =
            join_bytes(div127_of_product(_mm512_mullo_epi16(even_bytes(f), even_bytes(e))),
                       div127_of_product(_mm512_mullo_epi16(odd_bytes(f), odd_bytes(e))));
        const __m512i weight[4] = {_mm512_sub_epi8(mx, mid), _mm512_sub_epi8(mid, mn), neutral,
                                   _mm512_sub_epi8(e, neutral)};
        __m512i weight_even[4], weight_odd[4];
        for (int k = 0; k < 4; ++k) {
            weight_even[k] = even_bytes(weight[k]);
            weight_odd[k] = odd_bytes(weight[k]);
        }
        __m512i changed[3];
        for (int c = 0; c < 3; ++c) {
            auto adjusted_by = [&](int k) FILTERWERK_VBMI { return class_lookup(adjusted, adjust, 3 * k + c, v[c]); };
            __m512i value[4];
            value[0] = _mm512_mask_mov_epi8(
                _mm512_mask_mov_epi8(adjusted_by(kBlues), green_max, adjusted_by(kGreens)), red_max,
                adjusted_by(kReds));
            value[1] = _mm512_mask_mov_epi8(
                _mm512_mask_mov_epi8(adjusted_by(kCyans), magenta, adjusted_by(kMagentas)), yellow,
                adjusted_by(kYellows));
            value[2] = adjusted_by(kNeutrals);
            value[3] = _mm512_mask_mov_epi8(adjusted_by(kBlacks), light, adjusted_by(kWhites));
            __m512i sum_even = _mm512_setzero_si512(), sum_odd = _mm512_setzero_si512();
            for (int k = 0; k < 4; ++k) {
                sum_even = _mm512_add_epi16(sum_even, _mm512_mullo_epi16(weight_even[k], even_bytes(value[k])));
                sum_odd = _mm512_add_epi16(sum_odd, _mm512_mullo_epi16(weight_odd[k], odd_bytes(value[k])));
            }
            changed[c] = join_bytes(div255_of_product(sum_even), div255_of_product(sum_odd));
        }
        for (int j = 0; j < 4; ++j) {
            const __m512i pixels = merged_block(changed[0], changed[1], changed[2], j);
            uint8_t* const to = out + 4 * x + 64 * j;
            if (whole) {
                // out's alpha bytes put back (in's when in is out).
                const __m512i alpha = in == out ? p.block[j] : _mm512_loadu_si512(to);
                _mm512_storeu_si512(to, _mm512_mask_blend_epi8(kColourLanes, alpha, pixels));
            } else {
                _mm512_mask_storeu_epi8(to, valid[j] & kColourLanes, pixels);
            }
        }
    }
}

// class_adjusted of a channel's bytes, given as its even and odd bytes in
// 16-bit lanes, for the AVX2 row: computed where it fits 16-bit lanes (a
// relative a of at most 128 in size keeps a (255 - v) within 16 signed bits,
// and its quotient by 100, truncated toward zero, is the high multiply of
// its size by 41944 shifted by 6, exact below 43690, with the sign put back;
// an absolute v - a lies within 16 bits for every a the adjustments give),
// clamped and joined, with fewer steps than a sliced look-up; else looked up.
struct ChannelWords {
    __m256i bytes, even, odd;
};

FILTERWERK_AVX2 inline __m256i adjusted_half(__m256i v, int32_t a, bool relative)
{
    const __m256i shift = [&]() FILTERWERK_AVX2 {
        if (!relative) {
            return _mm256_set1_epi16(static_cast<int16_t>(a));
        }
        const __m256i x = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), v),
                                             _mm256_set1_epi16(static_cast<int16_t>(a)));
        const __m256i q = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_abs_epi16(x), _mm256_set1_epi16(static_cast<int16_t>(41944))), 6);
        return _mm256_sign_epi16(q, x);
    }();
    return _mm256_min_epi16(_mm256_max_epi16(_mm256_sub_epi16(v, shift), _mm256_setzero_si256()),
                            _mm256_set1_epi16(255));
}

FILTERWERK_AVX2 inline __m256i adjusted_bytes(const uint8_t* table, int32_t a, bool relative, const ChannelWords& v)
{
    if (a == 0) {
        return v.bytes;
    }
    if (!relative || (a >= -128 && a <= 128)) {
        return avx2::join_bytes(adjusted_half(v.even, a, relative), adjusted_half(v.odd, a, relative));
    }
    return avx2::lookup(avx2::load_table(table), v.bytes);
}

// The same row with AVX2, 32 pixels at a time as byte planes
// (Avx2Lookup.h), in the steps of the VBMI form: the look-ups take the
// tables in 16-entry slices, the class masks are whole bytes of 0 or 0xFF,
// and out's alpha is put back as loaded. Returns how many pixels it did (the
// whole steps).
FILTERWERK_AVX2 int32_t selective_row_avx2(const uint8_t* adjusted, const int32_t* adjust, bool relative,
                                           const uint8_t* in, uint8_t* out, int32_t n)
{
    using namespace avx2;
    const __m256i all = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i alpha_lanes = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        Planes p = planes_of(in + 4 * x);
        const __m256i v[3] = {p.p[1], p.p[2], p.p[3]};
        const __m256i mx = _mm256_max_epu8(_mm256_max_epu8(v[0], v[1]), v[2]);
        const __m256i mn = _mm256_min_epu8(_mm256_min_epu8(v[0], v[1]), v[2]);
        const __m256i mid =
            _mm256_max_epu8(_mm256_min_epu8(v[0], v[1]), _mm256_min_epu8(_mm256_max_epu8(v[0], v[1]), v[2]));
        const __m256i g_below_r = below(v[1], v[0]), b_below_r = below(v[2], v[0]), b_below_g = below(v[2], v[1]);
        const __m256i red_max = _mm256_and_si256(g_below_r, b_below_r);
        const __m256i green_max = _mm256_andnot_si256(red_max, b_below_g);
        const __m256i yellow =
            _mm256_or_si256(_mm256_and_si256(red_max, b_below_g), _mm256_and_si256(green_max, b_below_r));
        const __m256i magenta = _mm256_or_si256(_mm256_andnot_si256(b_below_g, red_max),
                                                _mm256_andnot_si256(_mm256_or_si256(red_max, b_below_g), g_below_r));
        // mn's bit 7 is the light class, as blendv reads it.
        const __m256i e = _mm256_sub_epi8(all, _mm256_sub_epi8(mx, mn));
        const __m256i f = _mm256_blendv_epi8(mn, _mm256_sub_epi8(all, mn), mn);
        const __m256i neutral = join_bytes(div127_of_product(_mm256_mullo_epi16(even_bytes(f), even_bytes(e))),
                                           div127_of_product(_mm256_mullo_epi16(odd_bytes(f), odd_bytes(e))));
        const __m256i weight[4] = {_mm256_sub_epi8(mx, mid), _mm256_sub_epi8(mid, mn), neutral,
                                   _mm256_sub_epi8(e, neutral)};
        __m256i weight_even[4], weight_odd[4];
        for (int k = 0; k < 4; ++k) {
            weight_even[k] = even_bytes(weight[k]);
            weight_odd[k] = odd_bytes(weight[k]);
        }
        for (int c = 0; c < 3; ++c) {
            const ChannelWords words{v[c], even_bytes(v[c]), odd_bytes(v[c])};
            auto adjusted_by = [&](int k) FILTERWERK_AVX2 {
                const int i = 3 * k + c;
                return adjusted_bytes(adjusted + 256 * i, adjust[i], relative, words);
            };
            __m256i value[4];
            value[0] = _mm256_blendv_epi8(_mm256_blendv_epi8(adjusted_by(kBlues), adjusted_by(kGreens), green_max),
                                          adjusted_by(kReds), red_max);
            value[1] = _mm256_blendv_epi8(_mm256_blendv_epi8(adjusted_by(kCyans), adjusted_by(kMagentas), magenta),
                                          adjusted_by(kYellows), yellow);
            value[2] = adjusted_by(kNeutrals);
            value[3] = _mm256_blendv_epi8(adjusted_by(kBlacks), adjusted_by(kWhites), mn);
            __m256i sum_even = _mm256_setzero_si256(), sum_odd = _mm256_setzero_si256();
            for (int k = 0; k < 4; ++k) {
                sum_even = _mm256_add_epi16(sum_even, _mm256_mullo_epi16(weight_even[k], even_bytes(value[k])));
                sum_odd = _mm256_add_epi16(sum_odd, _mm256_mullo_epi16(weight_odd[k], odd_bytes(value[k])));
            }
            p.p[1 + c] = join_bytes(div255_of_product(sum_even), div255_of_product(sum_odd));
        }
        back(p);
        for (int j = 0; j < 4; ++j) {
            auto* const to = reinterpret_cast<__m256i*>(out + 4 * x + 32 * j);
            _mm256_storeu_si256(to, _mm256_blendv_epi8(p.p[j], _mm256_loadu_si256(to), alpha_lanes));
        }
    }
    return x;
}

bool selective_avx2_available()
{
    const bool available = isa_available(InstructionSet::avx2);
    return available;
}

}  // namespace

SelectiveColour::SelectiveColour(const int16_t* const* adjustments, bool relative)
    : adjust_(selective_adjustments(adjustments, relative)), relative_(relative)
{
    if (byte_lookup_detail::fast_path_available() || selective_avx2_available()) {
        for (int i = 0; i < 27; ++i) {
            for (int32_t v = 0; v < 256; ++v) {
                adjusted_[256 * i + v] = static_cast<uint8_t>(relative ? class_adjusted<true>(v, adjust_[i])
                                                                       : class_adjusted<false>(v, adjust_[i]));
            }
        }
    }
}

void SelectiveColour::row(const uint8_t* in, uint8_t* out, int32_t n) const
{
    if (byte_lookup_detail::fast_path_available()) {
        selective_row_vbmi(adjusted_.data(), adjust_.data(), in, out, n);
        return;
    }
    const int32_t done = selective_avx2_available() ? selective_row_avx2(adjusted_.data(), adjust_.data(), relative_, in, out, n) : 0;
    plain_row(in + 4 * done, out + 4 * done, n - done);
}

void SelectiveColour::plain_row(const uint8_t* in, uint8_t* out, int32_t n) const
{
    by_chunks(in, out, n, [&](const uint8_t* chunk, uint8_t* to, int32_t m) {
        if (relative_) {
            selective_row<true>(adjust_.data(), chunk, to, m);
        } else {
            selective_row<false>(adjust_.data(), chunk, to, m);
        }
    });
}

void selective_color(const ImageView* source, const ImageView* destination, const int16_t* const* adjustments,
                     bool relative, InterruptFlag interrupt)
{
    const SelectiveColour colour(adjustments, relative);
    for_each_row(destination->height, [&](int32_t y) {
        if (is_interrupted(interrupt)) {
            return;
        }
        colour.row(source->row(y), destination->row(y), destination->width);
    });
}

void high_pass(const ImageView* source, const ImageView* destination, int32_t radius, int32_t passes,
               InterruptFlag interrupt)
{
    if (radius <= 0 || passes <= 0) {
        copy_image(source, destination);
        return;
    }
    const int32_t window = 2 * radius + 1;
    if (box_blur(source, destination, 0, 0, window, window, nullptr, 0, passes, interrupt) != OK ||
        is_interrupted(interrupt)) {
        return;
    }
    for_each_row(destination->height, [&](int32_t y) {
        high_pass_row(source->row(y), destination->row(y), destination->row(y), destination->width);
    });
}

namespace {

// The tone shift of the blurred brightness, scaled by the blurred luma over
// it; the quotient (at most 32767 x 255 in size) exact in floats. The luma is
// taken here from the blurred pixel (the value of its grey plane), so no
// plane is stored. Each pixel reads and writes its own bytes only, so the
// output may be the input or the blurred image (which is the input when
// there is no blur).
// Pixels are loaded and stored as words (PixelWords.h), so the loop runs on
// 32-bit lanes; the float quotient and its truncation are the same IEEE
// steps in every lane and clone. shift[x] is the tone table's entry of the
// pixel's largest blurred channel, looked up beforehand (a look-up in the
// loop would go lane by lane).
FILTERWERK_FORM_BODY void shadow_highlight_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                                                    const int32_t* __restrict shift)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t b = load_pixel(blurred + 4 * x), p = load_pixel(in + 4 * x);
        const int32_t br = channel(b, kRed), bg = channel(b, kGreen), bb = channel(b, kBlue);
        const int32_t m = max3(br, bg, bb);
        const int32_t luma = luma_of(br, bg, bb);
        const auto v = static_cast<int16_t>(exact_quotient(shift[x] * luma, std::max(1, m)));
        store_pixel(out + 4 * x, pixel_word(255, clamp_byte(channel(p, kRed) + v), clamp_byte(channel(p, kGreen) + v),
                                            clamp_byte(channel(p, kBlue) + v)));
    }
}

FILTERWERK_FORMS_ENTRY
void shadow_highlight_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                          const int32_t* __restrict shift)
{
    FILTERWERK_IN_FORMS(shadow_highlight_row_body(in, blurred, out, n, shift));
}

// shadow_highlight_row with the look-up before it, by AVX2 on 8 pixels a
// step in 32-bit lanes: the table entry gathered, the luma from two
// multiply-adds of the blurred pixel's 16-bit halves (red and blue, alpha
// and green), the same float quotient and truncation. |shift| luma / max is
// at most |shift| (the luma never exceeds the largest channel), so the
// quotient is a 16-bit number already; each channel gets it by a
// saturating 16-bit add, which the pack to bytes clamps as clamp_byte does.
// Returns how many pixels it did.
__attribute__((target("avx2"))) int32_t shadow_highlight_row_avx2(const uint8_t* in, const uint8_t* blurred,
                                                                  uint8_t* out, int32_t n, const int32_t* table)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the words below are red-blue, alpha-green");
    const __m256i low_byte = _mm256_set1_epi32(0xFF), low_bytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i red_blue_weights = _mm256_set1_epi32(1868 << 16 | 4899), green_weight = _mm256_set1_epi32(9617 << 16);
    const __m256i one = _mm256_set1_epi32(1), half = _mm256_set1_epi32(8192), alpha = _mm256_set1_epi32(0xFF);
    // Each pixel's quotient (the low word of its 32-bit lane) in all four of
    // its 16-bit channel lanes: the first two pixels of each 128-bit half,
    // as the low unpack of the pixels holds them, and the last two.
    const __m256i first_two = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0, 1, 0, 1,
                                               4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i last_two = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8,
                                              9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blurred + 4 * x));
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
        const __m256i m = _mm256_max_epu32(_mm256_max_epu32(_mm256_and_si256(_mm256_srli_epi32(b, 8), low_byte),
                                                            _mm256_and_si256(_mm256_srli_epi32(b, 16), low_byte)),
                                           _mm256_srli_epi32(b, 24));
        const __m256i shift = _mm256_i32gather_epi32(table, m, 4);
        const __m256i sum = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi32(b, 8), low_bytes), red_blue_weights),
            _mm256_madd_epi16(_mm256_and_si256(b, low_bytes), green_weight));
        const __m256i luma = _mm256_srli_epi32(_mm256_add_epi32(sum, half), 14);
        const __m256i v = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(_mm256_mullo_epi32(shift, luma)),
                                                            _mm256_cvtepi32_ps(_mm256_max_epi32(m, one))));
        // The first two pixels of each 128-bit half of p in the low unpack,
        // the last two in the high one: the pack puts them back in place.
        const __m256i zero = _mm256_setzero_si256();
        const __m256i low = _mm256_adds_epi16(_mm256_unpacklo_epi8(p, zero), _mm256_shuffle_epi8(v, first_two));
        const __m256i high = _mm256_adds_epi16(_mm256_unpackhi_epi8(p, zero), _mm256_shuffle_epi8(v, last_two));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), alpha));
    }
    return x;
}

}  // namespace

void shadow_highlight_rows(const ImageView* source, const ImageView* destination, float p1, float p2, float p3,
                           float p4, int32_t blur_size, int32_t saturation, InterruptFlag interrupt,
                           const ToneRowStage& then, const SourceRowFeed* feed)
{
    auto power = [](float base, float exponent) {
        return static_cast<float>(std::pow(double{base}, double{exponent}));
    };
    int16_t table[256];
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        const float c = static_cast<float>(i) / 255.0f;
        const float u = 1.0f - c;
        const float v = 255.0f * ((u - power(u, p1)) * power(u, p2) - (c - power(c, p3)) * power(c, p4));
        table[i] = static_cast<int16_t>(std::clamp(clamp_to_int32(v), -32768, 32767));
    }
    if (is_interrupted(interrupt)) {
        return;
    }
    // The tone, the saturation and the caller's stages go through each row
    // as its blur comes out, so the blur never fills a picture of its own.
    // Each pixel of a row reads and writes its own bytes only, and the blur
    // has read source row y for the last time before it is given, so the
    // tone runs in place too.
    const int32_t w = destination->width;
    int32_t words[256];
    std::copy(table, table + 256, words);
    const float factor = static_cast<float>(saturation + 100) / 100.0f;
    int32_t shift[256];
    const bool avx2 = isa_available(InstructionSet::avx2);
    const auto tone_row = [&](int32_t y, const uint8_t* blurred) {
        const int32_t done =
            avx2 ? shadow_highlight_row_avx2(source->row(y), blurred, destination->row(y), w, words) : 0;
        for (int32_t x = done; x < w; x += 256) {
            const int32_t count = std::min(256, w - x);
            max_channel_lookup(blurred + 4 * x, count, words, shift);
            shadow_highlight_row(source->row(y) + 4 * x, blurred + 4 * x, destination->row(y) + 4 * x, count, shift);
        }
        then(y, factor);
    };
    const int32_t window = ((2 * blur_size) / 3) | 1;
    const auto make_row = [&](int32_t y) {
        if (feed != nullptr) {
            (*feed)(y);
        }
    };
    if (window <= 1) {
        for_each_row(destination->height, [&](int32_t y) {
            make_row(y);
            tone_row(y, source->row(y));
        });
        return;
    }
    // The tone reads no alpha of the blur. Its rows going short is a failure
    // of the call (the frame turns the exception into its code), not a
    // picture to leave as it is.
    const int32_t code = feed != nullptr ? box_blur_colour_rows(source, window, window, 3, interrupt, tone_row, *feed)
                                         : box_blur_colour_rows(source, window, window, 3, interrupt, tone_row);
    if (code == ERR_NO_MEMORY) {
        throw std::bad_alloc();
    }
    if (code != OK && !is_interrupted(interrupt)) {
        // A picture the blur refuses keeps its bytes through the tone; the
        // caller's stages still run. The refusal comes before any row is
        // read, so none has been made yet.
        for_each_row(destination->height, [&](int32_t y) {
            make_row(y);
            then(y, 1.0f);
        });
    }
}

void shadow_highlight_tone(const ImageView* source, const ImageView* destination, float p1, float p2, float p3,
                           float p4, int32_t blur_size, int32_t saturation, InterruptFlag interrupt,
                           const std::function<void(int32_t y)>& then)
{
    const int32_t w = destination->width;
    shadow_highlight_rows(source, destination, p1, p2, p3, p4, blur_size, saturation, interrupt,
                          [&](int32_t y, float factor) {
                              if (factor != 1.0f) {
                                  const ImageView out{destination->row(y), 1, w, destination->stride_bytes};
                                  saturation_matrix(&out, &out, factor);
                              }
                              if (then) {
                                  then(y);
                              }
                          });
}

}  // namespace Filterwerk
