/*
 * Resizes a picture of single bytes or floats by cubic interpolation, one output row at a time.
 * The constructor works out the taps and weights of every output column and row; row() then has
 * horizontal() resample four source rows across and blends them down. Each call to row()
 * overwrites the buffer returned by the one before.
 */
#include "effects-engine/src/warp/CubicFloatRows.h"

#include <algorithm>

#include "effects-engine/src/warp/Resampler.h"

namespace Filterwerk {

CubicFloatRows::CubicFloatRows(const ImageView& source, const float* byte_floats, int32_t width, int32_t height)
    : source_(source),
      byte_floats_(byte_floats),
      width_(width),
      column_taps_(4 * static_cast<size_t>(width)),
      column_weights_(4 * static_cast<size_t>(width)),
      row_first_(static_cast<size_t>(height)),
      row_weights_(4 * static_cast<size_t>(height)),
      cache_(4 * static_cast<size_t>(width)),
      out_(static_cast<size_t>(width))
{
    const int32_t sw = source.width;
    for (int32_t d = 0; d < width; ++d) {
        // Columns are pulled onto the edges, and taps beyond them repeat the
        // edge element.
        const CubicPosition p = cubic_position(sw, width, d, true);
        for (int32_t j = 0; j < 4; ++j) {
            column_taps_[4 * static_cast<size_t>(d) + j] = std::clamp(p.first - 1 + j, 0, sw - 1);
        }
        cubic_weights(p.fraction, &column_weights_[4 * static_cast<size_t>(d)]);
    }
    for (int32_t d = 0; d < height; ++d) {
        const CubicPosition p = cubic_position(source.height, height, d, false);
        // Stored unclamped, so it can be -1; row() clamps each tap, turning -1, 0, 1, 2 into 0, 0,
        // 1, 2.
        row_first_[d] = p.first - 1;
        cubic_weights(p.fraction, &row_weights_[4 * static_cast<size_t>(d)]);
    }
}

const float* CubicFloatRows::horizontal(int32_t sy)
{
    // Four consecutive rows land in four different slots, so all the pointers row() collects stay
    // valid together. Going from rows 5..8 to 6..9 computes only row 9, which replaces row 5 in
    // slot 1.
    float* out = &cache_[static_cast<size_t>(sy % 4) * width_];
    if (cached_row_[sy % 4] == sy) {
        return out;
    }
    cached_row_[sy % 4] = sy;
    const int32_t* t = column_taps_.data();
    const float* w = column_weights_.data();
    // With a table, source elements are bytes that index it; without one they are read as floats.
    if (byte_floats_ != nullptr) {
        const uint8_t* in = source_.row(sy);
        const float* f = byte_floats_;
        for (int32_t d = 0; d < width_; ++d, t += 4, w += 4) {
            float sum = f[in[t[0]]] * w[0];
            sum = sum + f[in[t[1]]] * w[1];
            sum = sum + f[in[t[2]]] * w[2];
            sum = sum + f[in[t[3]]] * w[3];
            out[d] = sum;
        }
    } else {
        const float* in = source_.float_row(sy);
        for (int32_t d = 0; d < width_; ++d, t += 4, w += 4) {
            float sum = in[t[0]] * w[0];
            sum = sum + in[t[1]] * w[1];
            sum = sum + in[t[2]] * w[2];
            sum = sum + in[t[3]] * w[3];
            out[d] = sum;
        }
    }
    return out;
}

const float* CubicFloatRows::row(int32_t dy)
{
    const float* r[4];
    for (int32_t k = 0; k < 4; ++k) {
        // Clamping repeats the edge row, which is then served from its slot again.
        r[k] = horizontal(std::clamp(row_first_[dy] + k, 0, source_.height - 1));
    }
    const float* b = &row_weights_[4 * static_cast<size_t>(dy)];
    cubic_float_row_sum(r[0], r[1], r[2], r[3], b[0], b[1], b[2], b[3], out_.data(), width_);
    return out_.data();
}

}  // namespace Filterwerk
