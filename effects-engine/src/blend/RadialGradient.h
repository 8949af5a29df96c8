#pragma once
// The radial gradient two of the preset looks share: a weight that follows
// the distance from a point through the gradient profile, the colour between
// two ends at that weight, and its blend over the picture.
#include <cstdint>
#include <vector>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

enum class GradientBlend : uint8_t { SoftLight, Screen };

// The gradient prepared for a picture of one size, applied row by row, so
// that a look can run it inside its own row pass while the row is in the
// cache. A pixel's result depends on its position and its own bytes alone.
class RadialGradient {
public:
    RadialGradient(int32_t width, int32_t height, const int32_t* c0, const int32_t* c1, float angle, float scale,
                   float x_offset, float y_offset, GradientBlend blend);
    // Blends row y in pieces, for a look that runs its stages over pieces of
    // a row: prepare_row(y), then blend_piece(start, n, pixels) for pixels
    // start .. start + n - 1 of row y, held at pixels (in place; alpha is
    // not written), in the given build (both give the same bytes).
    void prepare_row(int32_t y);
    void blend_piece(int32_t start, int32_t n, uint8_t* pixels, RowBuild build) const;
    // The prepared row's bytes from pixel start on: the weights and the
    // gradient colour's red, green and blue, for a look that blends inside
    // its own pass (screen_gradient or soft_light_gradient of
    // BlendArithmetic.h, channel by channel). uniform[c] is channel c's byte
    // where the two ends agree on it (then it is every pixel's), else -1.
    // Channels with the same ends share one row (the same pointer).
    struct RowBytes {
        const uint8_t* weight;
        const uint8_t* colour[3];
        int32_t uniform[3];
    };
    RowBytes row_bytes(int32_t start) const;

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
    int32_t uniform_[3];
    // The channel whose row holds each channel's bytes: its own, or an
    // earlier one's with the same ends.
    int row_of_[3];
};

}  // namespace Filterwerk
