/*
 * Tests image records, alone or in pairs, before pixel work and returns the code of the first test
 * that fails. Both pair checks pass each record through check_image first, so they never read a
 * size through a null pointer.
 */
#include "effects-engine/primitives/ImageChecks.h"

#include <cstdint>

#include "Filterwerk/ResultCodes.h"

namespace Filterwerk {

int32_t check_image(const ImageView* image)
{
    if (image == nullptr) {
        return ERR_NULL_IMAGE;
    }
    if (image->data == nullptr || image->stride_bytes < image->width) {
        return ERR_BAD_IMAGE;
    }
    return OK;
}

int32_t check_same_size(const ImageView* a, const ImageView* b)
{
    if (const int32_t code = check_image(a); code != OK) {
        return code;
    }
    if (const int32_t code = check_image(b); code != OK) {
        return code;
    }
    if (a->width != b->width || a->height != b->height) {
        return ERR_SIZE_MISMATCH;
    }
    return OK;
}

int32_t check_roi(const ImageView* source, const ImageView* destination, int32_t x, int32_t y)
{
    if (const int32_t code = check_image(source); code != OK) {
        return code;
    }
    if (const int32_t code = check_image(destination); code != OK) {
        return code;
    }
    // x equal to the width passes here and is left to the sum below: with source width 100 and x
    // 100, a destination 1 wide gives 101 > 100 and ERR_ROI_OVERFLOW, one 0 wide passes.
    if (x > source->width) {
        return ERR_ROI_X_OUTSIDE;
    }
    if (y > source->height) {
        return ERR_ROI_Y_OUTSIDE;
    }
    // 64-bit sums: offsets and sizes near the int32 limit must not wrap.
    if (int64_t{x} + destination->width > source->width || int64_t{y} + destination->height > source->height) {
        return ERR_ROI_OVERFLOW;
    }
    return OK;
}

}  // namespace Filterwerk
