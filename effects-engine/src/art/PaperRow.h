#pragma once
// One row of the old paper look: the ink is the paper's grey darkened by the
// edges (Sobel on three grey rows) and, below the lightest tones, by the
// quadrant texture the tone chooses; each channel takes its ink share
// through contrast and brightness and then the vignette. The plain row, and
// the same bytes with AVX2 on 16 pixels a step.
#include <cstdint>
#include <cstdlib>

#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// The look's controls, each in 0..100.
struct PaperControls {
    int32_t lines, brightness, contrast;
};

// The arrays of one row. up, mid and down are grey rows padded by one
// replicated pixel at each end (pixel x's neighbours at x and x + 2); the
// quadrants' texels under each pixel, darkest first; the paper's grey; the
// squared horizontal distance of each column from the centre and the row's
// squared vertical one, for the vignette.
struct PaperRowInput {
    const uint8_t* up;
    const uint8_t* mid;
    const uint8_t* down;
    const uint8_t* quadrants[4];
    const uint8_t* paper;
    const float* column_distance;
    float row_distance;
};

// The row's pixels from 'from' up to w into out (pixels in the given order,
// alpha 255).
void paper_row(const PaperRowInput& in, PaperControls controls, int32_t from, int32_t w, uint8_t* out,
               PixelOrder order);
// The whole steps of 16 pixels of w the same way where
// isa_available(InstructionSet::avx2); returns how many pixels it did (0
// elsewhere), the caller does the rest with paper_row.
int32_t paper_steps_avx2(const PaperRowInput& in, PaperControls controls, int32_t w, uint8_t* out,
                         PixelOrder order);

// The Sobel sum |gx| + |gy| at x of three padded grey rows, read as plain
// offsets so the loops that take them vectorise.
[[gnu::always_inline]] inline int32_t sobel_sum(const uint8_t* up, const uint8_t* mid, const uint8_t* down,
                                                int32_t x)
{
    const int32_t ul = up[x], uc = up[x + 1], ur = up[x + 2];
    const int32_t ml = mid[x], mr = mid[x + 2];
    const int32_t dl = down[x], dc = down[x + 1], dr = down[x + 2];
    const int32_t gx = ul + 2 * (ml - mr) + dl - ur - dr;
    const int32_t gy = 2 * (uc - dc) + ul + ur - dl - dr;
    return std::abs(gx) + std::abs(gy);
}

// The quadrant texel the tone v chooses (v <= 178 only); all four are read,
// so the choice is a selection and not a branch.
[[gnu::always_inline]] inline int32_t chosen_texel(const uint8_t* __restrict darkest, const uint8_t* __restrict dark,
                                                   const uint8_t* __restrict middle, const uint8_t* __restrict light,
                                                   int32_t v, int32_t x)
{
    const int32_t t0 = darkest[x], t1 = dark[x], t2 = middle[x], t3 = light[x];
    return v <= 25 ? t0 : (v <= 76 ? t1 : (v <= 127 ? t2 : t3));
}

}  // namespace Filterwerk
