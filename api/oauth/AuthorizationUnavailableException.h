#pragma once

#include <stdexcept>
#include <string>

namespace Quorbel {

// An outside sign-in that cannot start or come to an end: the service is not
// set up (no client id), its redirect address is one no broker can wait at, no
// browser could be opened, or the browser never came back to the program.
class AuthorizationUnavailableException : public std::runtime_error {
public:
    enum class Why { NotSetUp, NoBroker, NoBrowser, TimedOut };

    AuthorizationUnavailableException(Why why, const std::string& message) : std::runtime_error(message), m_why(why) {}

    Why Reason() const { return m_why; }

private:
    Why m_why;
};

} // namespace Quorbel
