#pragma once

#include <exception>

namespace Quorbel {

// An outside service's listing that keeps why its last request failed
// (ListingFailure): none while it loads or after it succeeded.
class IListingFailure {
public:
    virtual ~IListingFailure() = default;
    virtual std::exception_ptr LastFailure() const = 0;
};

} // namespace Quorbel
