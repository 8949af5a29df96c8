#pragma once
// Channel reordering, masking, plane merging and fills over 4-byte images and
// 1-byte planes. Each checks its records (check_same_size) and returns that
// code, or 0 after processing every row.
//
// Channel flags select engine bytes: 8 alpha, 4 red, 2 green, 1 blue.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// Output byte k = input byte order[k]; order points at 4 bytes. The order
// word 0x00010203 (bytes 3, 2, 1, 0 in memory) reverses each pixel.
int32_t reorder_channels(const ImageView* source, const ImageView* destination, const uint8_t* order);
inline constexpr uint32_t kReverseOrder = 0x00010203u;

// The selected channels take the colour's bytes, the others keep the input's.
int32_t mask_or_and(const uint32_t* colour, const ImageView* source, const ImageView* destination,
                    uint32_t channel_flags);
// The selected channels take the plane's value.
int32_t merge_plane_masked(const ImageView* plane, const ImageView* source, const ImageView* destination,
                           uint32_t channel_flags);
// Output pixel = (alpha, red plane, green plane, blue plane).
int32_t merge_planes_argb(uint8_t alpha, const ImageView* red, const ImageView* green, const ImageView* blue,
                          const ImageView* destination);
// Red, green, blue of every pixel into a 3-byte image; alpha is dropped.
int32_t pack_rgb24(const ImageView* source, const ImageView* destination);
// Output pixel x = input pixel width - 1 - x; the images must not share memory.
int32_t mirror_horizontal(const ImageView* source, const ImageView* destination);
int32_t fill_plane8(uint8_t value, const ImageView* plane);
// Every pixel := value, its four bytes in memory order.
int32_t fill_image32(uint32_t value, const ImageView* image);

// The 32-bit mask of the selected channels.
uint32_t channel_mask(uint32_t channel_flags);

}  // namespace Filterwerk
