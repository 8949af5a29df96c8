// Grey and YCbCr planes and luminance replacement (14-bit fixed point).
#include <cstring>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// Row functions of plain integer code, so the wider clones give the same
// bytes as the default one; they widen the multiplies to 8 or 16 pixels.
// Pixels are read as one 32-bit word and split with shifts (PixelWords.h),
// which the compiler turns into vector code.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void gray_row(const uint8_t* __restrict in,
                                                                                  int32_t n,
                                                                                  uint8_t* __restrict out)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        out[x] = static_cast<uint8_t>(luma_of(channel(v, kRed), channel(v, kGreen), channel(v, kBlue)));
    }
}

__attribute__((target_clones("avx2", "default"))) void ycrcb_row(const uint8_t* __restrict in, int32_t n,
                                                                  uint8_t* __restrict luma_row,
                                                                  uint8_t* __restrict cr_row,
                                                                  uint8_t* __restrict cb_row)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        const int32_t r = channel(v, kRed), b = channel(v, kBlue);
        const int32_t luma = luma_of(r, channel(v, kGreen), b);
        luma_row[x] = static_cast<uint8_t>(luma);
        // Saturated: pure red gives 256, which must not wrap round to 0.
        cr_row[x] = clamp_byte(((r - luma) * 11682 + 2105344) >> 14);
        cb_row[x] = clamp_byte(((b - luma) * 9241 + 2105344) >> 14);
    }
}

// The new luma with the chroma of the pixel around its old luma (given, or
// its own); in and out must not overlap. Pixels are read and written as
// words like above (out keeps its alpha byte), which lets the loop vectorise;
// the 16-lane clone gives the same bytes (integer arithmetic).
template <bool GivenOldLuma>
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void replace_luma_row(
    const uint8_t* __restrict in, const uint8_t* __restrict old_luma, const uint8_t* __restrict new_luma,
    uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        const int32_t r = channel(v, kRed), g = channel(v, kGreen), b = channel(v, kBlue);
        const int32_t y0 = GivenOldLuma ? old_luma[x] : luma_of(r, g, b);
        const auto [red, green, blue] = colour_at_luma(r, b, y0, new_luma[x]);
        const uint32_t result = (load_pixel(out + 4 * x) & 0xFFu) | static_cast<uint32_t>(red) << 8 |
                                static_cast<uint32_t>(green) << 16 | static_cast<uint32_t>(blue) << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

}  // namespace

PixelBuffer gray_plane(const ImageView* image)
{
    PixelBuffer plane(image->width, image->height, 1);
    if (plane.empty()) {
        return plane;
    }
    gray_plane(image, plane.get());
    return plane;
}

void gray_plane(const ImageView* image, const ImageView* plane)
{
    for_each_row(image->height, [&](int32_t y) { gray_row(image->row(y), image->width, plane->row(y)); });
}

void ycrcb_planes(const ImageView* image, uint8_t* y_plane, uint8_t* cr_plane, uint8_t* cb_plane)
{
    const int32_t w = image->width;
    for_each_row(image->height, [&](int32_t y) {
        const size_t base = static_cast<size_t>(y) * w;
        ycrcb_row(image->row(y), w, y_plane + base, cr_plane + base, cb_plane + base);
    });
}

void replace_luma(const ImageView* source, const ImageView* destination, const ImageView* old_luma,
                  const ImageView* new_luma)
{
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* old_row = old_luma != nullptr ? old_luma->row(y) : nullptr;
        const uint8_t* new_row = new_luma->row(y);
        int32_t done = 0;
        by_chunks(source->row(y), destination->row(y), destination->width,
                  [&](const uint8_t* in, uint8_t* out, int32_t n) {
                      if (old_row != nullptr) {
                          replace_luma_row<true>(in, old_row + done, new_row + done, out, n);
                      } else {
                          replace_luma_row<false>(in, nullptr, new_row + done, out, n);
                      }
                      done += n;
                  });
    });
}

}  // namespace Filterwerk
