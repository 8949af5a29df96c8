#pragma once

namespace LumetraC {

// Horizontal alignment of the lines of a text brush.
enum class TextAligment : int {
    TEXT_ALIGNMENT_LEADING = 0,
    TEXT_ALIGNMENT_TRAILING = 1,
    TEXT_ALIGNMENT_CENTER = 2,
    TEXT_ALIGNMENT_JUSTIFIED = 3,
};

} // namespace LumetraC
