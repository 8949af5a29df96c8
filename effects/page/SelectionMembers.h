#pragma once
// The navigation parameters with which an opener preselects an entry of an
// effect menu, "PresetEffect" (a title) and "DefoultParams" (a position),
// as members the page's state restore and navigation set by name.
#include "shell/runtime/MemberInfo.h"
#include "shell/pages/SuspendAttribute.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace Quorbel::Editor::Effects {

// Page has the public fields PresetEffect (QString) and DefoultParams
// (QVariantMap).
template <class Page>
void AddSelectionMembers(std::vector<Extension::Attibute::MemberInfo>& members)
{
    using Extension::Attibute::IRuntimeMembers;
    using Extension::Attibute::MemberInfo;
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    auto self = [](IRuntimeMembers& page) -> Page& { return dynamic_cast<Page&>(page); };

    MemberInfo preset{QStringLiteral("PresetEffect"), MemberInfo::Kind::Property, false, marker, {}, {}};
    preset.Get = [](const IRuntimeMembers& page) { return QVariant(dynamic_cast<const Page&>(page).PresetEffect); };
    preset.Set = [self](IRuntimeMembers& page, const QVariant& value) {
        self(page).PresetEffect = MemberInfo::ValueOf<QString>(QStringLiteral("PresetEffect"), value);
    };
    members.push_back(std::move(preset));

    MemberInfo selection{QStringLiteral("DefoultParams"), MemberInfo::Kind::Property, false, marker, {}, {}};
    selection.Get = [](const IRuntimeMembers& page) {
        return QVariant(dynamic_cast<const Page&>(page).DefoultParams);
    };
    selection.Set = [self](IRuntimeMembers& page, const QVariant& value) {
        self(page).DefoultParams = MemberInfo::ValueOf<QVariantMap>(QStringLiteral("DefoultParams"), value);
    };
    members.push_back(std::move(selection));
}

}  // namespace Quorbel::Editor::Effects
