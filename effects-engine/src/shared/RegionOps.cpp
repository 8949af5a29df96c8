// Copies, table composition and padding of the shared filters.
#include <algorithm>
#include <cstring>

#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// Moves bytes without changing their values, except that table composition looks them up: whole
// rows are copied between images, two 256-entry tables become one, and a picture is enlarged by
// repeating its edges.
void copy_image(const ImageView* source, const ImageView* destination)
{
    // Copying a row onto itself with memcpy would be undefined as well as useless.
    if (source->data == destination->data) {
        return;
    }
    const size_t row_bytes = static_cast<size_t>(source->width) * 4;
    for (int32_t y = 0; y < source->height; ++y) {
        std::memcpy(destination->row(y), source->row(y), row_bytes);
    }
}

void compose_lut(const uint8_t* first, const uint8_t* second, uint8_t* out)
{
    // Built aside because out may be first or second, whose entries are still being read.
    uint8_t composed[256];
    for (int i = 0; i < 256; ++i) {
        composed[i] = second[first[i]];
    }
    std::memcpy(out, composed, 256);
}

PixelBuffer pad_image(const ImageView* source, int32_t bytes_per_pixel, int32_t top, int32_t bottom, int32_t left,
                      int32_t right)
{
    // Summed in 64 bits so that the test against INT32_MAX sees the true size.
    const int64_t width = int64_t{left} + source->width + right;
    const int64_t height = int64_t{top} + source->height + bottom;
    if (top < 0 || bottom < 0 || left < 0 || right < 0 || width > INT32_MAX || height > INT32_MAX ||
        source->width <= 0 || source->height <= 0) {
        return PixelBuffer();
    }
    PixelBuffer padded(static_cast<int32_t>(width), static_cast<int32_t>(height), bytes_per_pixel);
    if (padded.empty()) {
        return padded;
    }
    const size_t bpp = static_cast<size_t>(bytes_per_pixel);
    const size_t row_bytes = static_cast<size_t>(source->width) * bpp;
    for (int32_t y = 0; y < padded->height; ++y) {
        // Rows above the picture repeat its first row and rows below its last: with top = 2, y =
        // 0, 1 and 2 all read row 0. The corners thereby repeat the corner pixels.
        const int32_t sy = std::clamp(y - top, 0, source->height - 1);
        const uint8_t* in = source->row(sy);
        uint8_t* out = padded->row(y);
        for (int32_t i = 0, i_end = left; i < i_end; ++i) {
            std::memcpy(out + i * bpp, in, bpp);
        }
        std::memcpy(out + left * bpp, in, row_bytes);
        uint8_t* tail = out + left * bpp + row_bytes;
        for (int32_t i = 0, i_end = right; i < i_end; ++i) {
            // The source row's last pixel starts bpp bytes before its end.
            std::memcpy(tail + i * bpp, in + row_bytes - bpp, bpp);
        }
    }
    return padded;
}

}  // namespace Filterwerk
