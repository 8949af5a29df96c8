#pragma once

#include <memory>

namespace Quorbel::Records {

// Lets work that outlives a record (a request it started) notice that the
// record is gone. A copied record gets a token of its own.
class LifetimeToken {
public:
    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    std::weak_ptr<const char> Watch() const { return alive; }

private:
    std::shared_ptr<const char> alive = std::make_shared<const char>();
};

} // namespace Quorbel::Records
