#pragma once

namespace Quorbel {

// Where a popup's content sits on the root grid; Stretch fills that side.
enum class HorizontalAlignment { Left, Center, Right, Stretch };
enum class VerticalAlignment { Top, Center, Bottom, Stretch };

} // namespace Quorbel
