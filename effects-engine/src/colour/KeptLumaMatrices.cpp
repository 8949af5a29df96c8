#include "effects-engine/src/colour/KeptLumaMatrices.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/CacheLines.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/colour/KeptLumaLanes256.h"
#include "effects-engine/src/colour/KeptLumaMatrix.h"
#include "effects-engine/src/colour/KeptLumaRow.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// A sum over 255, truncated and clamped: quotient<255> is exact up to
// 65279, whose quotient is already 255.
inline int32_t ratio_byte(int32_t s) { return s <= 0 ? 0 : quotient<255>(s < 65279 ? s : 65279); }

// Integer arithmetic and exact float quotients only, so every clone gives the
// same bytes; in and out must not overlap.
template <const KeptLumaMatrices& M>
FILTERWERK_FORM_BODY void matrices_row_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    constexpr KeptLumaMatrices m = M;
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(in + 4 * x);
        // The first matrix, its colour moved back to the pixel's luma.
        std::array<int32_t, 3> kept = {channel(p, kRed), channel(p, kGreen), channel(p, kBlue)};
        KeptLumaMatrix<M.thousandths>{}(kept[0], kept[1], kept[2]);
        uint32_t word = p & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t s = m.then[c][0] * kept[0] + m.then[c][1] * kept[1] + m.then[c][2] * kept[2];
            word |= static_cast<uint32_t>(ratio_byte(s)) << (8 * (kRed + c));
        }
        store_pixel(out + 4 * x, word);
    }
}

template <const KeptLumaMatrices& M>
FILTERWERK_FORMS_ENTRY
void matrices_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(matrices_row_body<M>(in, out, n));
}

// The second matrix in 16-bit lanes. Row c's sum over the kept bytes k is
// s = 255 k_c + e with e = sum of d_i k_i, d the row less 255 on the
// diagonal, so ratio_byte(s) = clamp(floor(s / 255)) = clamp(k_c +
// floor(e / 255)) (a sum at most 0 gives at most 0, one of 65279 or more at
// least 255). The matrices that allow it are near the identity: each row's e
// lies in lo..hi, and with offset the least multiple of 255 not below any
// row's -lo (one for all three rows, so that the loop holds fewer
// constants), e + offset lies in 0..65025, the domain of half_words::by255,
// so floor(e / 255) = by255(e + offset) - offset / 255. The 16-bit products
// and sums wrap modulo 2^16, which leaves e + offset's bits exact.
struct NearIdentity {
    std::array<std::array<int32_t, 3>, 3> delta;
    int32_t offset;
    bool fits;
};

constexpr NearIdentity near_identity(const KeptLumaMatrices& m)
{
    NearIdentity form{};
    form.fits = true;
    std::array<int32_t, 3> lo{}, hi{};
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 3; ++i) {
            const int32_t d = m.then[c][i] - (i == c ? 255 : 0);
            form.delta[c][i] = d;
            (d < 0 ? lo[c] : hi[c]) += 255 * d;
        }
        form.offset = std::max(form.offset, (-lo[c] + 254) / 255 * 255);
    }
    for (int c = 0; c < 3; ++c) {
        form.fits = form.fits && hi[c] + form.offset <= 65025;
    }
    return form;
}

// vpmaddubsw multiplies unsigned bytes (the kept bytes, and 255) by signed
// bytes and adds each word's two products with signed saturation. Its form
// of e + offset is exact where every weight (the deltas, offset / 255) fits
// a signed byte and each word's two products stay within 16 signed bits
// (255 (|d_0| + |d_1|) and 255 (|d_2| + offset / 255) at most 32767): then
// both sums are exact, and so is their 16-bit sum, e + offset lying in
// 0..65025 (a wrap of vpaddw leaves the unsigned bits exact).
constexpr bool byte_weights_fit(const NearIdentity& form)
{
    const auto byte = [](int32_t w) { return w >= -128 && w <= 127; };
    bool fits = byte(form.offset / 255);
    for (const auto& d : form.delta) {
        const auto size = [](int32_t w) { return w < 0 ? -w : w; };
        fits = fits && byte(d[0]) && byte(d[1]) && byte(d[2]) && 255 * (size(d[0]) + size(d[1])) <= 32767 &&
               255 * (size(d[2]) + form.offset / 255) <= 32767;
    }
    return fits;
}

