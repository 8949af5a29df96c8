// The plain builds are vectorised loops of the formula. The x86-64-v4 build
// works 16 pixels a step with vpmaddwd, which multiplies 16-bit halves and
// adds each pair into a 32-bit lane: a pixel word masked with 0x00FF00FF
// holds (alpha, green) in its halves, shifted down by a byte (red, blue), so
// two of them give r 4899 + b 1868 and 0 a + g 9617, the luma sum whole, in
// place of three 32-bit multiplies. Lumas (0 .. 255) of two rows packed as
// halves then take their two weights with one more vpmaddwd. Every product
// and sum is the same integer as the formula's (bytes and weights fit int16,
// the sums 32 bits), so the bytes do not change.
//
// The plane rows take 64 pixels a step, so that each step fills one 64-byte
// line of the plane: the packs of four blocks of 32-bit results interleave
// them by 128-bit lane, and one permutation of 32-bit pieces puts them back
// in order. They are one pass over memory and wait on it: the source is
// fetched a few kilobytes ahead of the reads, and a streamed row stores its
// whole lines past the caches.
#include "effects-engine/src/colour/LumaRows.h"

#include <immintrin.h>

#include <algorithm>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/lanes/CacheLines.h"
#include "effects-engine/src/colour/LumaWords.h"

#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

FILTERWERK_FORM_BODY void reversed_luma_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        out[x] = static_cast<uint8_t>(luma_of(channel(v, 3 - kRed), channel(v, 3 - kGreen), channel(v, 3 - kBlue)));
    }
}

FILTERWERK_FORMS_ENTRY
void reversed_luma(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(reversed_luma_body(in, out, n));
}

FILTERWERK_FORM_BODY void plain_luma_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        out[x] = static_cast<uint8_t>(luma_of(channel(v, kRed), channel(v, kGreen), channel(v, kBlue)));
    }
}

FILTERWERK_FORMS_ENTRY
void plain_luma(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_luma_body(in, out, n));
}

// Saturated: pure red gives 256, which must not wrap round to 0.
FILTERWERK_FORM_BODY void plain_ycrcb_body(const uint8_t* __restrict in, uint8_t* __restrict luma_row,
                                           uint8_t* __restrict cr_row, uint8_t* __restrict cb_row, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        const int32_t r = channel(v, kRed), b = channel(v, kBlue);
        const int32_t luma = luma_of(r, channel(v, kGreen), b);
        luma_row[x] = static_cast<uint8_t>(luma);
        cr_row[x] = clamp_byte(((r - luma) * 11682 + 2105344) >> 14);
        cb_row[x] = clamp_byte(((b - luma) * 9241 + 2105344) >> 14);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_ycrcb(const uint8_t* __restrict in, uint8_t* __restrict luma_row, uint8_t* __restrict cr_row,
                 uint8_t* __restrict cb_row, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_ycrcb_body(in, luma_row, cr_row, cb_row, n));
}

// The luma of the pixel at p, in the engine's order or, Reversed, the
// caller's (each pixel's bytes reversed).
template <bool Reversed>
FILTERWERK_FORM_BODY int32_t luma_at(const uint8_t* p)
{
    const uint32_t v = load_pixel(p);
    constexpr int red = Reversed ? 3 - kRed : kRed, green = Reversed ? 3 - kGreen : kGreen;
    constexpr int blue = Reversed ? 3 - kBlue : kBlue;
    return luma_of(channel(v, red), channel(v, green), channel(v, blue));
}

template <bool Reversed>
FILTERWERK_FORM_BODY void plain_sums_body(const uint8_t* __restrict r0, const uint8_t* __restrict r1,
                                          const uint8_t* __restrict r2, const uint8_t* __restrict r3,
                                          const int32_t* weight, int32_t* __restrict sums, int32_t n)
{
    const int32_t w0 = weight[0], w1 = weight[1], w2 = weight[2], w3 = weight[3];
    for (int32_t x = 0; x < n; ++x) {
        sums[x] = luma_at<Reversed>(r0 + 4 * x) * w0 + luma_at<Reversed>(r1 + 4 * x) * w1 +
                  luma_at<Reversed>(r2 + 4 * x) * w2 + luma_at<Reversed>(r3 + 4 * x) * w3;
    }
}

template <bool Reversed = false>
FILTERWERK_FORMS_ENTRY
void plain_sums(const uint8_t* __restrict r0, const uint8_t* __restrict r1, const uint8_t* __restrict r2,
                const uint8_t* __restrict r3, const int32_t* weight, int32_t* __restrict sums, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_sums_body<Reversed>(r0, r1, r2, r3, weight, sums, n));
}

#define FILTERWERK_LUMA_ROWS __attribute__((target("arch=x86-64-v4")))

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

FILTERWERK_LUMA_ROWS inline __m512i luma16(const uint8_t* p) { return half_words::luma_of_pixel_words(_mm512_loadu_si512(p)); }

FILTERWERK_LUMA_ROWS void wide_luma(const uint8_t* in, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm512_cvtepi32_epi8(luma16(in + 4 * x)));
    }
    plain_luma(in + 4 * x, out + x, n - x);
}

