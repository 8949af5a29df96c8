// Warming_Amber's row passes: hand-written AVX-512BW loops over 32 pixels'
// channels in 16-bit lanes (HalfWordLanes.h, ColourLanes.h), each step the
// stages' own integer one, an AVX2 form of the tone over 16 pixels, and the
// stages' plain loops.
#include "effects-engine/src/grade/AmberRows.h"

#include <immintrin.h>

#include <cstring>

#include "effects-engine/src/grade/ColourGradeStages.h"
#include "effects-engine/src/colour/ColourLanes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/colour/KeptLumaLanes256.h"
#include "effects-engine/src/colour/KeptLumaRow.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/blur/UnsharpLanes.h"
#include "effects-engine/src/blur/UnsharpRow.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

using Tone = StageChain<AmberShift, KeptLumaMatrix<kAmberSettle>, AmberTurn>;

// GCC 12 warns of the undefined upper halves its own intrinsics' headers
// leave in set1 and the casts; no value here reads them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Half of the 16-bit lanes as floats, the lanes signed or (Unsigned) not:
// the low or (High) the high four of each 128-bit lane's eight, widened to
// 32 bits by the unpack with their sign (or zero).
template <bool Unsigned, bool High>
FILTERWERK_COLOUR_LANES __m512 float_half(__m512i v)
{
    const __m512i sign = Unsigned ? _mm512_setzero_si512() : _mm512_srai_epi16(v, 15);
    return _mm512_cvtepi32_ps(High ? _mm512_unpackhi_epi16(v, sign) : _mm512_unpacklo_epi16(v, sign));
}
template <bool Unsigned, bool High>
FILTERWERK_COLOUR_LANES __m512i float_quotient(__m512i n, __m512i d)
{
    return _mm512_cvttps_epi32(_mm512_div_ps(float_half<Unsigned, High>(n), float_half<true, High>(d)));
}
// exact_quotient of each pair of 16-bit lanes (d > 0): the same float
// division and truncation in 32-bit lanes, 16 at a time. The numerators are
// signed 16 bits, or without a sign where Unsigned is (up to 65535), so each
// quotient fits the 16 bits the pack (which puts the halves back in the
// unpacks' places) saturates to.
template <bool Unsigned>
FILTERWERK_COLOUR_LANES __m512i lane_exact_quotient(__m512i n, __m512i d)
{
    const __m512i low = float_quotient<Unsigned, false>(n, d), high = float_quotient<Unsigned, true>(n, d);
    return Unsigned ? _mm512_packus_epi32(low, high) : _mm512_packs_epi32(low, high);
}

FILTERWERK_COLOUR_LANES __m512i set(int16_t v) { return _mm512_set1_epi16(v); }
FILTERWERK_COLOUR_LANES __m512i add(__m512i a, __m512i b) { return _mm512_add_epi16(a, b); }
FILTERWERK_COLOUR_LANES __m512i sub(__m512i a, __m512i b) { return _mm512_sub_epi16(a, b); }
FILTERWERK_COLOUR_LANES __m512i mul(__m512i a, __m512i b) { return _mm512_mullo_epi16(a, b); }
FILTERWERK_COLOUR_LANES __m512i min(__m512i a, __m512i b) { return _mm512_min_epi16(a, b); }
FILTERWERK_COLOUR_LANES __m512i max(__m512i a, __m512i b) { return _mm512_max_epi16(a, b); }

// A channel of the turned colour: q in two sectors, the rising and the
// falling value in one each, p in the rest.
FILTERWERK_COLOUR_LANES __m512i pick(const __mmask32* in_sector, int top_a, int top_b, int rises, int falls, __m512i qq,
                                     __m512i pp, __m512i rising, __m512i falling)
{
    __m512i channel = _mm512_mask_mov_epi16(pp, in_sector[top_a] | in_sector[top_b], qq);
    channel = _mm512_mask_mov_epi16(channel, in_sector[rises], rising);
    return _mm512_mask_mov_epi16(channel, in_sector[falls], falling);
}

