#pragma once
// The out-of-focus lens blur: every pixel becomes the mean of a polygonal
// neighbourhood in a luma and colour-difference space, with a luma band of
// highlights amplified first so that they spread into bright discs.
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// Kernel shapes of the lens blur; any other value leaves the copy.
enum LensShape : int32_t { LensOctagon = 0, LensDiamond = 1, LensTriangle = 2 };

// A rectangle of a kernel: columns x0..x1 and rows y0..y1, offsets from the
// centre pixel, inclusive.
struct LensKernelRect {
    int64_t x0, x1, y0, y1;
};

// A shape cut into axis-parallel rectangles: n strips on the left (outermost
// first), the centre block and the n mirrored strips on the right; the area
// in pixels and how far the kernel reaches from its centre each way.
struct LensKernel {
    std::vector<LensKernelRect> rects;
    int64_t area = 0;
    int64_t extent_h = 0;
    int64_t extent_v = 0;
};

// The kernel of a shape for radius r and strip width s; false for a shape
// there is no kernel of.
bool build_lens_kernel(int32_t shape, int64_t r, int64_t s, LensKernel& k);

// Always 0 (also when interrupted, which can happen between any two rows);
// ERR_NO_MEMORY when its tables cannot be allocated.
int32_t apply_effect_lens_blur(const ImageView* source, const ImageView* destination, int32_t fade,
                               int32_t threshold_lm, int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi,
                               InterruptFlag interrupt);

int32_t run_effect_lens_blur(StaticCall& call);

// One row of n pixels as planes of n values each in out: luma l = 0.299 R +
// 0.587 G + 0.114 B truncated (times gain first where lm < l <= rm), then
// (B - l) 0.436 / 0.886 + 128 and (R - l) 0.615 / 0.701 + 128 truncated.
void lens_blur_planes_row(const uint8_t* p, int64_t n, double lm, double rm, double gain, int32_t* out);

}  // namespace Filterwerk
