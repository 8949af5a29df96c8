// Per-channel blend modes of two images.
#include <algorithm>
#include <cstdlib>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// Works on bytes 0..255, with b as the backdrop where the formula is not symmetric. Products come
// before the divisions, which truncate, and the largest, in soft light, is about 4.1 million, so
// int32_t holds them all. An unknown mode gives -1, which no listed mode returns for byte inputs.
int32_t blend_channel(int32_t mode, int32_t a, int32_t b)
{
    switch (mode) {
    case kBlendMultiply: return a * b / 255;
    case kBlendScreen: return a + b - a * b / 255;
    // The backdrop b picks the branch; hard light is the same formula with a picking it. For a =
    // 100, b = 50 gives 10000 / 255 = 39, and b = 200 gives 255 - 17050 / 255 = 189.
    case kBlendOverlay: return b < 128 ? 2 * a * b / 255 : 255 - 2 * (255 - a) * (255 - b) / 255;
    case kBlendDarken: return std::min(a, b);
    case kBlendLighten: return std::max(a, b);
    // The test on 255 keeps the divisor from being zero, so a = 255 gives 255 even over b = 0. For
    // a = 128, b = 100: 25500 / 127 = 200.
    case kBlendColourDodge: return a == 255 ? 255 : std::min(255, b * 255 / (255 - a));
    // Here a = 0 would divide by zero and gives 0 instead, even over b = 255.
    case kBlendColourBurn: return a == 0 ? 0 : 255 - std::min(255, (255 - b) * 255 / a);
    // The subtracted term changes sign at a = 127.5: over b = 128, a = 0 gives 128 - 63 = 65 and a
    // = 255 gives 128 + 63 = 191.
    case kBlendSoftLight: return b - (255 - 2 * a) * (255 - b) * b / 65025;
    case kBlendHardLight: return a < 128 ? 2 * a * b / 255 : 255 - 2 * (255 - a) * (255 - b) / 255;
    case kBlendDifference: return std::abs(b - a);
    case kBlendExclusion: return a + b - 2 * a * b / 255;
    case kBlendLinearBurn: return std::max(0, a + b - 255);
    case kBlendLinearDodge: return std::min(255, a + b);
    default: return -1;
    }
}

namespace {

// One row of one mode: each output byte from the two input bytes at its own
// index only, so the output may be either input (ivdep) and the loop still
// vectorises; integer arithmetic, so every clone gives the same bytes.
template <int32_t Mode>
FILTERWERK_FORM_BODY void blend_row_body(const uint8_t* pa, const uint8_t* pb, uint8_t* out, int32_t n)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        // Alpha lies outside this range, so the output keeps the alpha it already held.
        for (int c = kRed; c <= kBlue; ++c) {
            out[4 * x + c] = clamp_byte(blend_channel(Mode, pa[4 * x + c], pb[4 * x + c]));
        }
    }
}

// With the mode a template argument, the switch in blend_channel can be resolved at compile time
// instead of per byte.
template <int32_t Mode>
FILTERWERK_FORMS_ENTRY
void blend_row(const uint8_t* pa, const uint8_t* pb, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(blend_row_body<Mode>(pa, pb, out, n));
}

using BlendRow = void (*)(const uint8_t*, const uint8_t*, uint8_t*, int32_t);

// A mode needs a case here as well as in blend_channel, or blend_images ignores it.
BlendRow blend_row_for(int32_t mode)
{
    switch (mode) {
    case kBlendMultiply: return blend_row<kBlendMultiply>;
    case kBlendScreen: return blend_row<kBlendScreen>;
    case kBlendOverlay: return blend_row<kBlendOverlay>;
    case kBlendDarken: return blend_row<kBlendDarken>;
    case kBlendLighten: return blend_row<kBlendLighten>;
    case kBlendColourDodge: return blend_row<kBlendColourDodge>;
    case kBlendColourBurn: return blend_row<kBlendColourBurn>;
    case kBlendSoftLight: return blend_row<kBlendSoftLight>;
    case kBlendHardLight: return blend_row<kBlendHardLight>;
    case kBlendDifference: return blend_row<kBlendDifference>;
    case kBlendExclusion: return blend_row<kBlendExclusion>;
    case kBlendLinearBurn: return blend_row<kBlendLinearBurn>;
    case kBlendLinearDodge: return blend_row<kBlendLinearDodge>;
    default: return nullptr;
    }
}

}  // namespace

void blend_images(const ImageView* a, const ImageView* b, const ImageView* output, int32_t mode)
{
    const BlendRow row = blend_row_for(mode);
    // An unknown mode leaves the output untouched and reports nothing.
    if (row == nullptr) {
        return;
    }
    // The output's size sets the loop, so a and b must be at least as wide and as high.
    for_each_row(output->height, [&](int32_t y) { row(a->row(y), b->row(y), output->row(y), output->width); });
}

}  // namespace Filterwerk
