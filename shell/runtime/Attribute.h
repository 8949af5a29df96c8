#pragma once

#include <memory>
#include <vector>

namespace Quorbel::Extension::Attibute {

// A marker on a class or on one of its members. Marker kinds derive from
// it; a lookup for a kind also finds markers of kinds derived from it.
class Attribute {
public:
    virtual ~Attribute() = default;
};

using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

} // namespace Quorbel::Extension::Attibute
