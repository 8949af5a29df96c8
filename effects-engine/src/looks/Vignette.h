#pragma once
// The vignette engine: the border tinted towards a colour with a
// rounded-rectangle fall-off.
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

class StaticCall;

// colour 0xRRGGBB; radius in percent of half the shorter side (limited to
// 0..100, so the band never passes the middle); algorithm 1 root, 2 linear,
// 3 (and unknown) square, 4 cube, 5 sine. Source and destination must be
// different images.
int32_t apply_vignette(const ImageView* source, const ImageView* destination, int32_t colour, int32_t radius,
                       int32_t algorithm, int32_t fade, InterruptFlag interrupt);

// The same tint one row at a time, for a look that has just written the row
// and tints it while it is in the cache: each pixel's weight depends on its
// position alone and its bytes on its own bytes alone, so a row may be
// tinted in place. Parameters as apply_vignette's, for a picture of width x
// height pixels, in either byte order (PixelOrder.h); both builds
// (RowBuild.h) give the same bytes.
class VignetteRows {
public:
    VignetteRows(int32_t width, int32_t height, int32_t colour, int32_t radius, int32_t algorithm,
                 PixelOrder order = PixelOrder::engine, RowBuild build = best_row_build());

    // Row y (0 <= y < height) of width pixels from in into out, which is
    // either in itself or does not overlap it.
    void tint_row(int32_t y, const uint8_t* in, uint8_t* out);

private:
    // The weights of row y as bytes, and whether the middle columns are
    // tinted too (else they keep their bytes).
    const std::vector<uint32_t>& weights_of_row(int32_t y, bool& whole_row);

    PixelOrder order_;
    RowBuild build_;
    int32_t width_, height_, band_;
    std::vector<uint8_t> weight_;
    std::vector<uint32_t> weight_words_;
    std::vector<uint8_t> colour_row_;
    std::vector<uint32_t> row_weights_, side_weights_;
};

int32_t run_effect_vignette(StaticCall& call);

}  // namespace Filterwerk
