#pragma once
// The failures of runtime activation and of engine calls, as the program
// sees them.
#include <stdexcept>
#include <string>

namespace Quorbel::Platform {

// The component for a runtime class could not be found, loaded or activated.
class ActivationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An engine refused a null array.
class NullReferenceException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An engine refused an empty array (or one too short for what it must hold).
class OutOfBoundsException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace Quorbel::Platform
