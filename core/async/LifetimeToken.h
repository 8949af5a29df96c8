#pragma once

#include <memory>

namespace Quorbel {

// Lets work that outlives its owner (a request a record started, a decode
// a page awaits) notice that the owner is gone. A copy gets a token of its
// own.
class LifetimeToken {
public:
    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    std::weak_ptr<const char> Watch() const { return alive; }

private:
    std::shared_ptr<const char> alive = std::make_shared<const char>();
};

} // namespace Quorbel
