#include "effects-engine/src/HsvRecolour.h"

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/BranchlessMinMax.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// The base colour depends on the pixel's maximum and minimum alone: its red
// is the maximum, its green and blue two tables over (max, min), 64 K bytes
// each, read by a scalar pass (which here beats a vectorised one with
// gathers). A grey pixel is its own base. Built once per process and then
// only read.
struct BaseTables {
    std::array<uint8_t, 65536> green, blue;  // index 256 max + min
};

const BaseTables& base_tables()
{
    static const BaseTables tables = [] {
        BaseTables t{};
        for (int32_t mx = 0; mx < 256; ++mx) {
            for (int32_t mn = 0; mn <= mx; ++mn) {
                const int32_t s = hsv_saturation(mx, mn);
                const int32_t j = 28 * s / 30;
                const bool grey = mx == mn;
                t.green[256 * mx + mn] = static_cast<uint8_t>(grey ? mx : (255 - s) * mx / 255);
                t.blue[256 * mx + mn] = static_cast<uint8_t>(grey ? mx : (255 - j) * mx / 255);
            }
        }
        return t;
    }();
    return tables;
}

}  // namespace

void hsv_recolour_row(const ChannelTables& before, const RecolourCurves& curves, const uint8_t* in, uint8_t* out,
                      int32_t n)
{
    const BaseTables& t = base_tables();
    for (int32_t x = 0; x < n; ++x) {
        const int32_t r = before[0][in[4 * x + kRed]], g = before[1][in[4 * x + kGreen]],
                      b = before[2][in[4 * x + kBlue]];
        const int32_t mx = branchless_max3(r, g, b), key = 256 * mx + branchless_min3(r, g, b);
        out[4 * x + kAlpha] = in[4 * x + kAlpha];
        out[4 * x + kRed] = curves[0][(mx + 4 * r) / 5];
        out[4 * x + kGreen] = curves[1][(t.green[key] + 4 * g) / 5];
        out[4 * x + kBlue] = curves[2][(t.blue[key] + 4 * b) / 5];
    }
}

}  // namespace Filterwerk
