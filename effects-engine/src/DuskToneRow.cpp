#include "effects-engine/src/DuskToneRow.h"

#include <algorithm>
#include <cstring>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {

namespace {

constexpr uint32_t weight(int j, int k) { return static_cast<uint32_t>(kDuskMatrix[4 * j + k]); }

static_assert(weight(0, 0) == 255 && weight(0, 1) == 0 && weight(0, 2) == 0 && weight(0, 3) == 0 &&
                  weight(1, 0) == 0 && weight(2, 0) == 0 && weight(3, 0) == 0,
              "the matrix keeps alpha and mixes the colours alone");
static_assert(255 * (weight(1, 1) + weight(2, 1) + weight(3, 1)) < 65280 &&
                  255 * (weight(1, 2) + weight(2, 2) + weight(3, 2)) < 65280 &&
                  255 * (weight(1, 3) + weight(2, 3) + weight(3, 3)) <= 66300,
              "red and green stay below 256 within quotient_by_255, blue's products within 32 bits");

}  // namespace

// A pixel is read and written as one word (the destination's alpha read
// back), so the loop vectorises on 32-bit lanes. The integer sums are those
// of the matrix pass: quotient_by_255 is exact below 2^16, which red's and
// green's sums are. Blue's reach 66300; its multiplier is at least 2^23 /
// 255, so past 65279 the form gives 256 or more (the quotient itself is),
// which is limited to 255 as the quotient is.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void dusk_tone_row(
    const uint8_t* __restrict in, uint8_t* __restrict out, const int32_t* __restrict darkening, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word, kept;
        std::memcpy(&word, in + 4 * x, 4);
        std::memcpy(&kept, out + 4 * x, 4);
        const int32_t d = darkening[x];
        const auto r = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 8 & 0xFFu) + d, 0, 255));
        const auto g = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 16 & 0xFFu) + d, 0, 255));
        const auto b = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 24) + d, 0, 255));
        const uint32_t red = quotient_by_255(weight(1, 1) * r + weight(2, 1) * g + weight(3, 1) * b);
        const uint32_t green = quotient_by_255(weight(1, 2) * r + weight(2, 2) * g + weight(3, 2) * b);
        const uint32_t blue =
            std::min(quotient_by_255(weight(1, 3) * r + weight(2, 3) * g + weight(3, 3) * b), 255u);
        const uint32_t result = (kept & 0xFFu) | red << 8 | green << 16 | blue << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

}  // namespace Filterwerk
