// The resampled luma histogram, from the source rows in turn.
//
// resize_plane sums four taps along each row (11-bit weights, 32-bit
// integers), then four such sums down the columns, then rounds. Integer sums
// of products may be regrouped freely, and no partial sum here leaves 32 bits
// (a byte times at most 2820 / 2048 of the total weight, 2^11 each way:
// below 2.1e9), so summing the four luma rows down first and then four
// columns across gives the same values; the columns of one resampled row are
// then a single vectorised pass over four rows (luma_tap_sums, which works
// the luma out of the pixels as it goes), and no horizontal pass runs per
// source row.
#include "effects-engine/src/tone/ReducedLumaHistogram.h"

#include <algorithm>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// The taps of every resampled position along one axis, as the resampler
// works them out: tap k of position d reads element at[k][d] of the source
// (edges repeated) with weight weight[k][d]. Kept tap by tap, so that a
// pass over the positions loads each as a vector.
struct AxisTaps {
    std::vector<int32_t> at[4], weight[4];
};

// The resampler's axis (cubic_position and its fixed-point weights).
AxisTaps axis_taps(int32_t source_size, int32_t destination_size, bool clamp_edges)
{
    AxisTaps axis;
    for (int k = 0; k < 4; ++k) {
        axis.at[k].resize(static_cast<size_t>(destination_size));
        axis.weight[k].resize(static_cast<size_t>(destination_size));
    }
    for (int32_t d = 0; d < destination_size; ++d) {
        const CubicPosition p = cubic_position(source_size, destination_size, d, clamp_edges);
        float w[4];
        cubic_weights(p.fraction, w);
        for (int k = 0; k < 4; ++k) {
            axis.at[k][d] = std::clamp(p.first - 1 + k, 0, source_size - 1);
            axis.weight[k][d] = fixed_weight(w[k]);
        }
    }
    return axis;
}

// One resampled row: the four taps of every position across the summed
// rows, rounded as the resampler rounds (22 fraction bits, clamped to a
// byte). The clones load the taps with vector gathers.
FILTERWERK_FORM_BODY void resampled_row_body(const int32_t* __restrict sums, const int32_t* __restrict a0,
                                             const int32_t* __restrict a1, const int32_t* __restrict a2,
                                             const int32_t* __restrict a3, const int32_t* __restrict w0,
                                             const int32_t* __restrict w1, const int32_t* __restrict w2,
                                             const int32_t* __restrict w3, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t v = sums[a0[x]] * w0[x] + sums[a1[x]] * w1[x] + sums[a2[x]] * w2[x] + sums[a3[x]] * w3[x];
        const int32_t r = (v + (1 << 21)) >> 22;
        out[x] = static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
    }
}

FILTERWERK_FORMS_ENTRY
void resampled_row(const int32_t* __restrict sums, const int32_t* __restrict a0, const int32_t* __restrict a1,
                   const int32_t* __restrict a2, const int32_t* __restrict a3, const int32_t* __restrict w0,
                   const int32_t* __restrict w1, const int32_t* __restrict w2, const int32_t* __restrict w3,
                   uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(resampled_row_body(sums, a0, a1, a2, a3, w0, w1, w2, w3, out, n));
}

// counts[v] += elements of value v: four tables in turn, so that runs of one
// value do not wait on their own increments, summed at the end.
void count_bytes(const uint8_t* bytes, int32_t n, int32_t (*tables)[256])
{
    int32_t x = 0;
    for (; x + 4 <= n; x += 4) {
        ++tables[0][bytes[x]];
        ++tables[1][bytes[x + 1]];
        ++tables[2][bytes[x + 2]];
        ++tables[3][bytes[x + 3]];
    }
    for (; x < n; ++x) {
        ++tables[0][bytes[x]];
    }
}

}  // namespace

LumaHistogram reduced_luma_histogram(const ImageView* source, InterruptFlag interrupt, PixelOrder order)
{
    LumaHistogram histogram;
    const int32_t sw = source->width, sh = source->height;
    if (source->data == nullptr || sw <= 0 || sh <= 0) {
        histogram.code = ERR_BAD_IMAGE;
        return histogram;
    }
    const int32_t dw = std::min(sw, kMeasuredSide), dh = std::min(sh, kMeasuredSide);
    const AxisTaps columns = axis_taps(sw, dw, true), rows = axis_taps(sh, dh, false);

    std::vector<uint8_t> resampled(static_cast<size_t>(dw));
    std::vector<int32_t> sums(static_cast<size_t>(sw));
    const RowBuild build = best_row_build();
    int32_t tables[4][256] = {};
    for (int32_t dy = 0; dy < dh; ++dy) {
        if (is_interrupted(interrupt)) {
            histogram.stopped = true;
            return histogram;
        }
        const uint8_t* tap_rows[4];
        int32_t weights[4];
        for (int k = 0; k < 4; ++k) {
            tap_rows[k] = source->row(rows.at[k][dy]);
            weights[k] = rows.weight[k][dy];
        }
        if (order == PixelOrder::caller) {
            caller_luma_tap_sums(tap_rows, weights, sums.data(), sw);
        } else {
            luma_tap_sums(tap_rows, weights, sums.data(), sw, build);
        }
        resampled_row(sums.data(), columns.at[0].data(), columns.at[1].data(), columns.at[2].data(),
                      columns.at[3].data(), columns.weight[0].data(), columns.weight[1].data(),
                      columns.weight[2].data(), columns.weight[3].data(), resampled.data(), dw);
        count_bytes(resampled.data(), dw, tables);
    }
    for (int32_t v = 0; v < 256; ++v) {
        histogram.counts[v] = tables[0][v] + tables[1][v] + tables[2][v] + tables[3][v];
    }
    histogram.total = int64_t{dw} * dh;
    return histogram;
}

}  // namespace Filterwerk