// AmberTurn's steps one for one on 32 pixels, each value in a 16-bit lane
// as the stage holds it (its comments give the ranges): the sums and
// products wrap modulo 2^16 alike, its short quotients are the same
// multipliers' high halves, its two float quotients the same float divisions
// and its selections masked moves.
FILTERWERK_COLOUR_LANES void turn_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i mx = max(r, max(g, b)), mn = min(r, min(g, b));
    const __m512i h = max(sub(r, max(g, b)), zero);
    const __m512i e = sub(set(255), sub(mx, mn));
    const __m512i m = lane_quotient<127, 6, 127 * 255>(mul(min(mn, sub(set(255), mn)), e));
    const __m512i v[3] = {r, g, b};
    const __m512i to_red[3] = {min(set(15), sub(set(255), r)), sub(zero, min(set(79), g)),
                               sub(zero, min(set(79), b))};
    __m512i c[3];
    for (int k = 0; k < 3; ++k) {
        const __m512i sum = add(add(mul(set(255), v[k]), mul(h, to_red[k])),
                                mul(m, min(set(31), sub(set(255), v[k]))));
        c[k] = lane_quotient<255, 7, 255 * 255>(sum);
    }
    const __m512i cmax = max(c[0], max(c[1], c[2])), cmin = min(c[0], min(c[1], c[2]));
    const __m512i l = _mm512_srli_epi16(add(cmax, cmin), 1);
    const __mmask32 coloured = _mm512_cmpgt_epi16_mask(cmax, cmin);
    const __mmask32 dark = _mm512_cmplt_epi16_mask(l, set(128));
    const __m512i d = _mm512_mask_sub_epi16(set(1), coloured, cmax, cmin);
    const __m512i spread =
        _mm512_mask_add_epi16(max(set(1), sub(sub(set(510), cmax), cmin)), dark, cmax, cmin);
    const __m512i s = _mm512_maskz_mov_epi16(
        coloured, lane_exact_quotient<true>(mul(d, set(255)), _mm512_mask_mov_epi16(set(1), coloured, spread)));
    const __mmask32 red_top = _mm512_cmpeq_epi16_mask(cmax, c[0]);
    const __mmask32 green_top = ~red_top & _mm512_cmpeq_epi16_mask(cmax, c[1]);
    const __mmask32 blue_top = ~red_top & ~green_top;
    __m512i rise = _mm512_mask_sub_epi16(sub(c[0], c[1]), red_top, c[1], c[2]);
    rise = _mm512_mask_sub_epi16(rise, green_top, c[2], c[0]);
    const __m512i offset =
        _mm512_mask_mov_epi16(_mm512_maskz_mov_epi16(green_top, set(120)), blue_top, set(240));
    const __m512i ahead = add(add(lane_exact_quotient<false>(mul(set(60), rise), d), offset), set(13));
    const __m512i wrapped = _mm512_mask_add_epi16(ahead, _mm512_cmplt_epi16_mask(ahead, zero), ahead, set(360));
    const __m512i turned = _mm512_mask_mov_epi16(set(13), coloured, wrapped);
    const __m512i boosted = min(lane_quotient<85, 6, 25500>(mul(s, set(100))), set(255));
    const __m512i lq = lane_quotient<255, 7, 255 * 255>(
        mul(l, _mm512_mask_add_epi16(boosted, dark, boosted, set(255))));
    const __m512i q = _mm512_mask_mov_epi16(sub(add(l, boosted), lq), dark, lq);
    const __m512i p = sub(add(l, l), q);
    const __m512i sector = lane_quotient<60, 5, 359>(turned);
    const __m512i f = sub(turned, mul(set(60), sector));
    const __m512i span = sub(q, p);
    // Bytes without clamps (AmberTurn says why).
    const __m512i falling = add(p, lane_quotient<60, 5, 256 * 60>(mul(span, sub(set(60), f))));
    const __m512i rising = add(p, lane_quotient<60, 5, 256 * 60>(mul(span, f)));
    const __m512i qq = q, pp = p;
    __mmask32 in_sector[6];
    for (int k = 0; k < 6; ++k) {
        in_sector[k] = _mm512_cmpeq_epi16_mask(sector, set(static_cast<int16_t>(k)));
    }
    r = pick(in_sector, 0, 5, 4, 1, qq, pp, rising, falling);
    g = pick(in_sector, 1, 2, 0, 3, qq, pp, rising, falling);
    b = pick(in_sector, 3, 4, 2, 5, qq, pp, rising, falling);
}

