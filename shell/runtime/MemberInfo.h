#pragma once

#include "shell/runtime/Attribute.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <utility>

namespace Quorbel::Extension::Attibute {

class IRuntimeMembers;

// One field or property of a class as the attribute suspender sees it: its
// bare name, its markers, and how to read and write it as a dynamically
// typed value. A member without get is write-only, one without set
// read-only. A write of a value of another type fails with
// std::invalid_argument: values are stored as they are, never converted.
struct MemberInfo {
    enum class Kind { Field, Property };

    QString Name;
    Kind MemberKind = Kind::Field;
    bool IsStatic = false;
    AttributeList Markers;
    std::function<QVariant(const IRuntimeMembers&)> Get;
    std::function<void(IRuntimeMembers&, const QVariant&)> Set;

    bool CanRead() const { return static_cast<bool>(Get); }
    bool CanWrite() const { return static_cast<bool>(Set); }

    template<typename V>
    static V ValueOf(const QString& name, const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<V>())
            throw std::invalid_argument((name + QStringLiteral(": a value of type ")
                                         + QString::fromLatin1(value.typeName() ? value.typeName() : "(none)")
                                         + QStringLiteral(" does not fit a member of type ")
                                         + QString::fromLatin1(QMetaType::fromType<V>().name()))
                                            .toStdString());
        return value.value<V>();
    }

    // An instance field of class C.
    template<typename C, typename V>
    static MemberInfo Field(QString name, V C::*member, AttributeList markers)
    {
        MemberInfo info{name, Kind::Field, false, std::move(markers), {}, {}};
        info.Get = [member](const IRuntimeMembers& object) {
            return QVariant::fromValue(dynamic_cast<const C&>(object).*member);
        };
        info.Set = [member, name](IRuntimeMembers& object, const QVariant& value) {
            dynamic_cast<C&>(object).*member = ValueOf<V>(name, value);
        };
        return info;
    }

    // A class-wide field: one value shared by every instance.
    template<typename V>
    static MemberInfo StaticField(QString name, V* variable, AttributeList markers)
    {
        MemberInfo info{name, Kind::Field, true, std::move(markers), {}, {}};
        info.Get = [variable](const IRuntimeMembers&) { return QVariant::fromValue(*variable); };
        info.Set = [variable, name](IRuntimeMembers&, const QVariant& value) { *variable = ValueOf<V>(name, value); };
        return info;
    }

    // A property of class C; an empty getter or setter leaves that side out.
    template<typename C, typename V>
    static MemberInfo Property(QString name, std::function<V(const C&)> getter, std::function<void(C&, V)> setter,
                               AttributeList markers)
    {
        MemberInfo info{name, Kind::Property, false, std::move(markers), {}, {}};
        if (getter) {
            info.Get = [getter = std::move(getter)](const IRuntimeMembers& object) {
                return QVariant::fromValue(getter(dynamic_cast<const C&>(object)));
            };
        }
        if (setter) {
            info.Set = [setter = std::move(setter), name](IRuntimeMembers& object, const QVariant& value) {
                setter(dynamic_cast<C&>(object), ValueOf<V>(name, value));
            };
        }
        return info;
    }
};

} // namespace Quorbel::Extension::Attibute
