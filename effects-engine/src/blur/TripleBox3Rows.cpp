// Three passes of the 3 x 3 box blur over rows of channel planes.
//
// Each pass of box_blur_colour_rows with a window of 3 filters a row
// horizontally, then the filtered rows vertically, edges repeated, each
// output the byte trunc(s x (1 / 3.0f)) of its three-element sum s. For
// every s in 0..765 that is floor(s / 3) and (s x 21846) >> 16 (a test checks
// each s): the sums in 16-bit lanes and one vpmulhuw, the rows between the
// steps bytes. A pass's vertical step takes the horizontal rows y - 1, y and
// y + 1 (clamped to the picture), so it can give row y once row y + 1 has
// come; the three passes give row y once source row y + 3 has come in. The
// steps of one incoming row (source to planes, the horizontal and vertical
// step of each pass, planes to pixels) run over chunks of the row, each step
// a few elements behind the one before, whose output it reads while that
// is in the first-level cache. Integer steps only, so the plain loops' clones
// and the AVX2 and AVX-512 loops give the same bytes.
#include "effects-engine/src/blur/TripleBox3Rows.h"

#include <immintrin.h>

#include <algorithm>
#include <utility>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

enum class Kind { in, horizontal, vertical, out };

// Elements of a row each step covers before the next step follows.
constexpr int32_t kChunk = 512;

// Rows of planes: the source's, the two between the passes, the last
// pass's output, and each pass's three horizontal rows.
constexpr int32_t kSourceRow = 0, kBetweenRow = 1, kOutRow = 3, kRingRows = 4, kPlaneRows = kRingRows + 9;

[[gnu::always_inline]] inline uint8_t third(uint32_t sum) { return static_cast<uint8_t>(sum * 21846u >> 16); }

}  // namespace

struct TripleBox3Rows::Step {
    Kind kind;
    // The horizontal step's input row (kind horizontal: in[0]), the vertical
    // step's rows y - 1, y, y + 1, or the source pixels (kind in).
    uint8_t* in[3];
    const uint8_t* source;
    uint8_t* out;
    uint8_t* pixels;
};

namespace {

using Step = TripleBox3Rows::Step;

// The repeated edges of a horizontal step's input planes, for the elements
// [a, b) it is about to make.
[[gnu::always_inline]] inline void repeat_edges(const Step& step, int32_t a, int32_t b, int32_t width, int32_t stride)
{
    for (int32_t c = 0; c < 3; ++c) {
        uint8_t* const in = step.in[0] + c * stride + 1;
        if (a == 0) {
            in[-1] = in[0];
        }
        if (b == width) {
            in[width] = in[width - 1];
        }
    }
}

// Elements [a, b) of each plane of one step, in plain loops.
[[gnu::always_inline]] inline void plain_step(const Step& step, int32_t a, int32_t b, int32_t stride)
{
    switch (step.kind) {
    case Kind::in: {
        const uint8_t* __restrict const pixels = step.source;
        uint8_t* __restrict const r = step.out + 1;
        uint8_t* __restrict const g = r + stride;
        uint8_t* __restrict const bl = g + stride;
        for (int32_t x = a; x < b; ++x) {
            r[x] = pixels[4 * x + kRed];
            g[x] = pixels[4 * x + kGreen];
            bl[x] = pixels[4 * x + kBlue];
        }
        break;
    }
    case Kind::horizontal:
        for (int32_t c = 0; c < 3; ++c) {
            const uint8_t* __restrict const in = step.in[0] + c * stride + 1;
            uint8_t* __restrict const out = step.out + c * stride + 1;
            for (int32_t x = a; x < b; ++x) {
                out[x] = third(static_cast<uint16_t>(in[x - 1] + in[x] + in[x + 1]));
            }
        }
        break;
    case Kind::vertical:
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t at = c * stride + 1;
            const uint8_t* __restrict const up = step.in[0] + at;
            const uint8_t* __restrict const middle = step.in[1] + at;
            const uint8_t* __restrict const down = step.in[2] + at;
            uint8_t* __restrict const out = step.out + at;
            for (int32_t x = a; x < b; ++x) {
                out[x] = third(static_cast<uint16_t>(up[x] + middle[x] + down[x]));
            }
        }
        break;
    case Kind::out: {
        const uint8_t* __restrict const r = step.in[0] + 1;
        const uint8_t* __restrict const g = r + stride;
        const uint8_t* __restrict const bl = g + stride;
        uint8_t* __restrict const pixels = step.pixels;
        for (int32_t x = a; x < b; ++x) {
            pixels[4 * x + kAlpha] = 0;
            pixels[4 * x + kRed] = r[x];
            pixels[4 * x + kGreen] = g[x];
            pixels[4 * x + kBlue] = bl[x];
        }
        break;
    }
    }
}

