#pragma once
// Helpers of the call frame that every engine static wraps around its core:
// checking the caller's arrays against their sizes before anything is
// allocated or written, and turning the caller's blue, green, red, alpha
// arrays into engine images (alpha, red, green, blue) and back.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/PixelBuffer.h"

namespace Filterwerk {

// ERR_NULL_REFERENCE for a null array, ERR_OUT_OF_BOUNDS for an empty one,
// else 0.
int32_t check_array_present(const uint8_t* data, uint32_t length);

// The sizes of a 4-byte image held by an array of length bytes:
// ERR_NO_MEMORY for a negative size or width x height >= 2^30 (the byte count
// does not fit in 32 bits), ERR_BAD_IMAGE for a zero width or height,
// ERR_ARRAY_TOO_SHORT when length < width x height x 4, else 0. Computed in 64
// bits.
int32_t check_array_size(uint32_t length, int32_t width, int32_t height);

// The array as a packed 4-byte image (no copy).
ImageView array_view(const uint8_t* data, int32_t width, int32_t height);

// Reverses the four bytes of every pixel: caller order to engine order and
// back. The two views have the same size; they may be the same memory. Into
// other memory larger than the cache the stores are streamed
// (StreamingStores.h), at every instruction level (the baseline's 16-byte
// stores where the cap allows no AVX2); in place they are not, as the lines
// are read first anyway.
void reverse_pixel_bytes(const ImageView& from, const ImageView& to);

// The same into two views at once (the source's picture and the
// destination that starts as its copy), reading from once; the three do not
// overlap.
void reverse_pixel_bytes_twice(const ImageView& from, const ImageView& to, const ImageView& copy);

// A new engine image holding the array's pixels in engine order; empty when
// the allocation fails.
PixelBuffer image_from_array(const uint8_t* data, int32_t width, int32_t height);

}  // namespace Filterwerk
