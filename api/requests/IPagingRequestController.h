#pragma once

namespace Quorbel {

// What the list models read and move of a request that pages by offset.
class IPagingRequestController {
public:
    virtual ~IPagingRequestController() = default;

    // The offset the next request sends.
    virtual int Ofsset() const = 0;
    virtual void SetOfsset(int offset) = 0;
    virtual int PageSize() const = 0;
    virtual void SetPageSize(int size) = 0;
};

} // namespace Quorbel
