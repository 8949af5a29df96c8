// Per-channel blend modes of two images.
#include <algorithm>
#include <cstdlib>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

// Blends two images channel by channel in integer arithmetic, truncating each division. The
// per-channel function returns -1 for an unknown mode, and the image function probes it once with
// zeros, where each known mode gives 0, so an unknown mode leaves the output untouched. Rows and
// columns are counted from the output alone, so both inputs must be at least that large.
int32_t blend_channel(int32_t mode, int32_t a, int32_t b)
{
    switch (mode) {
    case kBlendMultiply: return a * b / 255;
    case kBlendScreen: return a + b - a * b / 255;
    case kBlendOverlay: return b < 128 ? 2 * a * b / 255 : 255 - 2 * (255 - a) * (255 - b) / 255;
    case kBlendDarken: return std::min(a, b);
    case kBlendLighten: return std::max(a, b);
    // The test for 255 avoids dividing by zero; a = 100, b = 50 gives 12750 / 155 = 82.
    case kBlendColourDodge: return a == 255 ? 255 : std::min(255, b * 255 / (255 - a));
    case kBlendColourBurn: return a == 0 ? 0 : 255 - std::min(255, (255 - b) * 255 / a);
    case kBlendSoftLight: return b - (255 - 2 * a) * (255 - b) * b / 65025;
    case kBlendHardLight: return a < 128 ? 2 * a * b / 255 : 255 - 2 * (255 - a) * (255 - b) / 255;
    case kBlendDifference: return std::abs(b - a);
    case kBlendExclusion: return a + b - 2 * a * b / 255;
    case kBlendLinearBurn: return std::max(0, a + b - 255);
    case kBlendLinearDodge: return std::min(255, a + b);
    default: return -1;
    }
}

void blend_images(const ImageView* a, const ImageView* b, const ImageView* output, int32_t mode)
{
    if (blend_channel(mode, 0, 0) < 0) {
        return;
    }
    for_each_row(output->height, [&](int32_t y) {
        const uint8_t* pa = a->row(y);
        const uint8_t* pb = b->row(y);
        uint8_t* out = output->row(y);
        for (int32_t x = 0, x_end = output->width; x < x_end; ++x) {
            // Alpha lies outside this range, so the output keeps its own.
            for (int c = kRed; c <= kBlue; ++c) {
                out[4 * x + c] = clamp_byte(blend_channel(mode, pa[4 * x + c], pb[4 * x + c]));
            }
        }
    });
}

}  // namespace Filterwerk
