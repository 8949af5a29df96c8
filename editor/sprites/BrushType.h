#pragma once

#include <cstdint>

namespace Quorbel::Editor {

// The kind of content an item draws.
enum class BrushType : std::int32_t {
    None = 0,
    Sticker = 1,
    Text = 2,
    LenseFlare = 3,
};

} // namespace Quorbel::Editor
