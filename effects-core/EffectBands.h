#pragma once
// Spreads one engine operation over the cores. The engine has no threads and
// runs on its caller's thread, and its statics may run on several threads at
// once on separate arrays: so a per-pixel or neighbourhood operation is
// called once per band of rows, the calling thread and threads of the bands'
// own pool each taking the next band as they finish one (a few bands per
// thread), with its halo rows read and thrown away; an operation that makes
// its rows from the whole source is called once per band of output rows with
// the whole source, read only. The result holds the same bytes as one call on
// the whole picture. A band of a neighbourhood operation, where there is more
// than one, holds at least six halos of rows of its own and a halo of a
// neighbour's: operations that fit a window to the picture's size fit it
// to a band's alike while the window is at most seven halos high.
//
// The number of threads is QThread::idealThreadCount(), or
// QUORBEL_EFFECT_THREADS (1 or more) when it is set; SetThreadCount changes
// it while the program runs (tests and benches).
#include "effects-core/EffectFootprint.h"

#include <cstdint>
#include <functional>
#include <span>

namespace Quorbel {

class EffectBands {
public:
    // One call's arrays: `rows` rows of the picture's width from its row
    // `first` (halo included); for an operation that reads the whole source
    // (EffectFootprint::WholeSourceRows), src is the whole picture and dst
    // its rows first .. first + rows - 1.
    struct Band {
        std::span<const uint8_t> src;
        std::span<uint8_t> dst;
        int32_t rows;
        int32_t first = 0;
    };
    using Call = std::function<int32_t(const Band&)>;

    // Runs call on the bands of a width x height picture (src and dst hold
    // width x height x 4 bytes each; they may be the same array) and
    // answers the first failure code of the bands in their order, else the
    // first band's code. An exception of a band is thrown here once every
    // band has ended.
    static int32_t Run(int32_t width, int32_t height, EffectFootprint footprint, std::span<const uint8_t> src,
                       std::span<uint8_t> dst, const Call& call);

    static int ThreadCount();
    // 0 or less: back to the default.
    static void SetThreadCount(int count);

    // How many bands a picture of this size is cut into.
    static int32_t BandCount(int32_t width, int32_t height, EffectFootprint footprint);
};

}  // namespace Quorbel
