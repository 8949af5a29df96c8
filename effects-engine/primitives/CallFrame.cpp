#include "effects-engine/primitives/CallFrame.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/StreamingStores.h"

namespace Filterwerk {

int32_t check_array_present(const uint8_t* data, uint32_t length)
{
    if (data == nullptr) {
        return ERR_NULL_REFERENCE;
    }
    if (length == 0) {
        return ERR_OUT_OF_BOUNDS;
    }
    return OK;
}

int32_t check_array_size(uint32_t length, int32_t width, int32_t height)
{
    if (width < 0 || height < 0) {
        return ERR_NO_MEMORY;
    }
    const int64_t pixels = int64_t{width} * height;
    if (pixels >= (int64_t{1} << 30)) {
        return ERR_NO_MEMORY;
    }
    if (pixels == 0) {
        return ERR_BAD_IMAGE;
    }
    if (int64_t{length} < pixels * 4) {
        return ERR_ARRAY_TOO_SHORT;
    }
    return OK;
}

ImageView array_view(const uint8_t* data, int32_t width, int32_t height)
{
    return ImageView{const_cast<uint8_t*>(data), height, width, width * 4};
}

namespace {

// The byte swap on the baseline instruction set, which has no byte shuffle:
// the bytes of each 16-bit half swapped by shifts, then the halves.
inline __m128i reverse_lanes_sse2(__m128i pixels)
{
    const __m128i bytes = _mm_or_si128(_mm_slli_epi16(pixels, 8), _mm_srli_epi16(pixels, 8));
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(bytes, 0xB1), 0xB1);
}

// The clones let the byte swap become one byte shuffle per vector; each
// pixel reads and writes its own four bytes only, so in may be out.
FILTERWERK_FORM_BODY void reverse_row_body(const uint8_t* in, uint8_t* out, int32_t n)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, in + 4 * x, 4);
        pixel = __builtin_bswap32(pixel);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void reverse_row_forms(const uint8_t* in, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_FORMS(reverse_row_body(in, out, n));
}

// The plain form, which the compiler leaves a byte swap a pixel: four pixels
// a step on the baseline's lanes, each vector read before it is written.
void reverse_row(const uint8_t* in, uint8_t* out, int32_t n)
{
    if (compiled_form() != CompiledForm::plain) {
        reverse_row_forms(in, out, n);
        return;
    }
    int32_t x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), reverse_lanes_sse2(pixels));
    }
    reverse_row_body(in + 4 * x, out + 4 * x, n - x);
}

FILTERWERK_FORM_BODY void reverse_row_twice_body(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                 uint8_t* __restrict copy, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, in + 4 * x, 4);
        pixel = __builtin_bswap32(pixel);
        std::memcpy(out + 4 * x, &pixel, 4);
        std::memcpy(copy + 4 * x, &pixel, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void reverse_row_twice_forms(const uint8_t* __restrict in, uint8_t* __restrict out, uint8_t* __restrict copy,
                             int32_t n)
{
    FILTERWERK_IN_FORMS(reverse_row_twice_body(in, out, copy, n));
}

// As reverse_row, into two rows at once.
void reverse_row_twice(const uint8_t* __restrict in, uint8_t* __restrict out, uint8_t* __restrict copy, int32_t n)
{
    if (compiled_form() != CompiledForm::plain) {
        reverse_row_twice_forms(in, out, copy, n);
        return;
    }
    int32_t x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i pixels = reverse_lanes_sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), pixels);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + 4 * x), pixels);
    }
    reverse_row_twice_body(in + 4 * x, out + 4 * x, copy + 4 * x, n - x);
}

// The byte swap as one shuffle of eight pixels, stored past the cache where
// out is 4-byte aligned (whole pixels up to the first 32-byte boundary);
// in and out do not overlap.
__attribute__((target("avx2"))) void reverse_row_streamed_avx2(const uint8_t* in, uint8_t* out, int32_t n)
{
    const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                                             5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const auto misaligned = reinterpret_cast<uintptr_t>(out) % 32;
    if (misaligned % 4 != 0) {
        reverse_row(in, out, n);
        return;
    }
    const int32_t head = std::min(n, static_cast<int32_t>((32 - misaligned) % 32 / 4));
    reverse_row(in, out, head);
    int32_t x = head;
    for (; x + 8 <= n; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out + 4 * x), _mm256_shuffle_epi8(pixels, reverse));
    }
    reverse_row(in + 4 * x, out + 4 * x, n - x);
}

