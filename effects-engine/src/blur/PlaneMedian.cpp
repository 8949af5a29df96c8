// For each output byte the median m is the one value with at most half the
// window (2r(r + 1) bytes) below it and at most half above it. Blocks of 32
// outputs keep, from one row to the next, their medians and the counts of
// window bytes below and above each: moving the window down a row changes
// the counts by the row that leaves and the row that enters alone, and
// where a median no longer holds it is stepped by one towards the side that
// has too many, the count of bytes equal to the new value taking it from
// the old counts to the new. Smooth planes settle most blocks without a
// step, or with one or two; a block that has not settled after a few steps,
// and every block of the first row, builds its medians from the top bit
// down instead (a bit kept where no more than half the window lies below
// the candidate) and counts afresh. The counts and candidates stay in
// registers while every tap of the window is compared once per bit or step.
// The input rows wait in a ring padded by r repeated bytes at each end and
// to a whole number of blocks, so that each output row may overwrite its
// own input row.
#include "effects-engine/src/blur/PlaneMedian.h"
#include "effects-engine/primitives/CompiledForms.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Filterwerk {

namespace {

using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Signed32 = int8_t __attribute__((vector_size(32)));
constexpr int32_t kBlock = sizeof(Bytes32);

// Steps a block's medians take before it builds them bit by bit.
constexpr int kMostSteps = 3;

// Forced inline, so that the helpers take the instruction set of the clone
// that calls them.
#define PLANE_MEDIAN_INLINE inline __attribute__((always_inline))

// The 32 taps from p on.
PLANE_MEDIAN_INLINE void load(Signed32& v, const uint8_t* p)
{
    std::memcpy(&v, p, sizeof v);
}

PLANE_MEDIAN_INLINE bool any_lane(const Signed32& mask)
{
    uint64_t words[4];
    std::memcpy(words, &mask, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// A block's state: its medians and the counts of window bytes below and
// above each, every byte with its top bit flipped so that signed
// comparisons order them as the bytes themselves.
struct BlockState {
    Signed32 median;
    Bytes32 below, above;
};
// The same kept between rows, in bytes (no alignment asked of the memory).
struct KeptState {
    uint8_t bytes[3 * kBlock];
};

// Which taps count_taps counts: those below, equal to or above the lane's
// value.
enum class Taps { below, equal, above };

// Per lane, the count of the window's taps (rows[k] + e the first of window
// row k) that stand as Kind says to t.
template <int Side, Taps Kind>
PLANE_MEDIAN_INLINE void count_taps(const uint8_t* const* rows, int32_t e, const Signed32& t, Bytes32& count)
{
    // Two sums, so that the taps do not wait on one another.
    Bytes32 sums[2] = {};
#pragma GCC unroll 1
    for (int32_t k = 0; k < Side; ++k) {
#pragma GCC unroll 15
        for (int32_t dx = 0; dx < Side; ++dx) {
            Signed32 v;
            load(v, rows[k] + e + dx);
            // A true lane is all ones.
            if constexpr (Kind == Taps::below) {
                sums[dx & 1] -= (Bytes32)(v < t);
            } else if constexpr (Kind == Taps::equal) {
                sums[dx & 1] -= (Bytes32)(v == t);
            } else {
                sums[dx & 1] -= (Bytes32)(v > t);
            }
        }
    }
    count = sums[0] + sums[1];
}

// The medians of the block at e from the top bit down, and the counts of
// window bytes below and above each.
template <int Side>
PLANE_MEDIAN_INLINE void built_block(const uint8_t* const* rows, int32_t e, uint8_t half, BlockState& s)
{
    Bytes32 m = {};
#pragma GCC unroll 1
    for (int bit = 128; bit >= 1; bit >>= 1) {
        const Bytes32 t = m | static_cast<uint8_t>(bit);
        const Signed32 flipped = (Signed32)(t ^ static_cast<uint8_t>(0x80));
        Bytes32 below;
        count_taps<Side, Taps::below>(rows, e, flipped, below);
        m = below <= half ? t : m;
    }
    s.median = (Signed32)(m ^ static_cast<uint8_t>(0x80));
    count_taps<Side, Taps::below>(rows, e, s.median, s.below);
    count_taps<Side, Taps::above>(rows, e, s.median, s.above);
}

// The block at e of a row after the first: the counts follow the window
// down from leaving to entering (their taps from + e on), then the medians
// that no longer hold step towards the side with too many. False where some
// have not settled after the steps.
template <int Side>
PLANE_MEDIAN_INLINE bool moved_block(const uint8_t* const* rows, const uint8_t* leaving, const uint8_t* entering,
                                     int32_t e, uint8_t half, BlockState& s)
{
#pragma GCC unroll 15
    for (int32_t dx = 0; dx < Side; ++dx) {
        Signed32 out, in;
        load(out, leaving + e + dx);
        load(in, entering + e + dx);
        s.below += (Bytes32)(out < s.median) - (Bytes32)(in < s.median);
        s.above += (Bytes32)(out > s.median) - (Bytes32)(in > s.median);
    }
    constexpr auto n = static_cast<uint8_t>(Side * Side);
#pragma GCC unroll 1
    for (int step = 0; step < kMostSteps; ++step) {
        const Signed32 down = (Signed32)(s.below > half), up = (Signed32)(s.above > half);
        if (!any_lane(down | up)) {
            return true;
        }
        // A true mask is -1: up lanes gain one, down lanes lose one.
        const Signed32 next = s.median - up + down;
        Bytes32 at_next;
        count_taps<Side, Taps::equal>(rows, e, next, at_next);
        // Up: below m + 1 lies all not above m; above it, what lay above m
        // but for the bytes equal to m + 1. Down alike, mirrored.
        const Bytes32 below = up ? n - s.above : (down ? s.below - at_next : s.below);
        const Bytes32 above = up ? s.above - at_next : (down ? n - s.below : s.above);
        s = {next, below, above};
    }
    return !any_lane((Signed32)(s.below > half) | (Signed32)(s.above > half));
}

// One output row: every block of the padded width (leaving is null on the
// first row), the medians of its first w bytes written to out.
template <int Side>
PLANE_MEDIAN_INLINE void median_row_of(const uint8_t* const* rows, const uint8_t* leaving, const uint8_t* entering,
                                       uint8_t half, int32_t w, KeptState* states, uint8_t* out)
{
#pragma GCC unroll 1
    for (int32_t e = 0, b = 0; e < w; e += kBlock, ++b) {
        BlockState s;
        uint8_t* const kept = states[b].bytes;
        std::memcpy(&s.median, kept, kBlock);
        std::memcpy(&s.below, kept + kBlock, kBlock);
        std::memcpy(&s.above, kept + 2 * kBlock, kBlock);
        if (leaving == nullptr || !moved_block<Side>(rows, leaving, entering, e, half, s)) {
            built_block<Side>(rows, e, half, s);
        }
        std::memcpy(kept, &s.median, kBlock);
        std::memcpy(kept + kBlock, &s.below, kBlock);
        std::memcpy(kept + 2 * kBlock, &s.above, kBlock);
        const Bytes32 bytes = (Bytes32)s.median ^ static_cast<uint8_t>(0x80);
        std::memcpy(out + e, &bytes, static_cast<size_t>(std::min(kBlock, w - e)));
    }
}

// Integer code only, so the AVX2 clone gives the same bytes as the default.
FILTERWERK_FORM_BODY void median_row_body(const uint8_t* const* rows, const uint8_t* leaving, const uint8_t* entering,
                                          int32_t side, uint8_t half, int32_t w, KeptState* states, uint8_t* out)
{
    switch (side) {
    case 1: median_row_of<1>(rows, leaving, entering, half, w, states, out); break;
    case 3: median_row_of<3>(rows, leaving, entering, half, w, states, out); break;
    case 5: median_row_of<5>(rows, leaving, entering, half, w, states, out); break;
    case 7: median_row_of<7>(rows, leaving, entering, half, w, states, out); break;
    case 9: median_row_of<9>(rows, leaving, entering, half, w, states, out); break;
    case 11: median_row_of<11>(rows, leaving, entering, half, w, states, out); break;
    case 13: median_row_of<13>(rows, leaving, entering, half, w, states, out); break;
    default: median_row_of<15>(rows, leaving, entering, half, w, states, out); break;
    }
}

FILTERWERK_FORMS_ENTRY
void median_row(const uint8_t* const* rows, const uint8_t* leaving, const uint8_t* entering, int32_t side, uint8_t half,
                int32_t w, KeptState* states, uint8_t* out)
{
    FILTERWERK_IN_AVX2_FORMS(median_row_body(rows, leaving, entering, side, half, w, states, out));
}

}  // namespace

bool plane_median(const ImageView& plane, int32_t window)
{
    const int32_t w = plane.width, h = plane.height;
    const int32_t r = std::max(0, (window - 1) / 2);
    const int32_t side = 2 * r + 1;
    if (side > kPlaneMedianMaxWindow) {
        return false;
    }
    if (w <= 0 || h <= 0) {
        return true;
    }
    const int32_t blocks = (w + kBlock - 1) / kBlock;
    const size_t padded = static_cast<size_t>(blocks) * kBlock + 2 * static_cast<size_t>(r);
    // Input row y sits in slot y % (side + 1): the window of row y holds rows
    // y - r .. y + r and the row that left it, y - r - 1, so a row is
    // overwritten only once it has left every window still to come.
    const int32_t slots = side + 1;
    std::vector<uint8_t> ring(padded * static_cast<size_t>(slots));
    auto slot = [&](int32_t y) { return ring.data() + static_cast<size_t>(y % slots) * padded; };
    auto take = [&](int32_t y) {
        const uint8_t* in = plane.row(y);
        uint8_t* s = slot(y);
        std::fill(s, s + r, static_cast<uint8_t>(in[0] ^ 0x80));
        for (int32_t x = 0; x < w; ++x) {
            s[r + x] = static_cast<uint8_t>(in[x] ^ 0x80);
        }
        std::fill(s + r + w, s + padded, static_cast<uint8_t>(in[w - 1] ^ 0x80));
    };
    for (int32_t y = 0; y <= std::min(r, h - 1); ++y) {
        take(y);
    }
    std::vector<KeptState> states(static_cast<size_t>(blocks));
    std::vector<const uint8_t*> rows(static_cast<size_t>(side));
    const auto half = static_cast<uint8_t>(2 * r * (r + 1));
    for (int32_t y = 0; y < h; ++y) {
        if (y > 0 && y + r < h) {
            take(y + r);
        }
        for (int32_t k = 0; k < side; ++k) {
            rows[static_cast<size_t>(k)] = slot(std::clamp(y + k - r, 0, h - 1));
        }
        const uint8_t* leaving = y > 0 ? slot(std::clamp(y - 1 - r, 0, h - 1)) : nullptr;
        const uint8_t* entering = slot(std::clamp(y + r, 0, h - 1));
        median_row(rows.data(), leaving, entering, side, half, w, states.data(), plane.row(y));
    }
    return true;
}

}  // namespace Filterwerk
