#include "effects-engine/primitives/CallFrame.h"

#include <cstring>

#include "Filterwerk/ResultCodes.h"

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

// The clones let the byte swap become one byte shuffle per vector (the
// baseline instruction set has none); each pixel reads and writes its own
// four bytes only, so in may be out.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void reverse_row(const uint8_t* in, uint8_t* out,
                                                                                     int32_t n)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, in + 4 * x, 4);
        pixel = __builtin_bswap32(pixel);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

}  // namespace

void reverse_pixel_bytes(const ImageView& from, const ImageView& to)
{
    for (int32_t y = 0; y < to.height; ++y) {
        reverse_row(from.row(y), to.row(y), to.width);
    }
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
