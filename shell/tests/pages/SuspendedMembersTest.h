#pragma once

#include "shell/pages/CorePage.h"
#include "shell/pages/SuspendAttribute.h"

#include <memory>

namespace Quorbel::Testing {

// Two marked members, one left alone.
class EditingPage : public CorePage {
    Q_OBJECT
    Q_PROPERTY(QString ImagePath MEMBER ImagePath)
    Q_PROPERTY(int Zoom MEMBER Zoom)
    Q_CLASSINFO("SuspendAttribute", "ImagePath, Zoom")

public:
    QString ImagePath;
    int Zoom = 1;
    QString Unmarked = "initial";
    int OwnLoads = 0;

protected:
    void LoadState(LoadStateEventArgs&) override { ++OwnLoads; }
};

// A derived page adds its own marker to its base's, and a marked field.
class DerivedPage final : public EditingPage {
    Q_OBJECT
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_CLASSINFO("SuspendAttribute", "Flag")

public:
    bool Flag = false;
    QString Note;

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override
    {
        auto members = EditingPage::RuntimeMembers();
        members.push_back(Extension::Attibute::MemberInfo::Field<DerivedPage, QString>(
            QStringLiteral("Note"), &DerivedPage::Note, {std::make_shared<const SuspendAttribute>()}));
        return members;
    }
};

} // namespace Quorbel::Testing
