#pragma once

#include "api/urls/IServiceAddresses.h"
#include "api/urls/IUrlSession.h"
#include "api/urls/RequestParameters.h"

namespace Quorbel {

// What a URL builder sees of the request it builds the address for. The
// request controllers implement it.
class IUrlRequest {
public:
    virtual ~IUrlRequest() = default;

    // The request's parameters table; nullptr when it has none. A few
    // builders add entries that later pages of the same request keep.
    virtual RequestParameters* RequestProparties() = 0;
    virtual const IUrlSession& Session() const = 0;
    virtual const IServiceAddresses& Addresses() const = 0;
};

} // namespace Quorbel