// GCC 12 warns of the undefined upper halves its own intrinsics' headers
// leave in set1 and the casts; no value here reads them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#define FILTERWERK_BOX3 __attribute__((target("arch=x86-64-v4"), always_inline)) inline

// The lanes [x, x + 64) of a range ending at b: all, or the first b - x.
FILTERWERK_BOX3 __mmask64 lanes_before(int32_t x, int32_t b)
{
    return b - x >= 64 ? ~__mmask64{0} : _bzhi_u64(~uint64_t{0}, static_cast<uint32_t>(b - x));
}

// third() of the sums of three byte vectors, byte by byte: each byte's
// 16-bit sum in the unpacked halves (the same unpacking for all three, and
// the pack puts the bytes back in their places), then the high half of its
// product by 21846.
FILTERWERK_BOX3 __m512i third_of_sum(__m512i u, __m512i v, __m512i w)
{
    const __m512i zero = _mm512_setzero_si512(), m = _mm512_set1_epi16(21846);
    const __m512i low = _mm512_add_epi16(_mm512_add_epi16(_mm512_unpacklo_epi8(u, zero), _mm512_unpacklo_epi8(v, zero)),
                                         _mm512_unpacklo_epi8(w, zero));
    const __m512i high = _mm512_add_epi16(
        _mm512_add_epi16(_mm512_unpackhi_epi8(u, zero), _mm512_unpackhi_epi8(v, zero)), _mm512_unpackhi_epi8(w, zero));
    return _mm512_packus_epi16(_mm512_mulhi_epu16(low, m), _mm512_mulhi_epu16(high, m));
}

// 16 bytes of a plane as byte k of 16 words.
FILTERWERK_BOX3 __m512i word_bytes(__mmask16 mask, const uint8_t* plane, int k)
{
    return _mm512_slli_epi32(_mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(mask, plane)), 8 * k);
}

