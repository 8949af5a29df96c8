#pragma once

namespace Quorbel {

// How a banner carousel sizes its cards.
enum class BannerSizeType { None = 0, Single = 1, Medium = 2, Large = 3 };

} // namespace Quorbel