// How far ahead of its reads a plane row fetches its source: far enough for
// the memory's latency at the rate the row consumes it (measured: 4 KB
// clearly faster than 1 KB, and than the processor's own fetching alone).
constexpr int32_t kFetchAhead = 4096;

FILTERWERK_LUMA_ROWS inline void fetch_ahead(const uint8_t* block)
{
    fetch_lines(block, kFetchAhead, 256);
}

// Four blocks of 16 results in 32-bit lanes as 64 bytes in pixel order; the
// packs saturate, to 0 .. 65535 and then to 0 .. 255, which for the plain
// integers of the results is clamp_byte.
FILTERWERK_LUMA_ROWS inline __m512i bytes_of_blocks(__m512i a, __m512i b, __m512i c, __m512i d)
{
    const __m512i order = _mm512_set_epi32(15, 11, 7, 3, 14, 10, 6, 2, 13, 9, 5, 1, 12, 8, 4, 0);
    return _mm512_permutexvar_epi32(order, _mm512_packus_epi16(_mm512_packus_epi32(a, b), _mm512_packus_epi32(c, d)));
}

FILTERWERK_LUMA_ROWS inline void store_line(uint8_t* p, __m512i bytes, bool streamed)
{
    if (streamed) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(p), bytes);
    } else {
        _mm512_storeu_si512(p, bytes);
    }
}

// The pixels before out's next 64-byte line when streamed (those lines are
// shared with the row before), else none.
FILTERWERK_LUMA_ROWS inline int32_t unaligned_start(const uint8_t* out, int32_t n, bool streamed)
{
    return streamed ? std::min(n, static_cast<int32_t>((64 - reinterpret_cast<uintptr_t>(out) % 64) % 64)) : 0;
}

FILTERWERK_LUMA_ROWS void wide_luma_plane(const uint8_t* in, uint8_t* out, int32_t n, bool streamed)
{
    int32_t x = unaligned_start(out, n, streamed);
    wide_luma(in, out, x);
    for (; x + 64 <= n; x += 64) {
        const uint8_t* p = in + 4 * x;
        fetch_ahead(p);
        store_line(out + x, bytes_of_blocks(luma16(p), luma16(p + 64), luma16(p + 128), luma16(p + 192)), streamed);
    }
    wide_luma(in + 4 * x, out + x, n - x);
    if (streamed) {
        _mm_sfence();
    }
}

// Luma, Cr and Cb of 16 pixels in 32-bit lanes. (red - luma) 11682 is one
// vpmaddwd of the halves (red, luma) with the weights (11682, -11682), and
// likewise for blue: bytes and weights fit int16, the sums (below 2^22 in
// size) 32 bits, and the arithmetic shift is the formula's >> of a negative
// int. Not yet clamped.
struct ChromaLanes {
    __m512i luma, cr, cb;
};

FILTERWERK_LUMA_ROWS inline ChromaLanes ycrcb16(const uint8_t* p)
{
    const __m512i v = _mm512_loadu_si512(p);
    const __m512i luma = half_words::luma_of_pixel_words(v);
    const __m512i luma_high = _mm512_slli_epi32(luma, 16);
    const __m512i red = _mm512_and_si512(_mm512_srli_epi32(v, 8), _mm512_set1_epi32(0xFF));
    const __m512i blue = _mm512_srli_epi32(v, 24);
    const __m512i offset = _mm512_set1_epi32(2105344);
    const auto chroma = [&](__m512i c, int16_t weight) FILTERWERK_LUMA_ROWS {
        const __m512i sum = _mm512_madd_epi16(_mm512_or_si512(c, luma_high),
                                              half_words::word_pair(weight, static_cast<int16_t>(-weight)));
        return _mm512_srai_epi32(_mm512_add_epi32(sum, offset), 14);
    };
    return {luma, chroma(red, 11682), chroma(blue, 9241)};
}

FILTERWERK_LUMA_ROWS inline __m128i clamped_bytes(__m512i v)
{
    return _mm512_cvtepi32_epi8(_mm512_max_epi32(_mm512_min_epi32(v, _mm512_set1_epi32(255)), _mm512_setzero_si512()));
}

FILTERWERK_LUMA_ROWS void wide_ycrcb(const uint8_t* in, uint8_t* luma, uint8_t* cr, uint8_t* cb, int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const ChromaLanes c = ycrcb16(in + 4 * x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(luma + x), _mm512_cvtepi32_epi8(c.luma));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cr + x), clamped_bytes(c.cr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cb + x), clamped_bytes(c.cb));
    }
    plain_ycrcb(in + 4 * x, luma + x, cr + x, cb + x, n - x);
}

