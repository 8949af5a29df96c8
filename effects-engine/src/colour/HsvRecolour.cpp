#include "effects-engine/src/colour/HsvRecolour.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/colour/HsvRecolourLanes.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/lanes/WideOrPlainRow.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// The mix with the base colour, computed so that its pass vectorises (two
// 64 K-byte tables over (max, min) read by a scalar pass were slower). Each
// mixed value is a byte, so the curves are byte tables of a pass of their
// own. A grey pixel (saturation 0) is its own base: 255 max / 255 = max. The
// numerators are non-negative and within the forms' limits: 28 s <= 7140,
// (255 - s) max <= 65025, base + 4 v <= 1275.
struct BaseMix {
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        auto by5 = fixed_quotient<5, 18, 1275>;
        const int32_t mx = max3(r, g, b), s = hsv_saturation(mx, min3(r, g, b));
        const int32_t j = fixed_quotient<30, 20, 7140>(28 * s);
        r = by5(mx + 4 * r);
        g = by5(quotient<255>((255 - s) * mx) + 4 * g);
        b = by5(quotient<255>((255 - j) * mx) + 4 * b);
    }
};

// The mix of 32 pixels a step in 16-bit lanes, for the x86-64-v4 build.
struct WideBaseMix {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        half_words::base_mix_lanes(r, g, b);
    }
};

}  // namespace

void hsv_recolour_row(const ChannelTables& before, const RecolourCurves& curves, const uint8_t* in, uint8_t* out,
                      int32_t n, RowBuild build)
{
    by_pieces(n, [&](int32_t start, int32_t width) {
        uint8_t before_mix[4 * kPieceWidth];
        lookup_row4(in + 4 * start, before_mix, width, nullptr, before[0].data(), before[1].data(), before[2].data());
        uint8_t* const to = out + 4 * start;
        change_row_wide_or_plain(build, before_mix, to, width, WideBaseMix{}, BaseMix{});
        lookup_row4(to, to, width, nullptr, curves[0].data(), curves[1].data(), curves[2].data());
    });
}

}  // namespace Filterwerk
