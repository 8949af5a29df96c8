#pragma once

namespace Quorbel::IO {

// What every level of a cache chain is, whatever its key and value types: the
// object a level predicate is shown (a chain asks it whether to read a level).
class ICacheLevel {
public:
    virtual ~ICacheLevel() = default;
};

} // namespace Quorbel::IO
