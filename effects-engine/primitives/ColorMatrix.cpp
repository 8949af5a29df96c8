#include "effects-engine/primitives/ColorMatrix.h"

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/primitives/VbmiLookup.h"

namespace Filterwerk {

namespace {

struct Matrix {
    int32_t m[16];
    int32_t pre[4];
    int32_t post[4];
};

uint8_t clamp_quotient(int32_t q) { return static_cast<uint8_t>(q < 0 ? 0 : (q > 255 ? 255 : q)); }

// The divisor as a template argument for the usual divisors lets the
// compiler replace the division by a multiplication with the same result;
// integer arithmetic, so the wider vectors of the clones give the same bytes.
// in and out must not overlap.
template <int32_t Divisor>
FILTERWERK_FORM_BODY void apply_row_body(const Matrix& matrix, int32_t divisor, const uint8_t* __restrict in,
                                         uint8_t* __restrict out, int32_t width)
{
    const Matrix k = matrix;
    const int32_t d = Divisor != 0 ? Divisor : divisor;
    for (int32_t x = 0, x_end = width; x < x_end; ++x) {
        int32_t p[4];
        for (int j = 0; j < 4; ++j) {
            p[j] = static_cast<int16_t>(in[4 * x + j] + k.pre[j]);
        }
        for (int c = 0; c < 4; ++c) {
            const int32_t s = k.post[c] + k.m[c] * p[0] + k.m[4 + c] * p[1] + k.m[8 + c] * p[2] + k.m[12 + c] * p[3];
            out[4 * x + c] = clamp_quotient(s / d);
        }
    }
}

template <int32_t Divisor>
FILTERWERK_FORMS_ENTRY
void apply_row(const Matrix& matrix, int32_t divisor, const uint8_t* __restrict in, uint8_t* __restrict out,
               int32_t width)
{
    FILTERWERK_IN_FORMS(apply_row_body<Divisor>(matrix, divisor, in, out, width));
}

// The same with AVX-512 (and below with AVX2) for divisors 1 .. 65535, 16 pixels as 32-bit words
// per vector: the bytes by shifts, the int16 wrap of in + pre by a shift up
// and an arithmetic shift down, the sums in 32-bit lanes as in the plain
// loop. A negative sum gives 0 and one of 256 d or more 255 either way, so
// the dividend is clamped to 0 .. 256 d (below 2^24) and divided exactly by
// the multiplication of ByteQuotient. An output byte whose column is the
// identity (its own input byte times d, no offsets) is that byte. Each
// 64-byte block is read before it is written, so in may be out.
struct FastMatrix {
    Matrix k;
    ByteQuotient quotient;
    int32_t limit;  // 256 d
    bool identity[4];
};

// GCC 12 warns that the undefined vector its unmasked AVX-512 intrinsics
// merge into may be used uninitialised; it is not (every lane is written).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
FILTERWERK_VBMI void vbmi_apply_row(const FastMatrix& f, const uint8_t* in, uint8_t* out, int32_t width)
{
    const __m512i byte_mask = _mm512_set1_epi32(0xFF);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i limit = _mm512_set1_epi32(f.limit);
    const __m512i multiplier = _mm512_set1_epi64(static_cast<int64_t>(f.quotient.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(f.quotient.shift);
    vbmi::for_blocks<false>(in, out, int64_t{width} * 4, [&](__m512i w) FILTERWERK_VBMI {
        __m512i p[4];
        for (int j = 0; j < 4; ++j) {
            const __m512i b = _mm512_and_si512(_mm512_srl_epi32(w, _mm_cvtsi32_si128(8 * j)), byte_mask);
            p[j] = f.k.pre[j] == 0 ? b
                                   : _mm512_srai_epi32(
                                         _mm512_slli_epi32(_mm512_add_epi32(b, _mm512_set1_epi32(f.k.pre[j])), 16), 16);
        }
        __m512i result = zero;
        for (int c = 0; c < 4; ++c) {
            const __m512i lane = _mm512_sll_epi32(byte_mask, _mm_cvtsi32_si128(8 * c));
            if (f.identity[c]) {
                result = _mm512_or_si512(result, _mm512_and_si512(w, lane));
                continue;
            }
            __m512i sum = _mm512_set1_epi32(f.k.post[c]);
            for (int j = 0; j < 4; ++j) {
                if (f.k.m[4 * j + c] != 0) {
                    sum = _mm512_add_epi32(sum, _mm512_mullo_epi32(p[j], _mm512_set1_epi32(f.k.m[4 * j + c])));
                }
            }
            const __m512i a = _mm512_min_epi32(_mm512_max_epi32(sum, zero), limit);
            const __m512i even = _mm512_srl_epi64(_mm512_mul_epu32(a, multiplier), shift);
            const __m512i odd = _mm512_slli_epi64(
                _mm512_srl_epi64(_mm512_mul_epu32(_mm512_srli_epi64(a, 32), multiplier), shift), 32);
            const __m512i q = _mm512_min_epu32(_mm512_or_si512(even, odd), byte_mask);
            result = _mm512_or_si512(result, _mm512_sll_epi32(q, _mm_cvtsi32_si128(8 * c)));
        }
        return result;
    });
}
#pragma GCC diagnostic pop

// The same steps with AVX2, 8 pixels a vector; returns how many pixels it
// did (the whole vectors), the caller's plain loop does the rest.
__attribute__((target("avx2"))) int32_t avx2_apply_row(const FastMatrix& f, const uint8_t* in, uint8_t* out,
                                                       int32_t width)
{
    const __m256i byte_mask = _mm256_set1_epi32(0xFF);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i limit = _mm256_set1_epi32(f.limit);
    const __m256i multiplier = _mm256_set1_epi64x(static_cast<int64_t>(f.quotient.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(f.quotient.shift);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
        __m256i p[4];
        for (int j = 0; j < 4; ++j) {
            const __m256i b = _mm256_and_si256(_mm256_srl_epi32(w, _mm_cvtsi32_si128(8 * j)), byte_mask);
            p[j] = f.k.pre[j] == 0 ? b
                                   : _mm256_srai_epi32(
                                         _mm256_slli_epi32(_mm256_add_epi32(b, _mm256_set1_epi32(f.k.pre[j])), 16), 16);
        }
        __m256i result = zero;
        for (int c = 0; c < 4; ++c) {
            const __m256i lane = _mm256_sll_epi32(byte_mask, _mm_cvtsi32_si128(8 * c));
            if (f.identity[c]) {
                result = _mm256_or_si256(result, _mm256_and_si256(w, lane));
                continue;
            }
            __m256i sum = _mm256_set1_epi32(f.k.post[c]);
            for (int j = 0; j < 4; ++j) {
                if (f.k.m[4 * j + c] != 0) {
                    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(p[j], _mm256_set1_epi32(f.k.m[4 * j + c])));
                }
            }
            const __m256i a = _mm256_min_epi32(_mm256_max_epi32(sum, zero), limit);
            const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(a, multiplier), shift);
            const __m256i odd = _mm256_slli_epi64(
                _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), multiplier), shift), 32);
            const __m256i q = _mm256_min_epu32(_mm256_or_si256(even, odd), byte_mask);
            result = _mm256_or_si256(result, _mm256_sll_epi32(q, _mm_cvtsi32_si128(8 * c)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), result);
    }
    return x;
}

}  // namespace