// Elements [a, b) of each plane of one step, 64 a step, the last step's
// lanes masked (masked lanes are neither read nor written).
FILTERWERK_BOX3 void avx512_step(const Step& step, int32_t a, int32_t b, int32_t stride)
{
    switch (step.kind) {
    case Kind::in: {
        // Each pixel's channel c is byte c of its 32-bit word: vpmovdb
        // keeps the low byte of each word shifted down by 8 c.
        uint8_t* const planes = step.out + 1;
        for (int32_t x = a; x < b; x += 16) {
            const auto mask = static_cast<__mmask16>(lanes_before(x, b));
            const __m512i p = _mm512_maskz_loadu_epi32(mask, step.source + 4 * x);
            _mm512_mask_cvtepi32_storeu_epi8(planes + x, mask, _mm512_srli_epi32(p, 8 * kRed));
            _mm512_mask_cvtepi32_storeu_epi8(planes + stride + x, mask, _mm512_srli_epi32(p, 8 * kGreen));
            _mm512_mask_cvtepi32_storeu_epi8(planes + 2 * stride + x, mask, _mm512_srli_epi32(p, 8 * kBlue));
        }
        break;
    }
    case Kind::horizontal: {
        const uint8_t* const in = step.in[0] + 1;
        uint8_t* const out = step.out + 1;
        for (int32_t x = a; x < b; x += 64) {
            const __mmask64 mask = lanes_before(x, b);
            for (int32_t at = x; at < x + 3 * stride; at += stride) {
                _mm512_mask_storeu_epi8(out + at, mask,
                                        third_of_sum(_mm512_maskz_loadu_epi8(mask, in + at - 1),
                                                     _mm512_maskz_loadu_epi8(mask, in + at),
                                                     _mm512_maskz_loadu_epi8(mask, in + at + 1)));
            }
        }
        break;
    }
    case Kind::vertical: {
        const uint8_t *const up = step.in[0] + 1, *const middle = step.in[1] + 1, *const down = step.in[2] + 1;
        uint8_t* const out = step.out + 1;
        for (int32_t x = a; x < b; x += 64) {
            const __mmask64 mask = lanes_before(x, b);
            for (int32_t at = x; at < x + 3 * stride; at += stride) {
                _mm512_mask_storeu_epi8(out + at, mask,
                                        third_of_sum(_mm512_maskz_loadu_epi8(mask, up + at),
                                                     _mm512_maskz_loadu_epi8(mask, middle + at),
                                                     _mm512_maskz_loadu_epi8(mask, down + at)));
            }
        }
        break;
    }
    case Kind::out: {
        // Red, green and blue into bytes 1, 2 and 3 of each pixel's word,
        // alpha 0 (0xFE: the three ORed).
        const uint8_t* const planes = step.in[0] + 1;
        for (int32_t x = a; x < b; x += 16) {
            const auto mask = static_cast<__mmask16>(lanes_before(x, b));
            const __m512i words = _mm512_ternarylogic_epi32(word_bytes(mask, planes + x, kRed),
                                                            word_bytes(mask, planes + stride + x, kGreen),
                                                            word_bytes(mask, planes + 2 * stride + x, kBlue), 0xFE);
            _mm512_mask_storeu_epi32(step.pixels + 4 * x, mask, words);
        }
        break;
    }
    }
}

#pragma GCC diagnostic pop

#define FILTERWERK_BOX3_AVX2 __attribute__((target("avx2"), always_inline)) inline

// third_of_sum with AVX2.
FILTERWERK_BOX3_AVX2 __m256i third_of_sum_avx2(__m256i u, __m256i v, __m256i w)
{
    const __m256i zero = _mm256_setzero_si256(), m = _mm256_set1_epi16(21846);
    const __m256i low = _mm256_add_epi16(_mm256_add_epi16(_mm256_unpacklo_epi8(u, zero), _mm256_unpacklo_epi8(v, zero)),
                                         _mm256_unpacklo_epi8(w, zero));
    const __m256i high = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_unpackhi_epi8(u, zero), _mm256_unpackhi_epi8(v, zero)), _mm256_unpackhi_epi8(w, zero));
    return _mm256_packus_epi16(_mm256_mulhi_epu16(low, m), _mm256_mulhi_epu16(high, m));
}

FILTERWERK_BOX3_AVX2 __m256i load32(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// 8 bytes of a plane as byte k of 8 words.
FILTERWERK_BOX3_AVX2 __m256i word_bytes_avx2(const uint8_t* plane, int k)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plane));
    return _mm256_slli_epi32(_mm256_cvtepu8_epi32(bytes), 8 * k);
}

// The sums of three rows of planes, 32 elements a step; plain_step the rest.
FILTERWERK_BOX3_AVX2 int32_t avx2_sums(const uint8_t* const (&rows)[3], int32_t offset, uint8_t* out, int32_t a,
                                       int32_t b, int32_t stride)
{
    int32_t x = a;
    for (; x + 32 <= b; x += 32) {
        for (int32_t at = x; at < x + 3 * stride; at += stride) {
            const __m256i result = third_of_sum_avx2(load32(rows[0] + at - offset), load32(rows[1] + at),
                                                     load32(rows[2] + at + offset));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), result);
        }
    }
    return x;
}

