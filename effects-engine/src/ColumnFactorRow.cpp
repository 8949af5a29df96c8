#include "effects-engine/src/ColumnFactorRow.h"

#include <cstring>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// The products lie in 0 .. 255. A pixel is read and written as one word, so
// the loop vectorises on double lanes, one channel of eight pixels at a
// time, which give the bytes of the plain products (the same double product
// per byte, truncated).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void scale_by_column(
    uint8_t* __restrict row, const double* __restrict factor, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, row + 4 * x, 4);
        const double f = factor[x];
        const auto red = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 8 & 0xFFu) * f));
        const auto green = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 16 & 0xFFu) * f));
        const auto blue = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 24) * f));
        const uint32_t result = (word & 0xFFu) | red << 8 | green << 16 | blue << 24;
        std::memcpy(row + 4 * x, &result, 4);
    }
}

}  // namespace Filterwerk
