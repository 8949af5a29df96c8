#pragma once

#include <cstdint>

namespace Quorbel {

// The tabs of the photo details popup, by the numbers callers pass.
enum class PhotoDetailTab : std::int32_t { LikeTab = 0, CommentTab = 1, RepostTab = 2, CollectionTab = 3 };

} // namespace Quorbel
