#pragma once

#include "shell/runtime/Attribute.h"
#include "shell/runtime/MemberInfo.h"

#include <algorithm>

namespace Quorbel::Extension::Attibute {

// The members the attribute suspender visits: fields, or properties, that
// carry at least one marker of kind T or of a kind derived from it.
struct MemberFilters {
    MemberFilters() = delete;

    template<typename T>
    static bool HasMarker(const AttributeList& markers)
    {
        return std::any_of(markers.begin(), markers.end(),
                           [](const auto& marker) { return dynamic_cast<const T*>(marker.get()) != nullptr; });
    }

    template<typename T>
    static bool FieldFilter(const MemberInfo& member)
    {
        return member.MemberKind == MemberInfo::Kind::Field && HasMarker<T>(member.Markers);
    }

    template<typename T>
    static bool PropertyFilter(const MemberInfo& member)
    {
        return member.MemberKind == MemberInfo::Kind::Property && HasMarker<T>(member.Markers);
    }
};

} // namespace Quorbel::Extension::Attibute
