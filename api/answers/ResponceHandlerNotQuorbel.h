#pragma once

#include "api/answers/ResponceHandler.h"

namespace Quorbel {

// The handler of an outside service's answer: the same reading, with T's own
// rule of success.
template <typename T>
class ResponceHandlerNotQuorbel : public ResponceHandler<T> {
public:
    using ResponceHandler<T>::ResponceHandler;

    bool QuorbelApi() const override { return false; }
};

} // namespace Quorbel
