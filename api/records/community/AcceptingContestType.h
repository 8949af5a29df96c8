#pragma once

#include <nlohmann/json.hpp>

namespace Quorbel {

// What a contest did with a submission. JSON: its number.
enum class AcceptingContestType {
    None = 0,
    accepted = 1,
    rejected = 2,
    reviewing = 3,
};

} // namespace Quorbel
