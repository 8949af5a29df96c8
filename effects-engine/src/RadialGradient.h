#pragma once
// The radial gradient two of the preset looks share: a weight that follows
// the distance from a point through the gradient profile, the colour between
// two ends at that weight, and its blend over the picture.
#include <cstdint>
#include <vector>

#include "effects-engine/src/RowBuild.h"

namespace Filterwerk {

enum class GradientBlend : uint8_t { SoftLight, Screen };

// The gradient prepared for a picture of one size, applied row by row, so
// that a look can run it inside its own row pass while the row is in the
// cache. A pixel's result depends on its position and its own bytes alone.
class RadialGradient {
public:
    RadialGradient(int32_t width, int32_t height, const int32_t* c0, const int32_t* c1, float angle, float scale,
                   float x_offset, float y_offset, GradientBlend blend);
    // Blends row y (width pixels, in place); alpha is not written.
    void blend_row(int32_t y, uint8_t* row);
    // The same in pieces, for a look that runs its stages over pieces of a
    // row: prepare_row(y), then blend_piece(start, n, pixels) for pixels
    // start .. start + n - 1 of row y, held at pixels (in place). The soft
    // light runs in the given build (both give the same bytes); the screen
    // has one build.
    void prepare_row(int32_t y);
    void blend_piece(int32_t start, int32_t n, uint8_t* pixels, RowBuild build) const;

private:
    int32_t width_, cx_, cy_;
    float reach_;
    GradientBlend blend_;
    // The squares of the column distances, so that a row's distances are
    // one vectorised loop of adds and square roots.
    std::vector<float> column_square_;
    std::vector<uint8_t> weight_;
    // The gradient colour's channel bytes by weight, and those of the row
    // being blended.
    uint8_t colour_table_[3][256] = {};
    std::vector<uint8_t> colour_[3];
};

}  // namespace Filterwerk