// AmberShift on 32 pixels' lanes, in place, its steps one for one: the
// weight max(min(g, r) - b, 0) is the unsigned saturating difference, and
// every sum and product fits 16 bits without a sign as the stage works out.
FILTERWERK_COLOUR_LANES __m512i lowered(__m512i v, __m512i f, int16_t floor)
{
    return max(lane_quotient<255, 7, 255 * 255>(sub(mul(set(255), v), mul(f, min(set(115), v)))), set(floor));
}
FILTERWERK_COLOUR_LANES void shift_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const __m512i f = _mm512_subs_epu16(min(g, r), b);
    const __m512i nb =
        lane_quotient<255, 7, 255 * 255>(add(mul(set(255), b), mul(f, min(set(137), sub(set(255), b)))));
    r = lowered(r, f, 79), g = lowered(g, f, 13), b = max(nb, set(30));
}

// One of AmberPush's two pushes on 32 pixels' lanes, in place, its steps
// one for one: the two classes' weights are unsigned saturating
// differences, and every sum and product fits 16 bits without a sign as the
// stage works out; green stays as it is.
FILTERWERK_COLOUR_LANES void push_lanes(__m512i& r, __m512i g, __m512i& b)
{
    const __m512i reds = _mm512_subs_epu16(r, max(g, b)), yellows = _mm512_subs_epu16(min(g, r), b);
    const __m512i rest = sub(sub(set(255), reds), yellows);
    r = lane_quotient<255, 7, 255 * 255>(add(mul(set(255), add(reds, yellows)), mul(rest, r)));
    b = lane_quotient<255, 7, 255 * 255>(mul(add(reds, rest), b));
}

void push_pixels_avx2(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n);

// AmberPush over n pixels from in to out (which must not overlap): the
// AVX2 loop where the plain build runs on a processor with AVX2.
void push_pixels(RowBuild build, const uint8_t* in, uint8_t* out, int32_t n)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build == RowBuild::plain && avx2) {
        push_pixels_avx2(in, out, n);
    } else {
        change_row(build, in, out, n, AmberPush{});
    }
}

// The plain form of amber_push_row on n pixels.
void plain_push_row(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d, uint8_t* out, int32_t n)
{
    if (blurred == nullptr) {
        push_pixels(build, in, out, n);
        return;
    }
    by_pieces(n, [&](int32_t start, int32_t count) {
        uint8_t sharpened[4 * kPieceWidth];
        std::memcpy(sharpened, in + 4 * start, static_cast<size_t>(4 * count));
        unsharp_row(sharpened, blurred + 4 * start, sharpened, count, d);
        push_pixels(build, sharpened, out + 4 * start, count);
    });
}

// The mask's step (where there is a blurred row) and the two pushes averaged.
__attribute__((target("arch=x86-64-v4"))) void push_row_avx512(const uint8_t* __restrict in,
                                                                const uint8_t* __restrict blurred, int32_t d,
                                                                uint8_t* __restrict out, int32_t n)
{
    using half_words::channel;
    const __m512i factor = set(static_cast<int16_t>(d));
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i first = _mm512_loadu_si512(in + 4 * x), second = _mm512_loadu_si512(in + 4 * x + 64);
        __m512i r = channel<kRed>(first, second), g = channel<kGreen>(first, second), b = channel<kBlue>(first, second);
        if (blurred != nullptr) {
            const __m512i blur_first = _mm512_loadu_si512(blurred + 4 * x);
            const __m512i blur_second = _mm512_loadu_si512(blurred + 4 * x + 64);
            r = min(sharpened_lanes(r, channel<kRed>(blur_first, blur_second), factor), set(255));
            g = min(sharpened_lanes(g, channel<kGreen>(blur_first, blur_second), factor), set(255));
            b = min(sharpened_lanes(b, channel<kBlue>(blur_first, blur_second), factor), set(255));
        }
        __m512i r1 = r, b1 = b;
        push_lanes(r1, g, b1);
        __m512i r2 = r1, b2 = b1;
        push_lanes(r2, g, b2);
        half_words::store_pixels(out + 4 * x, first, second, _mm512_srli_epi16(add(r1, r2), 1), g,
                                 _mm512_srli_epi16(add(b1, b2), 1));
    }
    plain_push_row(RowBuild::wide, in + 4 * x, blurred == nullptr ? nullptr : blurred + 4 * x, d, out + 4 * x, n - x);
}

