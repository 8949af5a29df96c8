#pragma once

#include "shell/runtime/Attribute.h"

namespace Quorbel {

// The marker on page members that are saved with the page state and filled
// from same-named navigation parameters. A page marks its Qt properties by
// naming them in a class info (several names separated by commas; the
// markers of base classes count too):
//
//     Q_PROPERTY(QString ImagePath MEMBER ImagePath)
//     Q_CLASSINFO("SuspendAttribute", "ImagePath")
//
// and adds marked fields in its override of CorePage::RuntimeMembers.
class SuspendAttribute final : public Extension::Attibute::Attribute {
public:
    static constexpr const char* ClassInfoName = "SuspendAttribute";
};

} // namespace Quorbel
