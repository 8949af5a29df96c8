#include "effects-engine/src/SeafoamSettle.h"

#include <array>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/BranchlessMinMax.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// The settle lifts each channel by an expression of the pixel's lightness l
// and of that channel alone, so each lift is a table over (l, channel); the
// lifts lie in 0..255. What follows depends on two bytes at a time: the
// base colour's low channel on the lifts' maximum and minimum (u, v), each
// result on (u or that low channel, the lift), (3 a + 7 b) / 10. A grey pixel
// (u = v) needs no case of its own there: its saturation is 0, so its low
// channel is u, and (3 u + 7 u) / 10 = u is the grey's own result. Every
// table has 64 K bytes (index 256 a + b), is built once per process and is
// then only read, by a scalar pass (here faster than a vectorised one with
// gathers); a test compares the stage with the formula on every colour.
struct SettleTables {
    std::array<uint8_t, 65536> red, green, blue, low, mix;
};

int32_t lifted_lightness(int32_t l) { return l >= 128 ? l - l * 69 / 255 + 69 : l * 324 / 255; }

const SettleTables& settle_tables()
{
    static const SettleTables tables = [] {
        SettleTables t{};
        for (int32_t a = 0; a < 256; ++a) {
            const int32_t gl = lifted_lightness(a);
            for (int32_t c = 0; c < 256; ++c) {
                const int32_t i = 256 * a + c;
                const int32_t e = (6 * a + 7 * c - 3 * gl) / 10;
                const int32_t f = ((2 * a + (gl - a) * 48 / 30 - gl) * 3 + 7 * c) / 10;
                const int32_t m = (3 * gl + 7 * c) / 10;
                t.red[i] = static_cast<uint8_t>((clamp_byte(e + 107) + 4 * e) / 5);
                t.green[i] = static_cast<uint8_t>((clamp_byte(f + 37) + 4 * f) / 5);
                t.blue[i] = static_cast<uint8_t>((clamp_byte(m - 7) + 4 * m) / 5);
                t.low[i] = static_cast<uint8_t>((255 - hsv_saturation(a, c)) * a / 255);
                t.mix[i] = clamp_byte((3 * a + 7 * c) / 10);
            }
        }
        return t;
    }();
    return tables;
}

}  // namespace

void seafoam_settle_row(const uint8_t* const tables[3], const uint8_t* in, uint8_t* out, int32_t n)
{
    const SettleTables& t = settle_tables();
    const uint8_t *red = tables[0], *green = tables[1], *blue = tables[2];
    for (int32_t x = 0; x < n; ++x) {
        const int32_t r = red[in[4 * x + kRed]], g = green[in[4 * x + kGreen]], b = blue[in[4 * x + kBlue]];
        const int32_t l = (branchless_max3(r, g, b) + branchless_min3(r, g, b)) / 2;
        const int32_t e2 = t.red[256 * l + r], f2 = t.green[256 * l + g], m2 = t.blue[256 * l + b];
        const int32_t u = branchless_max3(e2, f2, m2);
        const int32_t low = t.low[256 * u + branchless_min3(e2, f2, m2)];
        out[4 * x + kAlpha] = in[4 * x + kAlpha];
        out[4 * x + kRed] = t.mix[256 * u + e2];
        out[4 * x + kGreen] = t.mix[256 * low + f2];
        out[4 * x + kBlue] = t.mix[256 * low + m2];
    }
}

}  // namespace Filterwerk
