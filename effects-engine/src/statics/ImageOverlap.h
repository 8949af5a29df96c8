#pragma once
// Whether two images' pixel memory may overlap, for stages that keep working
// data in a destination only while it is apart from the source.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

inline bool share_memory(const ImageView* a, const ImageView* b)
{
    const auto begin = [](const ImageView* v) { return reinterpret_cast<uintptr_t>(v->data); };
    const auto end = [&](const ImageView* v) {
        return begin(v) + static_cast<uintptr_t>(v->height) * static_cast<uintptr_t>(v->stride_bytes);
    };
    return begin(a) < end(b) && begin(b) < end(a);
}

}  // namespace Filterwerk