// The tone's three stages on 32 pixels' lanes.
struct WideTone {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        shift_lanes(r, g, b);
        kept_luma_lanes<kAmberSettle>(r, g, b);
        turn_lanes(r, g, b);
    }
};

#pragma GCC diagnostic pop

// The push's and the tone's stages on 16 pixels' lanes with AVX2: the steps of the AVX-512
// forms above one for one on 256-bit registers (HalfWordLanes256.h), masks
// as lanes of all ones and masked moves as blends.
namespace amber256 {

FILTERWERK_LANES256 __m256i set(int16_t v) { return _mm256_set1_epi16(v); }
FILTERWERK_LANES256 __m256i add(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
FILTERWERK_LANES256 __m256i sub(__m256i a, __m256i b) { return _mm256_sub_epi16(a, b); }
FILTERWERK_LANES256 __m256i mul(__m256i a, __m256i b) { return _mm256_mullo_epi16(a, b); }
FILTERWERK_LANES256 __m256i min(__m256i a, __m256i b) { return _mm256_min_epi16(a, b); }
FILTERWERK_LANES256 __m256i max(__m256i a, __m256i b) { return _mm256_max_epi16(a, b); }
// b in the lanes of `where`, a in the rest.
FILTERWERK_LANES256 __m256i select(__m256i a, __m256i where, __m256i b) { return _mm256_blendv_epi8(a, b, where); }

template <int32_t D, int32_t Shift, int32_t Limit>
FILTERWERK_LANES256 __m256i lane_quotient(__m256i x)
{
    return lanes256::quotient<D, 16 + Shift, Limit>(x);
}

template <bool Unsigned, bool High>
FILTERWERK_LANES256 __m256 float_half(__m256i v)
{
    const __m256i sign = Unsigned ? _mm256_setzero_si256() : _mm256_srai_epi16(v, 15);
    return _mm256_cvtepi32_ps(High ? _mm256_unpackhi_epi16(v, sign) : _mm256_unpacklo_epi16(v, sign));
}
template <bool Unsigned, bool High>
FILTERWERK_LANES256 __m256i float_quotient(__m256i n, __m256i d)
{
    return _mm256_cvttps_epi32(_mm256_div_ps(float_half<Unsigned, High>(n), float_half<true, High>(d)));
}
template <bool Unsigned>
FILTERWERK_LANES256 __m256i lane_exact_quotient(__m256i n, __m256i d)
{
    const __m256i low = float_quotient<Unsigned, false>(n, d), high = float_quotient<Unsigned, true>(n, d);
    return Unsigned ? _mm256_packus_epi32(low, high) : _mm256_packs_epi32(low, high);
}

FILTERWERK_LANES256 __m256i pick(const __m256i* in_sector, int top_a, int top_b, int rises, int falls, __m256i qq,
                                 __m256i pp, __m256i rising, __m256i falling)
{
    __m256i channel = select(pp, _mm256_or_si256(in_sector[top_a], in_sector[top_b]), qq);
    channel = select(channel, in_sector[rises], rising);
    return select(channel, in_sector[falls], falling);
}

FILTERWERK_LANES256 void turn_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mx = max(r, max(g, b)), mn = min(r, min(g, b));
    const __m256i h = max(sub(r, max(g, b)), zero);
    const __m256i e = sub(set(255), sub(mx, mn));
    const __m256i m = lane_quotient<127, 6, 127 * 255>(mul(min(mn, sub(set(255), mn)), e));
    const __m256i v[3] = {r, g, b};
    const __m256i to_red[3] = {min(set(15), sub(set(255), r)), sub(zero, min(set(79), g)),
                               sub(zero, min(set(79), b))};
    __m256i c[3];
    for (int k = 0; k < 3; ++k) {
        const __m256i sum = add(add(mul(set(255), v[k]), mul(h, to_red[k])),
                                mul(m, min(set(31), sub(set(255), v[k]))));
        c[k] = lane_quotient<255, 7, 255 * 255>(sum);
    }
    const __m256i cmax = max(c[0], max(c[1], c[2])), cmin = min(c[0], min(c[1], c[2]));
    const __m256i l = _mm256_srli_epi16(add(cmax, cmin), 1);
    const __m256i coloured = _mm256_cmpgt_epi16(cmax, cmin);
    const __m256i dark = _mm256_cmpgt_epi16(set(128), l);
    const __m256i d = select(set(1), coloured, sub(cmax, cmin));
    const __m256i spread = select(max(set(1), sub(sub(set(510), cmax), cmin)), dark, add(cmax, cmin));
    const __m256i s =
        _mm256_and_si256(coloured, lane_exact_quotient<true>(mul(d, set(255)), select(set(1), coloured, spread)));
    const __m256i red_top = _mm256_cmpeq_epi16(cmax, c[0]);
    const __m256i green_top = _mm256_andnot_si256(red_top, _mm256_cmpeq_epi16(cmax, c[1]));
    const __m256i blue_top = _mm256_andnot_si256(_mm256_or_si256(red_top, green_top), set(-1));
    __m256i rise = select(sub(c[0], c[1]), red_top, sub(c[1], c[2]));
    rise = select(rise, green_top, sub(c[2], c[0]));
    const __m256i offset = select(_mm256_and_si256(green_top, set(120)), blue_top, set(240));
    const __m256i ahead = add(add(lane_exact_quotient<false>(mul(set(60), rise), d), offset), set(13));
    const __m256i wrapped = select(ahead, _mm256_cmpgt_epi16(zero, ahead), add(ahead, set(360)));
    const __m256i turned = select(set(13), coloured, wrapped);
    const __m256i boosted = min(lane_quotient<85, 6, 25500>(mul(s, set(100))), set(255));
    const __m256i lq = lane_quotient<255, 7, 255 * 255>(mul(l, select(boosted, dark, add(boosted, set(255)))));
    const __m256i q = select(sub(add(l, boosted), lq), dark, lq);
    const __m256i p = sub(add(l, l), q);
    const __m256i sector = lane_quotient<60, 5, 359>(turned);
    const __m256i f = sub(turned, mul(set(60), sector));
    const __m256i span = sub(q, p);
    const __m256i falling = add(p, lane_quotient<60, 5, 256 * 60>(mul(span, sub(set(60), f))));
    const __m256i rising = add(p, lane_quotient<60, 5, 256 * 60>(mul(span, f)));
    __m256i in_sector[6];
    for (int k = 0; k < 6; ++k) {
        in_sector[k] = _mm256_cmpeq_epi16(sector, set(static_cast<int16_t>(k)));
    }
    r = pick(in_sector, 0, 5, 4, 1, q, p, rising, falling);
    g = pick(in_sector, 1, 2, 0, 3, q, p, rising, falling);
    b = pick(in_sector, 3, 4, 2, 5, q, p, rising, falling);
}

FILTERWERK_LANES256 __m256i lowered(__m256i v, __m256i f, int16_t floor)
{
    return max(lane_quotient<255, 7, 255 * 255>(sub(mul(set(255), v), mul(f, min(set(115), v)))), set(floor));
}
FILTERWERK_LANES256 void shift_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    const __m256i f = _mm256_subs_epu16(min(g, r), b);
    const __m256i nb =
        lane_quotient<255, 7, 255 * 255>(add(mul(set(255), b), mul(f, min(set(137), sub(set(255), b)))));
    r = lowered(r, f, 79), g = lowered(g, f, 13), b = max(nb, set(30));
}