FILTERWERK_LUMA_ROWS void wide_ycrcb_plane(const uint8_t* in, uint8_t* luma, uint8_t* cr, uint8_t* cb, int32_t n,
                                           bool streamed)
{
    int32_t x = unaligned_start(luma, n, streamed);
    wide_ycrcb(in, luma, cr, cb, x);
    for (; x + 64 <= n; x += 64) {
        const uint8_t* p = in + 4 * x;
        fetch_ahead(p);
        const ChromaLanes a = ycrcb16(p), b = ycrcb16(p + 64), c = ycrcb16(p + 128), d = ycrcb16(p + 192);
        store_line(luma + x, bytes_of_blocks(a.luma, b.luma, c.luma, d.luma), streamed);
        store_line(cr + x, bytes_of_blocks(a.cr, b.cr, c.cr, d.cr), streamed);
        store_line(cb + x, bytes_of_blocks(a.cb, b.cb, c.cb, d.cb), streamed);
    }
    wide_ycrcb(in + 4 * x, luma + x, cr + x, cb + x, n - x);
    if (streamed) {
        _mm_sfence();
    }
}

template <bool Reversed>
FILTERWERK_FORM_BODY void plain_single_body(const uint8_t* __restrict in, int32_t weight, int32_t* __restrict sums,
                                            int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        sums[x] = luma_at<Reversed>(in + 4 * x) * weight;
    }
}

template <bool Reversed = false>
FILTERWERK_FORMS_ENTRY
void plain_single(const uint8_t* __restrict in, int32_t weight, int32_t* __restrict sums, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_single_body<Reversed>(in, weight, sums, n));
}

// One row's luma (its high halves zero) times its weight.
FILTERWERK_LUMA_ROWS void wide_single(const uint8_t* in, int32_t weight, int32_t* sums, int32_t n)
{
    const __m512i factor = half_words::word_pair(static_cast<int16_t>(weight), 0);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(sums + x, _mm512_madd_epi16(luma16(in + 4 * x), factor));
    }
    plain_single(in + 4 * x, weight, sums + x, n - x);
}

FILTERWERK_LUMA_ROWS void wide_sums(const uint8_t* r0, const uint8_t* r1, const uint8_t* r2, const uint8_t* r3,
                                   const int32_t* weight, int32_t* sums, int32_t n)
{
    const __m512i first = half_words::word_pair(static_cast<int16_t>(weight[0]), static_cast<int16_t>(weight[1]));
    const __m512i second = half_words::word_pair(static_cast<int16_t>(weight[2]), static_cast<int16_t>(weight[3]));
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i y01 = _mm512_or_si512(luma16(r0 + 4 * x), _mm512_slli_epi32(luma16(r1 + 4 * x), 16));
        const __m512i y23 = _mm512_or_si512(luma16(r2 + 4 * x), _mm512_slli_epi32(luma16(r3 + 4 * x), 16));
        _mm512_storeu_si512(sums + x,
                            _mm512_add_epi32(_mm512_madd_epi16(y01, first), _mm512_madd_epi16(y23, second)));
    }
    plain_sums(r0 + 4 * x, r1 + 4 * x, r2 + 4 * x, r3 + 4 * x, weight, sums + x, n - x);
}

#pragma GCC diagnostic pop

}  // namespace

void luma_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_luma(in, out, n);
    } else {
        plain_luma(in, out, n);
    }
}

void caller_luma_row(const uint8_t* in, uint8_t* out, int32_t n) { reversed_luma(in, out, n); }

void luma_plane_row(const uint8_t* in, uint8_t* out, int32_t n, PlaneStores stores, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_luma_plane(in, out, n, stores == PlaneStores::streamed);
    } else {
        plain_luma(in, out, n);
    }
}

void ycrcb_plane_row(const uint8_t* in, uint8_t* luma, uint8_t* cr, uint8_t* cb, int32_t n, PlaneStores stores,
                     RowBuild build)
{
    if (build == RowBuild::wide) {
        const auto line_offset = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p) % 64; };
        const bool alike = line_offset(cr) == line_offset(luma) && line_offset(cb) == line_offset(luma);
        wide_ycrcb_plane(in, luma, cr, cb, n, stores == PlaneStores::streamed && alike);
    } else {
        plain_ycrcb(in, luma, cr, cb, n);
    }
}

namespace {

// The one tap whose weight is not 0, or -1 where there are more or none.
int32_t single_tap(const int32_t weight[4])
{
    int32_t taps = 0, only = 0;
    for (int k = 0; k < 4; ++k) {
        if (weight[k] != 0) {
            ++taps;
            only = k;
        }
    }
    return taps == 1 ? only : -1;
}

}  // namespace

void luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n, RowBuild build)
{
    // Where the row axis keeps its length every position has one tap of
    // weight 2048 and three of 0, whose rows add nothing: one row is read.
    if (const int32_t only = single_tap(weight); only >= 0) {
        if (build == RowBuild::wide) {
            wide_single(rows[only], weight[only], sums, n);
        } else {
            plain_single(rows[only], weight[only], sums, n);
        }
    } else if (build == RowBuild::wide) {
        wide_sums(rows[0], rows[1], rows[2], rows[3], weight, sums, n);
    } else {
        plain_sums(rows[0], rows[1], rows[2], rows[3], weight, sums, n);
    }
}

void caller_luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n)
{
    if (const int32_t only = single_tap(weight); only >= 0) {
        plain_single<true>(rows[only], weight[only], sums, n);
    } else {
        plain_sums<true>(rows[0], rows[1], rows[2], rows[3], weight, sums, n);
    }
}

}  // namespace Filterwerk
