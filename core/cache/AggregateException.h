#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quorbel {

// Several failures at once, for instance a failed undo together with the
// failure that made the undo necessary.
class AggregateException : public std::runtime_error {
public:
    AggregateException(const std::string& message, std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error(message), m_innerExceptions(std::move(innerExceptions))
    {
    }

    const std::vector<std::exception_ptr>& InnerExceptions() const { return m_innerExceptions; }

private:
    std::vector<std::exception_ptr> m_innerExceptions;
};

} // namespace Quorbel