int32_t color_matrix4x4(const ImageView* source, const ImageView* destination, const int16_t* matrix,
                        int32_t divisor, const int16_t* pre, const int32_t* post)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (divisor == 0) {
        return ERR_BAD_IMAGE;
    }
    Matrix k{};
    for (int i = 0; i < 16; ++i) {
        k.m[i] = matrix[i];
    }
    for (int i = 0; i < 4; ++i) {
        k.pre[i] = pre != nullptr ? pre[i] : 0;
        k.post[i] = post != nullptr ? post[i] : 0;
    }
    using RowFn = void (*)(const Matrix&, int32_t, const uint8_t*, uint8_t*, int32_t);
    RowFn row_fn = apply_row<0>;
    switch (divisor) {
    case 100: row_fn = apply_row<100>; break;
    case 255: row_fn = apply_row<255>; break;
    case 1000: row_fn = apply_row<1000>; break;
    default: break;
    }
    const bool vbmi = byte_lookup_detail::fast_path_available();
    if ((vbmi || isa_available(InstructionSet::avx2)) && divisor > 0 && divisor <= 65535) {
        FastMatrix f{k, byte_quotient_of(static_cast<uint32_t>(divisor)), 256 * divisor, {}};
        for (int c = 0; c < 4; ++c) {
            bool identity = k.pre[c] == 0 && k.post[c] == 0;
            for (int j = 0; j < 4; ++j) {
                identity = identity && k.m[4 * j + c] == (j == c ? divisor : 0);
            }
            f.identity[c] = identity;
        }
        for_each_row(destination->height, [&](int32_t y) {
            const uint8_t* in = source->row(y);
            uint8_t* out = destination->row(y);
            if (!vbmi) {
                const int32_t done = avx2_apply_row(f, in, out, destination->width);
                by_chunks(in + 4 * done, out + 4 * done, destination->width - done,
                          [&](const uint8_t* chunk, uint8_t* to, int32_t n) { row_fn(k, divisor, chunk, to, n); });
            } else if (in == out) {
                vbmi_apply_row(f, in, out, destination->width);
            } else {
                by_chunks(in, out, destination->width,
                          [&](const uint8_t* chunk, uint8_t* to, int32_t n) { vbmi_apply_row(f, chunk, to, n); });
            }
        });
        return OK;
    }
    for_each_row(destination->height, [&](int32_t y) {
        by_chunks(source->row(y), destination->row(y), destination->width,
                  [&](const uint8_t* in, uint8_t* out, int32_t n) { row_fn(k, divisor, in, out, n); });
    });
    return OK;
}

}  // namespace Filterwerk
