#pragma once

#include <stdexcept>
#include <string>

namespace Quorbel {

// The secret service cannot be reached or refused an operation.
class KeyringException : public std::runtime_error {
public:
    explicit KeyringException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Quorbel
