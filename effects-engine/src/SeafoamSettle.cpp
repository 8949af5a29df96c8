#include "effects-engine/src/SeafoamSettle.h"

#include <array>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// The settle lifts each channel by an expression of the pixel's lightness l
// and of that channel alone, so each lift is a table over (l, channel): 64 K
// bytes each (every lift lies in 0..255; a test compares the stage with the
// formula on every colour), read by a scalar pass, which here beats a
// vectorised one with gathers. The tables are built once per process and
// then only read.
struct SettleTables {
    std::array<uint8_t, 65536> red, green, blue;  // index 256 l + channel
};

int32_t lifted_lightness(int32_t l) { return l >= 128 ? l - l * 69 / 255 + 69 : l * 324 / 255; }

const SettleTables& settle_tables()
{
    static const SettleTables tables = [] {
        SettleTables t{};
        for (int32_t l = 0; l < 256; ++l) {
            const int32_t gl = lifted_lightness(l);
            for (int32_t c = 0; c < 256; ++c) {
                const int32_t e = (6 * l + 7 * c - 3 * gl) / 10;
                const int32_t f = ((2 * l + (gl - l) * 48 / 30 - gl) * 3 + 7 * c) / 10;
                const int32_t m = (3 * gl + 7 * c) / 10;
                const int32_t lifts[3] = {(clamp_byte(e + 107) + 4 * e) / 5, (clamp_byte(f + 37) + 4 * f) / 5,
                                          (clamp_byte(m - 7) + 4 * m) / 5};
                uint8_t* out[3] = {t.red.data(), t.green.data(), t.blue.data()};
                for (int k = 0; k < 3; ++k) {
                    out[k][256 * l + c] = static_cast<uint8_t>(lifts[k]);
                }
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
    for (int32_t x = 0; x < n; ++x) {
        const int32_t r = tables[0][in[4 * x + kRed]], g = tables[1][in[4 * x + kGreen]],
                      b = tables[2][in[4 * x + kBlue]];
        const int32_t l = (max3(r, g, b) + min3(r, g, b)) / 2;
        const int32_t e2 = t.red[256 * l + r], f2 = t.green[256 * l + g], m2 = t.blue[256 * l + b];
        const int32_t u = max3(e2, f2, m2), v = min3(e2, f2, m2);
        const int32_t s = hsv_saturation(u, v);
        const int32_t low = (255 - s) * u / 255;
        const bool grey = u == v;
        out[4 * x + kAlpha] = in[4 * x + kAlpha];
        out[4 * x + kRed] = clamp_byte((3 * (grey ? e2 : u) + 7 * e2) / 10);
        out[4 * x + kGreen] = clamp_byte((3 * (grey ? f2 : low) + 7 * f2) / 10);
        out[4 * x + kBlue] = clamp_byte((3 * (grey ? m2 : low) + 7 * m2) / 10);
    }
}

}  // namespace Filterwerk