// Elements [a, b) of each plane of one step with AVX2, whole vectors, the
// rest through plain_step.
__attribute__((target("avx2"))) void avx2_step(const Step& step, int32_t a, int32_t b, int32_t stride)
{
    int32_t x = a;
    switch (step.kind) {
    case Kind::in: {
        // Byte c of each pixel word gathered into the low four bytes of its
        // 128-bit half, then the two halves' four side by side.
        uint8_t* const planes = step.out + 1;
        const __m256i halves = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
        for (; x + 8 <= b; x += 8) {
            const __m256i p = load32(step.source + 4 * x);
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t k = kRed + c;
                const __m256i order = _mm256_broadcastsi128_si256(_mm_setr_epi8(
                    static_cast<char>(k), static_cast<char>(k + 4), static_cast<char>(k + 8),
                    static_cast<char>(k + 12), -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128));
                const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(p, order), halves);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(planes + c * stride + x), _mm256_castsi256_si128(bytes));
            }
        }
        break;
    }
    case Kind::horizontal: {
        const uint8_t* const in = step.in[0] + 1;
        const uint8_t* const rows[3] = {in, in, in};
        x = avx2_sums(rows, 1, step.out + 1, a, b, stride);
        break;
    }
    case Kind::vertical: {
        const uint8_t* const rows[3] = {step.in[0] + 1, step.in[1] + 1, step.in[2] + 1};
        x = avx2_sums(rows, 0, step.out + 1, a, b, stride);
        break;
    }
    case Kind::out: {
        const uint8_t* const planes = step.in[0] + 1;
        for (; x + 8 <= b; x += 8) {
            const __m256i words =
                _mm256_or_si256(_mm256_or_si256(word_bytes_avx2(planes + x, kRed), word_bytes_avx2(planes + stride + x, kGreen)),
                                word_bytes_avx2(planes + 2 * stride + x, kBlue));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(step.pixels + 4 * x), words);
        }
        break;
    }
    }
    plain_step(step, x, b, stride);
}

// The steps over the row chunk by chunk, step k kChunk elements at a time k
// elements behind the chunk: a horizontal step's output x reads its input up
// to x + 1, which the step before made in this chunk or an earlier one.
#define FILTERWERK_CHUNKED_STEPS(step_of)                                                                     \
    for (int32_t start = 0; start - (count - 1) < width; start += kChunk) {                                   \
        for (int32_t k = 0; k < count; ++k) {                                                                 \
            const int32_t a = std::max(0, start - k), b = std::min(width, start + kChunk - k);                \
            if (a < b) {                                                                                      \
                if (steps[k].kind == Kind::horizontal) {                                                      \
                    repeat_edges(steps[k], a, b, width, stride);                                              \
                }                                                                                             \
                step_of(steps[k], a, b, stride);                                                              \
            }                                                                                                 \
        }                                                                                                     \
    }

FILTERWERK_FORM_BODY void plain_steps_body(const Step* steps, int32_t count, int32_t width, int32_t stride)
{
    FILTERWERK_CHUNKED_STEPS(plain_step)
}

FILTERWERK_FORMS_ENTRY
void plain_steps(const Step* steps, int32_t count, int32_t width, int32_t stride)
{
    FILTERWERK_IN_AVX2_FORMS(plain_steps_body(steps, count, width, stride));
}

__attribute__((target("avx2"))) void avx2_steps(const Step* steps, int32_t count, int32_t width, int32_t stride)
{
    FILTERWERK_CHUNKED_STEPS(avx2_step)
}

__attribute__((target("arch=x86-64-v4"))) void avx512_steps(const Step* steps, int32_t count, int32_t width,
                                                             int32_t stride)
{
    FILTERWERK_CHUNKED_STEPS(avx512_step)
}