// Each 16-bit lane the signed bytes low and high, vpmaddubsw's weights.
FILTERWERK_HALF_WORDS inline __m512i byte_pair(int32_t low, int32_t high)
{
    return half_words::set(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(high)) << 8 |
                                                static_cast<uint8_t>(low)));
}

// Whether row c of the second matrix can give more than 255 on the kept
// bytes, which only the first matrix's results bound: the sunny look's green
// and blue rows never do (their kept bytes lie in 0..253 and 0..244, their
// results in 0..254 and 0..251), which KeptLumaMatricesTest's every colour
// shows; any other matrix keeps the clamp.
template <const KeptLumaMatrices& M>
constexpr std::array<bool, 3> kCanPass255 = {true, true, true};
template <>
constexpr std::array<bool, 3> kCanPass255<kSunnyMatrices> = {true, false, false};

// How far ahead of its reads wide_matrices_row asks for the source's lines:
// two pieces of a row (WideRows.h).
constexpr std::ptrdiff_t kPrefetchBytes = 2 * 4 * kPieceWidth;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// 32 pixels a step in 16-bit lanes: the first matrix and its luma step
// through kept_luma_of_pairs on the pixel words' pairs (its results in
// channel's order, as store_pixels takes them; taking the sums straight from
// the words saves the channel lanes' shuffles and unpacks, with which this
// pass measured about a tenth slower), then the second matrix as above; the rest through
// matrices_row. in and out must not overlap.
template <const KeptLumaMatrices& M>
FILTERWERK_HALF_WORDS void wide_matrices_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    using namespace half_words;
    constexpr NearIdentity then = near_identity(M);
    static_assert(then.fits, "the second matrix's sums do not fit the 16-bit form");
    static_assert(byte_weights_fit(then), "the second matrix's weights do not fit vpmaddubsw's bytes");
    __m512i red_green_weights[3], blue_offset_weights[3];
    for (int c = 0; c < 3; ++c) {
        red_green_weights[c] = byte_pair(then.delta[c][0], then.delta[c][1]);
        blue_offset_weights[c] = byte_pair(then.delta[c][2], then.offset / 255);
    }
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        // The look's source is read once, from memory: its lines ahead are
        // asked for early (a prefetch never faults, past the row's end
        // neither), which measured about a twentieth faster.
        fetch_lines(in + 4 * x, kPrefetchBytes, 128);
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        __m512i kept[3];
        kept_luma_of_pairs<M.thousandths>(pixel_pairs(a, b), kept[0], kept[1], kept[2]);
        // Red and green as the two bytes of one word, blue with 255 above
        // it: vpmaddubsw then gives d_0 k_0 + d_1 k_1 and d_2 k_2 + 255
        // (offset / 255) of each row at once (see byte_weights_fit).
        const __m512i red_green = _mm512_or_si512(kept[0], _mm512_slli_epi16(kept[1], 8));
        const __m512i blue_255 = _mm512_or_si512(kept[2], set(static_cast<int16_t>(0xFF00)));
        __m512i result[3];
        for (int c = 0; c < 3; ++c) {
            const __m512i e = _mm512_add_epi16(_mm512_maddubs_epi16(red_green, red_green_weights[c]),
                                               _mm512_maddubs_epi16(blue_255, blue_offset_weights[c]));
            // k_c + by255(e + offset) is at least 0, so the clamp's lower
            // end is the unsigned saturating subtraction of offset / 255.
            const __m512i lifted = _mm512_add_epi16(kept[c], by255(e));
            const __m512i floored = _mm512_subs_epu16(lifted, set(static_cast<int16_t>(then.offset / 255)));
            result[c] = kCanPass255<M>[c] ? _mm512_min_epu16(floored, set(255)) : floored;
        }
        store_pixels(out + 4 * x, a, b, result[0], result[1], result[2]);
    }
    matrices_row<M>(in + 4 * x, out + 4 * x, n - x);
}

#pragma GCC diagnostic pop

