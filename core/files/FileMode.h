#pragma once

#include <cstdint>

namespace Quorbel::IO {

// How WFile opens a file. Truncate and Append are refused.
enum class FileMode : std::int32_t {
    OpenOrCreate = 1,
    CreateNew = 2,
    Create = 3,
    Open = 4,
    Truncate = 5,
    Append = 6,
};

} // namespace Quorbel::IO