// reverse_row_twice with copy's stores streamed (whole pixels up to its
// first 32-byte boundary first); out's are not.
__attribute__((target("avx2"))) void reverse_row_twice_streamed_avx2(const uint8_t* in, uint8_t* out, uint8_t* copy,
                                                                    int32_t n)
{
    const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                                             5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const auto misaligned = reinterpret_cast<uintptr_t>(copy) % 32;
    if (misaligned % 4 != 0) {
        reverse_row_twice(in, out, copy, n);
        return;
    }
    const int32_t head = std::min(n, static_cast<int32_t>((32 - misaligned) % 32 / 4));
    reverse_row_twice(in, out, copy, head);
    int32_t x = head;
    for (; x + 8 <= n; x += 8) {
        const __m256i pixels =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x)), reverse);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), pixels);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(copy + 4 * x), pixels);
    }
    reverse_row_twice(in + 4 * x, out + 4 * x, copy + 4 * x, n - x);
}

// reverse_row_streamed_avx2 on four pixels a step.
void reverse_row_streamed_sse2(const uint8_t* in, uint8_t* out, int32_t n)
{
    const auto misaligned = reinterpret_cast<uintptr_t>(out) % 16;
    if (misaligned % 4 != 0) {
        reverse_row(in, out, n);
        return;
    }
    const int32_t head = std::min(n, static_cast<int32_t>((16 - misaligned) % 16 / 4));
    reverse_row(in, out, head);
    int32_t x = head;
    for (; x + 4 <= n; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4 * x), reverse_lanes_sse2(pixels));
    }
    reverse_row(in + 4 * x, out + 4 * x, n - x);
}

// reverse_row_twice_streamed_avx2 on four pixels a step.
void reverse_row_twice_streamed_sse2(const uint8_t* in, uint8_t* out, uint8_t* copy, int32_t n)
{
    const auto misaligned = reinterpret_cast<uintptr_t>(copy) % 16;
    if (misaligned % 4 != 0) {
        reverse_row_twice(in, out, copy, n);
        return;
    }
    const int32_t head = std::min(n, static_cast<int32_t>((16 - misaligned) % 16 / 4));
    reverse_row_twice(in, out, copy, head);
    int32_t x = head;
    for (; x + 4 <= n; x += 4) {
        const __m128i pixels = reverse_lanes_sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), pixels);
        _mm_stream_si128(reinterpret_cast<__m128i*>(copy + 4 * x), pixels);
    }
    reverse_row_twice(in + 4 * x, out + 4 * x, copy + 4 * x, n - x);
}

bool streams_picture(const ImageView& to)
{
    return streams(static_cast<size_t>(to.height) * static_cast<size_t>(to.width) * 4);
}

}  // namespace

void reverse_pixel_bytes(const ImageView& from, const ImageView& to)
{
    if (from.data == to.data || !streams_picture(to)) {
        for (int32_t y = 0; y < to.height; ++y) {
            reverse_row(from.row(y), to.row(y), to.width);
        }
        return;
    }
    const bool avx2 = isa_available(InstructionSet::avx2);
    for (int32_t y = 0; y < to.height; ++y) {
        if (avx2) {
            reverse_row_streamed_avx2(from.row(y), to.row(y), to.width);
        } else {
            reverse_row_streamed_sse2(from.row(y), to.row(y), to.width);
        }
    }
    stream_fence();
}

void reverse_pixel_bytes_twice(const ImageView& from, const ImageView& to, const ImageView& copy)
{
    if (!streams_picture(to)) {
        for (int32_t y = 0; y < to.height; ++y) {
            reverse_row_twice(from.row(y), to.row(y), copy.row(y), to.width);
        }
        return;
    }
    const bool avx2 = isa_available(InstructionSet::avx2);
    for (int32_t y = 0; y < to.height; ++y) {
        if (avx2) {
            reverse_row_twice_streamed_avx2(from.row(y), to.row(y), copy.row(y), to.width);
        } else {
            reverse_row_twice_streamed_sse2(from.row(y), to.row(y), copy.row(y), to.width);
        }
    }
    stream_fence();
}

PixelBuffer image_from_array(const uint8_t* data, int32_t width, int32_t height)
{
    PixelBuffer image(width, height, 4);
    if (!image.empty()) {
        reverse_pixel_bytes(array_view(data, width, height), image.view());
    }
    return image;
}

}  // namespace Filterwerk