FILTERWERK_LANES256 void push_lanes(__m256i& r, __m256i g, __m256i& b)
{
    const __m256i reds = _mm256_subs_epu16(r, max(g, b)), yellows = _mm256_subs_epu16(min(g, r), b);
    const __m256i rest = sub(sub(set(255), reds), yellows);
    r = lane_quotient<255, 7, 255 * 255>(add(mul(set(255), add(reds, yellows)), mul(rest, r)));
    b = lane_quotient<255, 7, 255 * 255>(mul(add(reds, rest), b));
}

}  // namespace amber256

// AmberPush over n pixels from in to out (which must not overlap), 16 a
// step; the rest through the stage's own loop.
__attribute__((target("avx2"))) void push_pixels_avx2(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                      int32_t n)
{
    using lanes256::channel;
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i first = lanes256::load(in + 4 * x), second = lanes256::load(in + 4 * x + 32);
        const __m256i r = channel<kRed>(first, second), g = channel<kGreen>(first, second);
        const __m256i b = channel<kBlue>(first, second);
        __m256i r1 = r, b1 = b;
        amber256::push_lanes(r1, g, b1);
        __m256i r2 = r1, b2 = b1;
        amber256::push_lanes(r2, g, b2);
        lanes256::store_pixels(out + 4 * x, first, second, _mm256_srli_epi16(_mm256_add_epi16(r1, r2), 1), g,
                               _mm256_srli_epi16(_mm256_add_epi16(b1, b2), 1));
    }
    plain_word_row(in + 4 * x, out + 4 * x, n - x, AmberPush{});
}

