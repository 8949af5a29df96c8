// Automatic levels and the histogram cuts.
#include <algorithm>
#include <cmath>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/tone/AutoLevels.h"
#include "effects-engine/src/tone/ReducedLumaHistogram.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// Adds up counts from level 0 and returns the first level where the sum exceeds limit, or -1 if it
// never does. Counts of 5, 10 and 50 with limit 15 give sums 5, 15 and 65, hence level 2: reaching
// the limit is not enough. A limit of 0 gives the darkest level present.
int32_t histogram_low_cut(const int32_t* counts, uint32_t limit)
{
    uint32_t sum = 0;
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        sum += static_cast<uint32_t>(counts[i]);
        if (sum > limit) {
            return i;
        }
    }
    return -1;
}

// The same from level 255 downwards, so a limit of 0 gives the brightest level present.
int32_t histogram_high_cut(const int32_t* counts, uint32_t limit)
{
    uint32_t sum = 0;
    for (int32_t i = 255; i >= 0; --i) {
        sum += static_cast<uint32_t>(counts[i]);
        if (sum > limit) {
            return i;
        }
    }
    return -1;
}

namespace {

// The histogram of a given grey plane, resampled to at most 640 x 640.
LumaHistogram grey_histogram(const ImageView* grey)
{
    LumaHistogram histogram;
    PixelBuffer scaled;
    // Each side is limited on its own: 2000 x 300 becomes 640 x 300. The proportions change, which
    // matters little to a count of levels.
    if (grey->width > kMeasuredSide || grey->height > kMeasuredSide) {
        scaled = PixelBuffer(std::min(grey->width, kMeasuredSide), std::min(grey->height, kMeasuredSide), 1);
        histogram.code = resize_plane(grey, scaled.get());
        if (histogram.code != OK) {
            return histogram;
        }
        grey = scaled.get();
    }
    if (grey->data == nullptr) {
        histogram.code = ERR_BAD_IMAGE;
        return histogram;
    }
    histogram256(grey, histogram.counts);
    // grey may now be the reduced plane, so the total matches the pixels actually counted.
    histogram.total = int64_t{grey->width} * grey->height;
    return histogram;
}

}  // namespace

LevelsTable auto_levels_table(const ImageView* source, const ImageView* grey, float strength,
                              InterruptFlag interrupt)
{
    LevelsTable levels;
    // The source's own grey plane is never built: its resampled histogram
    // comes from the source rows directly.
    const LumaHistogram histogram = grey != nullptr ? grey_histogram(grey) : reduced_luma_histogram(source, interrupt);
    levels.code = histogram.code;
    if (histogram.code != OK || histogram.stopped || is_interrupted(interrupt)) {
        return levels;
    }
    const int32_t* counts = histogram.counts;
    // The share of pixels cut at each end shrinks as strength grows: strength 1 cuts none, 0.5
    // cuts a quarter (250 of 1000), and 0 cuts half.
    const float m = (1.0f - clamp_float(strength, 0.0f, 1.0f)) * 0.5f;
    const auto o = static_cast<uint32_t>(static_cast<float>(histogram.total) * m);
    // Both cuts are -1 for an empty histogram; raised to 0 they are equal and lead to the identity
    // table.
    const int32_t lo = std::max(0, histogram_low_cut(counts, o));
    const int32_t hi = std::max(0, histogram_high_cut(counts, o));

    uint8_t* table = levels.table;
    // hi can also fall below lo. At strength 0, with 50 pixels at level 10 and 50 at 200, the
    // limit is 50, so lo is 200 and hi is 10.
    if (hi <= lo) {
        // A picture of one grey level has no range to stretch: it stays as it is.
        std::copy(identity_table(), identity_table() + 256, table);
    } else {
        float weighted = 0, total = 0;
        for (int32_t i = lo; i <= hi; ++i) {
            weighted += static_cast<float>(i) * static_cast<float>(counts[i]);
            total += static_cast<float>(counts[i]);
        }
        // The clamp holds gamma between about 0.71 and 1.49 and keeps the mean away from 255,
        // where the logarithm below would be 0.
        const float mean = total > 0 ? clamp_float(weighted / total, 96.0f, 160.0f) : 96.0f;
        // Chosen so that mean / 255 raised to gamma is 0.5, which brightens dark pictures and
        // darkens bright ones.
        const float gamma = std::log(0.5f) / std::log(mean / 255.0f);
        const int32_t range = std::max(1, hi - lo);
        for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
            if (i < lo) {
                table[i] = 0;
            } else if (i > hi) {
                table[i] = 255;
            } else {
                // base runs from 0 at lo to 1 at hi, and gamma leaves both ends fixed, so the
                // curve meets the flat parts at 0 and 255.
                const float base = static_cast<float>(i - lo) / static_cast<float>(range);
                table[i] = clamp_byte(static_cast<int32_t>(std::pow(base, gamma) * 255.0f + 0.5f));
            }
        }
    }
    levels.ready = true;
    return levels;
}

int32_t auto_levels(const ImageView* source, const ImageView* destination, const ImageView* grey, float strength,
                    InterruptFlag interrupt)
{
    const LevelsTable levels = auto_levels_table(source, grey, strength, interrupt);
    // An interrupt returns OK here with the destination unwritten.
    if (!levels.ready || is_interrupted(interrupt)) {
        return levels.code;
    }
    return apply_luts4(source, destination, nullptr, levels.table, levels.table, levels.table);
}

}  // namespace Filterwerk
