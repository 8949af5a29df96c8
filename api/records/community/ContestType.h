#pragma once

namespace Quorbel {

// The phase of a contest as the program tracks it; not part of the JSON.
enum class ContestType {
    None = 0,
    voting = 1,
    accepting = 2,
    ended = 3,
};

} // namespace Quorbel