// The tone's three stages, 16 pixels a step; the rest through the stages'
// own loop.
__attribute__((target("avx2"))) void tone_row_avx2(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    using lanes256::channel;
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i first = lanes256::load(in + 4 * x), second = lanes256::load(in + 4 * x + 32);
        __m256i r = channel<kRed>(first, second), g = channel<kGreen>(first, second);
        __m256i b = channel<kBlue>(first, second);
        amber256::shift_lanes(r, g, b);
        lanes256::kept_luma_of_pairs<kAmberSettle>(lanes256::channel_pairs(r, g, b), r, g, b);
        amber256::turn_lanes(r, g, b);
        lanes256::store_pixels(out + 4 * x, first, second, r, g, b);
    }
    plain_word_row(in + 4 * x, out + 4 * x, n - x, Tone{});
}

// Each pixel's four bytes reversed: the caller's order from the engine's,
// and back.
FILTERWERK_LANES256 __m256i reversed_pixels(__m256i v)
{
    const __m256i order = _mm256_broadcastsi128_si256(_mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
    return _mm256_shuffle_epi8(v, order);
}

// lanes256::store_pixels in the given order.
template <PixelOrder Order>
FILTERWERK_LANES256 void store_in_order(uint8_t* out, __m256i a, __m256i b, __m256i red, __m256i green, __m256i blue)
{
    if constexpr (Order == PixelOrder::engine) {
        lanes256::store_pixels(out, a, b, red, green, blue);
    } else {
        alignas(32) uint8_t words[64];
        lanes256::store_pixels(words, a, b, red, green, blue);
        for (int k = 0; k < 2; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * k), reversed_pixels(lanes256::load(words + 32 * k)));
        }
    }
}

