#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Quorbel {

// Saving or restoring the session state failed; the cause is kept.
class SuspensionManagerException : public std::runtime_error {
public:
    SuspensionManagerException() : std::runtime_error("SuspensionManager failed") {}
    explicit SuspensionManagerException(std::exception_ptr inner)
        : std::runtime_error("SuspensionManager failed"), m_inner(std::move(inner))
    {
    }

    const std::exception_ptr& InnerException() const { return m_inner; }
    // The message of the cause, for logs and tests.
    std::string InnerMessage() const
    {
        try {
            if (m_inner)
                std::rethrow_exception(m_inner);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown failure";
        }
        return {};
    }

private:
    std::exception_ptr m_inner;
};

} // namespace Quorbel
