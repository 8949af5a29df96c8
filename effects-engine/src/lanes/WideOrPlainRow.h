#pragma once
// The choice most per-pixel passes make between their two builds, written
// once: the x86-64-v4 build runs the pass's 16-bit-lane step
// (change_half_words of HalfWordLanes.h, its last pixels through the
// one-pixel step), every other build change_row's loop of the one-pixel
// step. Both give the same bytes where the two steps are the same formula.
#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

// n pixels from in to out (which do not overlap), alpha kept: lanes(r, g, b)
// on 32 pixels' bytes in 16-bit lanes, or step(r, g, b) on one pixel's.
template <class LaneStep, class Step>
void change_row_wide_or_plain(RowBuild build, const uint8_t* in, uint8_t* out, int32_t n, const LaneStep& lanes,
                              const Step& step)
{
    if (build == RowBuild::wide) {
        half_words::change_half_words(in, out, n, lanes, step);
    } else {
        change_row(build, in, out, n, step);
    }
}

}  // namespace Filterwerk
