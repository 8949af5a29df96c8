#pragma once

#include "editor/core/EditorComponent.h"
#include "shell/pages/SuspendAttribute.h"

#include <QVariantMap>

#include <vector>

namespace Quorbel::Editor {

// What the shape crop and border pages hand each other besides the shape.
struct ShapeState {
    ShapeState() = delete;

    // parameter with the page's picture ("SourceImageFile") and result pipe
    // ("DestinationPipe") added, as the next page takes them.
    static QVariantMap WithPageInputs(const EditorComponent& page, QVariantMap parameter);

    // The page's "PData" and "Path" fields, kept with its state, so that
    // navigation parameters of those names fill them.
    template<typename Page>
    static void AddMembers(std::vector<Extension::Attibute::MemberInfo>& members)
    {
        using Extension::Attibute::MemberInfo;
        const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
        members.push_back(MemberInfo::Field(QStringLiteral("PData"), &Page::PData, marker));
        members.push_back(MemberInfo::Field(QStringLiteral("Path"), &Page::Path, marker));
    }
};

} // namespace Quorbel::Editor