// pixel_pairs of pixels in the caller's order (blue, green, red, alpha).
__attribute__((target("avx2"))) inline lanes256::ChannelPairs caller_pixel_pairs(__m256i a, __m256i b)
{
    const __m256i red_green = _mm256_broadcastsi128_si256(
        _mm_set_epi32(static_cast<int32_t>(0x800D800Eu), static_cast<int32_t>(0x8009800Au),
                      static_cast<int32_t>(0x80058006u), static_cast<int32_t>(0x80018002u)));
    const __m256i blue = _mm256_set1_epi32(0xFF), one = _mm256_set1_epi32(0x10000);
    return {_mm256_shuffle_epi8(a, red_green), _mm256_or_si256(_mm256_and_si256(a, blue), one),
            _mm256_shuffle_epi8(b, red_green), _mm256_or_si256(_mm256_and_si256(b, blue), one)};
}

// The same steps with AVX2, 16 pixels a step (KeptLumaLanes256.h), on pixels
// whose alpha is byte Alpha (0, the engine's order, or 3, the caller's); the
// rest through matrices_row in the engine's order, or from a block on the
// stack in the caller's. in and out must not overlap.
template <const KeptLumaMatrices& M, int Alpha = 0>
__attribute__((target("avx2"))) void avx2_matrices_row(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                       int32_t n)
{
    using namespace lanes256;
    constexpr NearIdentity then = near_identity(M);
    static_assert(then.fits && byte_weights_fit(then), "the second matrix does not fit the 16-bit form");
    auto byte_pair = [](int32_t low, int32_t high) {
        return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(high)) << 8 | static_cast<uint8_t>(low));
    };
    __m256i red_green_weights[3], blue_offset_weights[3];
    for (int c = 0; c < 3; ++c) {
        red_green_weights[c] = set(byte_pair(then.delta[c][0], then.delta[c][1]));
        blue_offset_weights[c] = set(byte_pair(then.delta[c][2], then.offset / 255));
    }
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i a = load(in + 4 * x), b = load(in + 4 * x + 32);
        __m256i kept[3];
        kept_luma_of_pairs<M.thousandths>(Alpha == 0 ? pixel_pairs(a, b) : caller_pixel_pairs(a, b), kept[0], kept[1],
                                          kept[2]);
        const __m256i red_green = _mm256_or_si256(kept[0], _mm256_slli_epi16(kept[1], 8));
        const __m256i blue_255 = _mm256_or_si256(kept[2], set(static_cast<int16_t>(0xFF00)));
        __m256i result[3];
        for (int c = 0; c < 3; ++c) {
            const __m256i e = _mm256_add_epi16(_mm256_maddubs_epi16(red_green, red_green_weights[c]),
                                               _mm256_maddubs_epi16(blue_255, blue_offset_weights[c]));
            const __m256i lifted = _mm256_add_epi16(kept[c], quotient<255, 23, 65025>(e));
            const __m256i floored = _mm256_subs_epu16(lifted, set(static_cast<int16_t>(then.offset / 255)));
            result[c] = kCanPass255<M>[c] ? _mm256_min_epu16(floored, set(255)) : floored;
        }
        store_lanes<Alpha>(out + 4 * x, in + 4 * x, {result[0], result[1], result[2]});
    }
    if constexpr (Alpha == 0) {
        matrices_row<M>(in + 4 * x, out + 4 * x, n - x);
    } else if (x < n) {
        uint8_t block[2][4 * 16] = {};
        const auto bytes = static_cast<size_t>(4 * (n - x));
        std::memcpy(block[0], in + 4 * x, bytes);
        avx2_matrices_row<M, Alpha>(block[0], block[1], 16);
        std::memcpy(out + 4 * x, block[1], bytes);
    }
}

}  // namespace

template <const KeptLumaMatrices& M>
void kept_luma_matrices_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    by_chunks(in, out, n, [build, avx2](const uint8_t* from, uint8_t* to, int32_t m) {
        if (build == RowBuild::wide) {
            wide_matrices_row<M>(from, to, m);
        } else if (avx2) {
            avx2_matrices_row<M>(from, to, m);
        } else {
            matrices_row<M>(from, to, m);
        }
    });
}

template void kept_luma_matrices_row<kSunnyMatrices>(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build);

template <const KeptLumaMatrices& M>
void caller_order_matrices_row(const uint8_t* in, uint8_t* out, int32_t n)
{
    avx2_matrices_row<M, 3>(in, out, n);
}

template void caller_order_matrices_row<kSunnyMatrices>(const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