// The unsharp row of factor d (where there is a blurred row), the push, the levels' tables and the tone over n pixels from in
// to out (which must not overlap), out in the given order, 32 pixels a step
// in registers, as two blocks of 16; returns how many pixels it did (|d| <=
// 128). The sharpened bytes saturate at 255 as unsharp_row's do, and the blurred
// row's alpha is not read.
template <PixelOrder Order, bool Blurred>
__attribute__((target("avx2"))) int32_t push_tone_avx2(const uint8_t* __restrict in, const uint8_t* __restrict blurred,
                                                       int16_t d, const uint8_t* const (&levels)[3],
                                                       uint8_t* __restrict out, int32_t n)
{
    using lanes256::channel;
    const __m256i factor = lanes256::set(d);
    const avx2::Table tables[3] = {avx2::load_table(levels[0]), avx2::load_table(levels[1]),
                                   avx2::load_table(levels[2])};
    const __m256i byte_max = lanes256::set(255);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        __m256i words[4], c[2][3];
        for (int k = 0; k < 4; ++k) {
            words[k] = lanes256::load(in + 4 * x + 32 * k);
        }
        for (int h = 0; h < 2; ++h) {
            const __m256i first = words[2 * h], second = words[2 * h + 1];
            __m256i r1 = channel<kRed>(first, second), b1 = channel<kBlue>(first, second);
            __m256i g = channel<kGreen>(first, second);
            if constexpr (Blurred) {
                const uint8_t* const at = blurred + 4 * x + 64 * h;
                const __m256i blur_first = lanes256::load(at), blur_second = lanes256::load(at + 32);
                r1 = _mm256_min_epi16(sharpened_lanes_avx2(r1, channel<kRed>(blur_first, blur_second), factor), byte_max);
                g = _mm256_min_epi16(sharpened_lanes_avx2(g, channel<kGreen>(blur_first, blur_second), factor), byte_max);
                b1 = _mm256_min_epi16(sharpened_lanes_avx2(b1, channel<kBlue>(blur_first, blur_second), factor), byte_max);
            }
            amber256::push_lanes(r1, g, b1);
            __m256i r2 = r1, b2 = b1;
            amber256::push_lanes(r2, g, b2);
            c[h][0] = _mm256_srli_epi16(_mm256_add_epi16(r1, r2), 1);
            c[h][1] = g;
            c[h][2] = _mm256_srli_epi16(_mm256_add_epi16(b1, b2), 1);
        }
        for (int k = 0; k < 3; ++k) {
            lanes256::looked_up_pair(tables[k], c[0][k], c[1][k]);
        }
        for (int h = 0; h < 2; ++h) {
            __m256i r = c[h][0], g = c[h][1], b = c[h][2];
            amber256::shift_lanes(r, g, b);
            lanes256::kept_luma_of_pairs<kAmberSettle>(lanes256::channel_pairs(r, g, b), r, g, b);
            amber256::turn_lanes(r, g, b);
            store_in_order<Order>(out + 4 * x + 64 * h, words[2 * h], words[2 * h + 1], r, g, b);
        }
    }
    return x;
}

// The first matrix and its tables over n pixels from in (in the given
// order) to out (which must not overlap, in the engine's order), 32 pixels
// a step as two blocks of 16; returns how many pixels it did.
template <PixelOrder Order>
__attribute__((target("avx2"))) int32_t warm_avx2(const uint8_t* __restrict in, const uint8_t* const (&levels)[3],
                                                  uint8_t* __restrict out, int32_t n)
{
    const avx2::Table tables[3] = {avx2::load_table(levels[0]), avx2::load_table(levels[1]),
                                   avx2::load_table(levels[2])};
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        __m256i words[4], c[2][3];
        for (int k = 0; k < 4; ++k) {
            words[k] = lanes256::load(in + 4 * x + 32 * k);
            if constexpr (Order == PixelOrder::caller) {
                words[k] = reversed_pixels(words[k]);
            }
        }
        for (int h = 0; h < 2; ++h) {
            lanes256::kept_luma_of_pairs<kAmberWarm>(lanes256::pixel_pairs(words[2 * h], words[2 * h + 1]), c[h][0],
                                                     c[h][1], c[h][2]);
        }
        for (int k = 0; k < 3; ++k) {
            lanes256::looked_up_pair(tables[k], c[0][k], c[1][k]);
        }
        for (int h = 0; h < 2; ++h) {
            lanes256::store_pixels(out + 4 * x + 64 * h, words[2 * h], words[2 * h + 1], c[h][0], c[h][1], c[h][2]);
        }
    }
    return x;
}

