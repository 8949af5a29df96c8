#pragma once

#include "shell/runtime/Attribute.h"
#include "shell/runtime/MemberInfo.h"

#include <vector>

namespace Quorbel::Extension::Attibute {

// What a class tells about itself at run time: its fields and properties
// (its own and those of its base classes) and the markers on the class. A
// derived class adds its members to those of its base.
class IRuntimeMembers {
public:
    virtual ~IRuntimeMembers() = default;

    virtual std::vector<MemberInfo> RuntimeMembers() const = 0;
    virtual AttributeList ClassAttributes() const { return {}; }
};

} // namespace Quorbel::Extension::Attibute
