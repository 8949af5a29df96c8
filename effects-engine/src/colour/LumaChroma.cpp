// Grey and YCbCr planes and luminance replacement (14-bit fixed point).
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Planes of 8 MB or more are streamed past the caches (as apply_luts4 does):
// a consumer reads them from the first row on, long gone from the caches by
// the end of such a pass, and the stores then need not read the lines first.
constexpr int64_t kStreamedBytes = int64_t{8} << 20;

PlaneStores stores_for(int64_t plane_bytes)
{
    return plane_bytes >= kStreamedBytes ? PlaneStores::streamed : PlaneStores::cached;
}

// The new luma with the chroma of the pixel around its old luma (given, or
// its own); in and out must not overlap. Pixels are read and written as one
// 32-bit word split with shifts (PixelWords.h; out keeps its alpha byte),
// which lets the loop vectorise;
// the 16-lane clone gives the same bytes (integer arithmetic).
template <bool GivenOldLuma>
FILTERWERK_FORM_BODY void replace_luma_row_body(const uint8_t* __restrict in, const uint8_t* __restrict old_luma,
                                                const uint8_t* __restrict new_luma, uint8_t* __restrict out, int32_t n)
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

template <bool GivenOldLuma>
FILTERWERK_FORMS_ENTRY
void replace_luma_row(const uint8_t* __restrict in, const uint8_t* __restrict old_luma,
                      const uint8_t* __restrict new_luma, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(replace_luma_row_body<GivenOldLuma>(in, old_luma, new_luma, out, n));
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
    const PlaneStores stores = stores_for(int64_t{image->width} * image->height);
    const RowBuild build = best_row_build();
    for_each_row(image->height,
                 [&](int32_t y) { luma_plane_row(image->row(y), plane->row(y), image->width, stores, build); });
}

void ycrcb_planes(const ImageView* image, uint8_t* y_plane, uint8_t* cr_plane, uint8_t* cb_plane)
{
    const int32_t w = image->width;
    const PlaneStores stores = stores_for(3 * int64_t{w} * image->height);
    const RowBuild build = best_row_build();
    for_each_row(image->height, [&](int32_t y) {
        const size_t base = static_cast<size_t>(y) * w;
        ycrcb_plane_row(image->row(y), y_plane + base, cr_plane + base, cb_plane + base, w, stores, build);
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
