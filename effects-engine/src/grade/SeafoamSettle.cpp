#include "effects-engine/src/grade/SeafoamSettle.h"

#include <algorithm>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/Lanes256Row.h"
#include "effects-engine/src/grade/SeafoamSettleLanes.h"
#include "effects-engine/src/grade/SeafoamSettleLanes256.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/lanes/WideOrPlainRow.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// The settle of one pixel, computed rather than looked up, so that its pass
// vectorises (64 K-byte tables over two bytes read by a scalar pass were
// slower: ten dependent loads a pixel, mostly outside the first-level cache).
// Every numerator is non-negative: the lifted lightness gl is at least the
// lightness l (l 324 / 255 >= l; 69 - l 69 / 255 >= 0), and 2 l >= gl. So
// the divisions truncate as the multiply-and-shift forms do; the largest
// sums are below 4000 (the limits asserted). A test compares the pass with
// the formula on every colour in both builds.
struct Settle {
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        constexpr int32_t kSums = 4096;
        auto by10 = fixed_quotient<10, 19, kSums>;
        auto by5 = fixed_quotient<5, 18, kSums>;
        const int32_t l = (max3(r, g, b) + min3(r, g, b)) >> 1;
        // The two forms of gl share one quotient of the product each takes.
        const int32_t lq = quotient<255>(l * (l >= 128 ? 69 : 324));
        const int32_t gl = l >= 128 ? l - lq + 69 : lq;
        const int32_t e = by10(6 * l + 7 * r - 3 * gl);
        const int32_t f = by10((2 * l + fixed_quotient<30, 20, kSums>((gl - l) * 48) - gl) * 3 + 7 * g);
        const int32_t m = by10(3 * gl + 7 * b);
        // e, f and m are bytes (gl >= l: e <= (3 l + 7 r) / 10; f is a
        // tenth of 1.2 l + 1.8 gl + 7 g, at most; gl <= 255), so each clamp
        // has one side.
        const int32_t e2 = by5(std::min(e + 107, 255) + 4 * e), f2 = by5(std::min(f + 37, 255) + 4 * f);
        const int32_t m2 = by5(std::max(m - 7, 0) + 4 * m);
        const int32_t u = max3(e2, f2, m2);
        // A grey (u = v) has saturation 0, so its low channel is u and
        // 3 u + 7 u is ten times its own value: no case of its own.
        const int32_t low = quotient<255>((255 - hsv_saturation(u, min3(e2, f2, m2))) * u);
        r = by10(3 * u + 7 * e2);
        g = by10(3 * low + 7 * f2);
        b = by10(3 * low + 7 * m2);
    }
};


// The settle of 16 pixels a step with AVX2, and of 32 in the x86-64-v4 build.
struct Settle256 {
    FILTERWERK_LANES256 void operator()(__m256i& r, __m256i& g, __m256i& b) const { lanes256::settle_lanes(r, g, b); }
};
struct WideSettle {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        half_words::settle_lanes(r, g, b);
    }
};

}  // namespace

void seafoam_settle_row(const uint8_t* const tables[3], const uint8_t* in, uint8_t* out, int32_t n,
                        RowBuild build)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    by_pieces(n, [&](int32_t start, int32_t width) {
        uint8_t looked_up[4 * kPieceWidth];
        lookup_row4(in + 4 * start, looked_up, width, nullptr, tables[0], tables[1], tables[2]);
        if (build == RowBuild::plain && avx2) {
            lanes256::change_row(looked_up, out + 4 * start, width, Settle256{}, Settle{});
        } else {
            change_row_wide_or_plain(build, looked_up, out + 4 * start, width, WideSettle{}, Settle{});
        }
    });
}

}  // namespace Filterwerk
