#pragma once
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// out_k = clamp((post_k + sum_j matrix[4 j + k] x (in_j + pre_j)) / divisor):
// entry 4 j + k is the weight of input byte j (0 alpha .. 3 blue) in output
// byte k; the sum in 32-bit integers, the quotient truncated toward zero and
// clamped to 0..255. pre and post may be null (zero offsets). A divisor of 0
// is refused with ERR_BAD_IMAGE.
int32_t color_matrix4x4(const ImageView* source, const ImageView* destination, const int16_t* matrix,
                        int32_t divisor, const int16_t* pre = nullptr, const int32_t* post = nullptr);

}  // namespace Filterwerk
