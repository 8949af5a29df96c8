#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Quorbel::IO {

// The failure of a typed pipe read or a typed wait; the underlying failure (an
// empty pipe, a value of another type, a cancellation) is its inner exception.
class PipeException : public std::runtime_error {
public:
    PipeException(const std::string& msg, std::exception_ptr innerException)
        : std::runtime_error(msg), m_inner(std::move(innerException))
    {
    }

    std::exception_ptr InnerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Quorbel::IO
