#pragma once
// A row of 4-byte pixels through a per-pixel step with AVX2, 16 pixels a
// step in 16-bit lanes (HalfWordLanes256.h), the last n % 16 through the
// plain one-pixel step: the two give the same bytes where they are the same
// formula. Call only where isa_available(InstructionSet::avx2).
#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk::lanes256 {

// n pixels from in to out (the same row, or rows that do not overlap),
// alpha kept: lanes(r, g, b) on 16 pixels' bytes, step(r, g, b) on one
// pixel's.
template <class LaneStep, class Step>
__attribute__((target("avx2"))) void change_row(const uint8_t* in, uint8_t* out, int32_t n, const LaneStep& lanes,
                                                const Step& step)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i a = load(in + 4 * x), b = load(in + 4 * x + 32);
        __m256i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
        lanes(red, green, blue);
        store_pixels(out + 4 * x, a, b, red, green, blue);
    }
    Filterwerk::change_row(RowBuild::plain, in + 4 * x, out + 4 * x, n - x, step);
}

}  // namespace Filterwerk::lanes256
