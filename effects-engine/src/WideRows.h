#pragma once
// Row passes of the grades' own per-pixel stages in the two builds RowBuild
// names: the plain one (AVX2 and default clones) and one for x86-64-v4. GCC 12
// turns the long chains of selections of these stages into mask operations
// there, about twice as fast as with AVX2. The stages use integer arithmetic
// and exact float quotients only, so both builds give the same bytes (a test
// compares them on odd widths).
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/RowBuild.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

// pixel_pass_row (LookSupport.h) in the x86-64-v4 build.
template <class Change>
__attribute__((target("arch=x86-64-v4"))) void wide_pixel_row(const uint8_t* __restrict in,
                                                               uint8_t* __restrict out, int32_t n,
                                                               const Change& change)
{
    change_pixels(in, out, n, change);
}

// One row of width pixels from in to out (which may be the same row) through
// change (which edits r, g, b in place; they are stored clamped, alpha
// copied), in the given build.
template <class Change>
void change_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t width, const Change& change)
{
    by_chunks(in, out, width, [&](const uint8_t* chunk, uint8_t* to, int32_t n) {
        if (build == RowBuild::wide) {
            wide_pixel_row(chunk, to, n, change);
        } else {
            pixel_pass_row(chunk, to, n, change);
        }
    });
}

}  // namespace Filterwerk