#undef FILTERWERK_CHUNKED_STEPS

}  // namespace

TripleBox3Rows::TripleBox3Rows(int32_t width, int32_t height, BlurredRow rows, RowBuild build)
    : build_(build),
      width_(width),
      height_(height),
      // Each plane's row and its two edge elements, rounded up to 64 bytes.
      plane_stride_((width + 2 + 63) / 64 * 64),
      rows_(std::move(rows)),
      planes_(3 * plane_stride_, kPlaneRows, 1),
      pixels_(width, 1, 4)
{
}

uint8_t* TripleBox3Rows::plane_row(int32_t index) const
{
    return planes_->row(index);
}

uint8_t* TripleBox3Rows::ring_row(int32_t pass, int32_t y) const
{
    return plane_row(kRingRows + 3 * pass + std::clamp(y, 0, height_ - 1) % 3);
}

void TripleBox3Rows::add_received(int32_t pass, int32_t r, Step* steps, int32_t& count) const
{
    if (r < 1) {
        return;
    }
    // Vertical row y = r - 1 from the horizontal rows y - 1, y and y + 1 = r.
    const int32_t y = r - 1;
    uint8_t* const out = plane_row(pass < 2 ? kBetweenRow + pass : kOutRow);
    steps[count++] = {Kind::vertical, {ring_row(pass, y - 1), ring_row(pass, y), ring_row(pass, r)}, nullptr, out,
                      nullptr};
    if (pass < 2) {
        steps[count++] = {Kind::horizontal, {out, nullptr, nullptr}, nullptr, ring_row(pass + 1, y), nullptr};
        add_received(pass + 1, y, steps, count);
    } else {
        steps[count++] = {Kind::out, {out, nullptr, nullptr}, nullptr, nullptr, pixels_->row(0)};
    }
}

void TripleBox3Rows::run(const Step* steps, int32_t count, int32_t out_row)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build_ == RowBuild::wide) {
        avx512_steps(steps, count, width_, plane_stride_);
    } else if (avx2) {
        avx2_steps(steps, count, width_, plane_stride_);
    } else {
        plain_steps(steps, count, width_, plane_stride_);
    }
    if (steps[count - 1].kind == Kind::out) {
        rows_(out_row, pixels_->row(0));
    }
}

void TripleBox3Rows::push(const uint8_t* row)
{
    const int32_t r = received_++;
    Step steps[8];
    int32_t count = 0;
    uint8_t* const source = plane_row(kSourceRow);
    steps[count++] = {Kind::in, {}, row, source, nullptr};
    steps[count++] = {Kind::horizontal, {source, nullptr, nullptr}, nullptr, ring_row(0, r), nullptr};
    add_received(0, r, steps, count);
    // Every pass gives its row y three passes' rows later: row r - 3.
    run(steps, count, r - 3);
    if (received_ < height_) {
        return;
    }
    // The last rows of each pass, whose row below is their own.
    for (int32_t pass = 0; pass < 3; ++pass) {
        const int32_t y = height_ - 1;
        count = 0;
        uint8_t* const out = plane_row(pass < 2 ? kBetweenRow + pass : kOutRow);
        steps[count++] = {Kind::vertical, {ring_row(pass, y - 1), ring_row(pass, y), ring_row(pass, y)}, nullptr,
                          out, nullptr};
        if (pass < 2) {
            steps[count++] = {Kind::horizontal, {out, nullptr, nullptr}, nullptr, ring_row(pass + 1, y), nullptr};
            add_received(pass + 1, y, steps, count);
        } else {
            steps[count++] = {Kind::out, {out, nullptr, nullptr}, nullptr, nullptr, pixels_->row(0)};
        }
        // Pass p's last row, and the rows of the later passes it completes.
        run(steps, count, y - (2 - pass));
    }
}

}  // namespace Filterwerk
