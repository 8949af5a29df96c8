#pragma once
// The image record every computation of the engines works on. It never owns
// its pixel memory: the code that allocated the memory frees it.
//
// What an element is decides the code that uses the record: 4-byte pixels in
// engine order (byte 0 alpha, 1 red, 2 green, 3 blue), 1-byte planes,
// 3-byte RGB images or float planes. A region of a larger image is a record
// whose data points at the region's first element and keeps the larger
// image's stride.
#include <cstddef>
#include <cstdint>

namespace Filterwerk {

struct ImageView {
    uint8_t* data = nullptr;
    int32_t height = 0;
    int32_t width = 0;
    int32_t stride_bytes = 0;

    uint8_t* row(int32_t y) const { return data + static_cast<std::ptrdiff_t>(y) * stride_bytes; }
    float* float_row(int32_t y) const { return reinterpret_cast<float*>(row(y)); }
};

// Byte positions of the channels inside a 4-byte engine pixel.
inline constexpr int kAlpha = 0;
inline constexpr int kRed = 1;
inline constexpr int kGreen = 2;
inline constexpr int kBlue = 3;

}  // namespace Filterwerk