// The unsharp row, the push, the tables and the tone in one AVX2 pass over
// the whole steps of 32 pixels of n; returns how many pixels it did.
int32_t push_tone_steps(const uint8_t* in, const uint8_t* blurred, int32_t d, const uint8_t* const (&levels)[3],
                        uint8_t* out, int32_t n, PixelOrder order);

// The three rows one after another, each a pass over a piece between two
// buffers in the cache.
void push_tone_apart(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d,
                     const uint8_t* const (&levels)[3], uint8_t* out, int32_t n)
{
    by_pieces(n, [&](int32_t start, int32_t count) {
        uint8_t one[4 * kPieceWidth], other[4 * kPieceWidth];
        amber_push_row(build, in + 4 * start, blurred == nullptr ? nullptr : blurred + 4 * start, d, other, count);
        lookup_row4(other, one, count, nullptr, levels[0], levels[1], levels[2]);
        amber_tone_row(build, one, out + 4 * start, count);
    });
}

}  // namespace

void amber_push_row(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d, uint8_t* out, int32_t n)
{
    if (build == RowBuild::wide && d >= -128 && d <= 128) {
        push_row_avx512(in, blurred, d, out, n);
    } else {
        plain_push_row(build, in, blurred, d, out, n);
    }
}

void amber_tone_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t n)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build == RowBuild::wide) {
        half_words::change_half_words(in, out, n, WideTone{}, Tone{});
    } else if (avx2) {
        tone_row_avx2(in, out, n);
    } else {
        plain_word_row(in, out, n, Tone{});
    }
}

}  // namespace Filterwerk

namespace Filterwerk {

void amber_warm_row(RowBuild build, const uint8_t* in, const uint8_t* const (&tables)[3], uint8_t* out, int32_t n,
                    PixelOrder order)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    int32_t done = 0;
    if (build == RowBuild::plain && avx2) {
        done = order == PixelOrder::caller ? warm_avx2<PixelOrder::caller>(in, tables, out, n)
                                           : warm_avx2<PixelOrder::engine>(in, tables, out, n);
    }
    alignas(64) uint8_t turned[4 * kPieceWidth];
    by_pieces(n - done, [&](int32_t start, int32_t count) {
        uint8_t warmed[4 * kPieceWidth];
        const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(done + start);
        const uint8_t* from = in + at;
        if (order == PixelOrder::caller) {
            reverse_pixel_bytes(array_view(from, count, 1), array_view(turned, count, 1));
            from = turned;
        }
        kept_luma_row<kAmberWarm>(build, from, warmed, count);
        lookup_row4(warmed, out + at, count, nullptr, tables[0], tables[1], tables[2]);
    });
}

void amber_push_tone_row(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d,
                         const uint8_t* const (&levels)[3], uint8_t* out, int32_t n, PixelOrder order)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    const int32_t done = build == RowBuild::plain && avx2 && d >= -128 && d <= 128
                             ? push_tone_steps(in, blurred, d, levels, out, n, order)
                             : 0;
    const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(done);
    push_tone_apart(build, in + at, blurred == nullptr ? nullptr : blurred + at, d, levels, out + at, n - done);
    if (order == PixelOrder::caller) {
        const ImageView rest = array_view(out + at, n - done, 1);
        reverse_pixel_bytes(rest, rest);
    }
}

namespace {

int32_t push_tone_steps(const uint8_t* in, const uint8_t* blurred, int32_t d, const uint8_t* const (&levels)[3],
                        uint8_t* out, int32_t n, PixelOrder order)
{
    const auto factor = static_cast<int16_t>(d);
    if (order == PixelOrder::caller) {
        return blurred != nullptr ? push_tone_avx2<PixelOrder::caller, true>(in, blurred, factor, levels, out, n)
                                  : push_tone_avx2<PixelOrder::caller, false>(in, blurred, factor, levels, out, n);
    }
    return blurred != nullptr ? push_tone_avx2<PixelOrder::engine, true>(in, blurred, factor, levels, out, n)
                              : push_tone_avx2<PixelOrder::engine, false>(in, blurred, factor, levels, out, n);
}

}  // namespace

}  // namespace Filterwerk
