// Per-pixel tone operations and the constant tables of the toolkit.
#include <algorithm>

#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

// External linkage comes from the extern declaration in ToneCurves.h; without that include a
// namespace-scope const would stay private to this file.
const uint8_t kGradientProfile[256] = {
    0,   1,   1,   1,   2,   3,   4,   4,   4,   5,   6,   6,   7,   7,   8,   9,   10,  10,  11,  11,  13,  13,
    13,  15,  15,  16,  16,  18,  18,  19,  20,  21,  22,  22,  23,  24,  25,  26,  27,  27,  29,  30,  31,  32,
    32,  33,  34,  35,  36,  36,  38,  38,  40,  41,  42,  43,  44,  45,  46,  46,  47,  49,  50,  51,  52,  53,
    55,  55,  56,  58,  59,  60,  61,  62,  63,  65,  65,  66,  68,  69,  70,  71,  72,  74,  74,  75,  77,  77,
    80,  80,  81,  82,  83,  85,  86,  88,  88,  90,  91,  93,  93,  95,  96,  97,  98,  100, 101, 102, 103, 105,
    105, 107, 108, 109, 110, 112, 113, 115, 115, 117, 118, 120, 120, 122, 124, 124, 125, 127, 129, 129, 130, 132,
    133, 134, 136, 137, 138, 139, 140, 142, 143, 144, 145, 147, 148, 150, 150, 152, 153, 154, 155, 156, 158, 159,
    160, 162, 163, 164, 165, 166, 168, 169, 170, 171, 172, 173, 175, 176, 177, 179, 179, 181, 182, 183, 184, 185,
    187, 188, 189, 190, 191, 192, 193, 195, 195, 197, 198, 199, 200, 201, 201, 203, 204, 205, 206, 207, 208, 209,
    210, 212, 212, 213, 214, 215, 216, 217, 218, 219, 221, 221, 222, 223, 223, 225, 226, 227, 228, 228, 229, 231,
    231, 232, 232, 234, 235, 235, 235, 237, 237, 238, 239, 240, 241, 241, 242, 242, 243, 244, 245, 245, 246, 247,
    247, 249, 249, 249, 250, 250, 252, 252, 252, 253, 254, 254, 255, 255,
};

// Adds the luma difference to all three channels, which keeps their spacing, then pulls them
// towards the shifted luma if one leaves 0..255. With inputs in 0..255 the spread is at most 255,
// so at most one of the two corrections runs.
void set_luminosity(int32_t& r, int32_t& g, int32_t& b, int32_t target)
{
    const int32_t l = luma_q14(r, g, b);
    if (l == target) {
        return;
    }
    const int32_t shift = target - l;
    const int32_t c[3] = {r + shift, g + shift, b + shift};
    const int32_t x = max3(c[0], c[1], c[2]);
    const int32_t n = min3(c[0], c[1], c[2]);
    const int32_t luma = luma_q14(c[0], c[1], c[2]);
    int32_t out[3] = {c[0], c[1], c[2]};
    // Scales about the luma so that the smallest channel lands on 0: with luma 60, (-20, 100, 80)
    // becomes (0, 90, 75). The second test prevents a division by zero.
    if (n < 0 && luma != n) {
        for (int k = 0; k < 3; ++k) {
            out[k] = luma * (c[k] - n) / (luma - n);
        }
    }
    // The same towards 255: with luma 200, a largest channel of 300 becomes 255 and one of 100
    // becomes 145.
    if (x > 255 && x != luma) {
        for (int k = 0; k < 3; ++k) {
            out[k] = (luma * (x - 255) + (255 - luma) * c[k]) / (x - luma);
        }
    }
    r = out[0];
    g = out[1];
    b = out[2];
}

void set_saturation(int32_t& r, int32_t& g, int32_t& b, int32_t target)
{
    // The largest channel becomes the target, the smallest 0, the middle one
    // keeps its place between them; equal channels may be taken in any order
    // since they end up equal.
    int32_t* mx = &r;
    int32_t* mid = &g;
    int32_t* mn = &b;
    if (*mx < *mid) {
        std::swap(mx, mid);
    }
    if (*mid < *mn) {
        std::swap(mid, mn);
    }
    // The previous swap may have moved the largest value into the middle, as with (10, 20, 30).
    if (*mx < *mid) {
        std::swap(mx, mid);
    }
    // The middle is computed first, while the old extremes are still there: (200, 50, 100) with
    // target 120 gives (120, 0, 40). Equal channels would divide by zero, so they all become 0.
    if (*mx > *mn) {
        *mid = (*mid - *mn) * target / (*mx - *mn);
        *mx = target;
    } else {
        *mid = 0;
        *mx = 0;
    }
    *mn = 0;
}

}  // namespace Filterwerk
