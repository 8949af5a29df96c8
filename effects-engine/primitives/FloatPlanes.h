#pragma once
// Float planes: conversion from bytes, clamping and a 2-D convolution.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// output = input x ((hi - lo) / 255) + lo, the factor computed once in floats.
int32_t plane_to_float(const ImageView* source, const ImageView* destination, float hi, float lo);
// In place: values below lo become lo, above hi become hi. The reference only
// takes part in the size check.
int32_t clamp_plane_float(const ImageView* reference, const ImageView* plane, float hi, float lo);
// Convolves the region of source at (x, y) with destination's size by a
// kernel_height x kernel_width kernel (both odd), repeating the region's edge
// elements; the float sum runs over kernel rows (outer) and columns (inner).
int32_t convolve_float(const ImageView* source, const ImageView* destination, int32_t region_x, int32_t region_y,
                       const float* kernel, int32_t kernel_height, int32_t kernel_width);

}  // namespace Filterwerk
