#pragma once
// The float variant of the bicubic resampling (resize_plane_float) handed out
// one destination row at a time, so that the step after it works on the row
// while it is in the cache instead of on a whole float plane. The source is
// a float plane, or a byte plane whose bytes stand for the floats of a
// 256-entry table (the byte-to-float conversion then costs nothing and only
// the rows and columns the taps reach are read). Every element is the same
// float as resize_plane_float's on the converted plane: the same taps, the
// same weights, the same sums in the same order.
#include <array>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

class CubicFloatRows {
public:
    // source: a float plane (byte_floats null) or a byte plane read through
    // byte_floats[256]; both must outlive the object. width x height: the
    // destination's size, both positive, as the source's.
    CubicFloatRows(const ImageView& source, const float* byte_floats, int32_t width, int32_t height);

    // Destination row dy's width floats, valid until the next call. Rows may
    // come in any order; in rising order each source row is resampled across
    // once.
    const float* row(int32_t dy);

private:
    const float* horizontal(int32_t sy);

    const ImageView source_;
    const float* byte_floats_;
    int32_t width_;
    // Per destination column: four source columns (edges repeated) and their
    // weights; per destination row: the first tap row and four weights.
    std::vector<int32_t> column_taps_;
    std::vector<float> column_weights_;
    std::vector<int32_t> row_first_;
    std::vector<float> row_weights_;
    // Four resampled source rows, source row r in slot r % 4.
    std::vector<float> cache_;
    std::array<int32_t, 4> cached_row_ = {-1, -1, -1, -1};
    std::vector<float> out_;
};

}  // namespace Filterwerk
