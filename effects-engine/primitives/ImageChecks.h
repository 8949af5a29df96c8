#pragma once
// The record checks shared by the primitives, filters and cores.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// ERR_NULL_IMAGE when a is missing, ERR_BAD_IMAGE when its data is null or its
// stride is smaller than its width, the same on b, then ERR_SIZE_MISMATCH when
// the sizes differ; 0 otherwise. The first failing test decides.
int32_t check_same_size(const ImageView* a, const ImageView* b);

// The region of source that starts at (x, y) and has destination's size must
// lie inside source: ERR_NULL_IMAGE / ERR_BAD_IMAGE (source first),
// ERR_ROI_X_OUTSIDE, ERR_ROI_Y_OUTSIDE, ERR_ROI_OVERFLOW; 0 otherwise.
int32_t check_roi(const ImageView* source, const ImageView* destination, int32_t x, int32_t y);

// ERR_NULL_IMAGE / ERR_BAD_IMAGE for one record, 0 when it is usable.
int32_t check_image(const ImageView* image);

}  // namespace Filterwerk
