#pragma once

#include <cstdint>

namespace Quorbel::IO {

// What a stream opened by WFile may do. Write and ReadWrite both give a stream
// that can also be read back.
enum class FileAccess : std::int32_t {
    Read = 1,
    ReadWrite = 3,
    Write = 2,
};

} // namespace Quorbel::IO
