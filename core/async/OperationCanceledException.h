#pragma once

#include <stdexcept>
#include <string>

namespace Quorbel {

// Thrown by an operation that stopped because its token was cancelled. A task
// that ends with it counts as cancelled, not failed.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Quorbel
