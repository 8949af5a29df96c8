#include "shell/runtime/AttibuteSuspender.h"

#include "shell/runtime/MethodInfoEqualityComparer.h"

#include <QMetaObject>

#include <algorithm>

namespace Quorbel::Extension::Attibute {

AttibuteSuspender::Failures AttibuteSuspender::Save(const IRuntimeMembers* thisObject, QVariantMap& dictionary,
                                                    Filter filter)
{
    if (!thisObject)
        throw std::invalid_argument("AttibuteSuspender: no object");
    Failures failures;
    for (const MemberInfo& member : thisObject->RuntimeMembers()) {
        if (!filter(member) || !member.CanRead())
            continue;
        try {
            dictionary.insert(member.Name, member.Get(*thisObject));
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    return failures;
}

AttibuteSuspender::Failures AttibuteSuspender::Load(IRuntimeMembers* thisObject, const QVariantMap& dictionary,
                                                    Filter filter)
{
    if (!thisObject)
        throw std::invalid_argument("AttibuteSuspender: no object");
    Failures failures;
    for (const MemberInfo& member : thisObject->RuntimeMembers()) {
        if (!filter(member) || !member.CanWrite())
            continue;
        try {
            if (const auto value = dictionary.constFind(member.Name); value != dictionary.constEnd())
                member.Set(*thisObject, *value);
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    return failures;
}

std::vector<QMetaMethod> AttibuteSuspender::GetTypeRuntimeMethods(const QMetaObject* type)
{
    if (!type || !type->superClass())
        throw std::invalid_argument("GetTypeRuntimeMethods: the type has no base class");
    const MethodInfoEqualityComparer comparer;
    const QMetaObject* base = type->superClass();
    std::vector<QByteArray> baseForms;
    for (int i = 0; i < base->methodCount(); ++i)
        baseForms.push_back(comparer.TextForm(base->method(i)));
    std::vector<QByteArray> yieldedForms;
    std::vector<QMetaMethod> added;
    for (int i = 0; i < type->methodCount(); ++i) {
        const QMetaMethod method = type->method(i);
        const QByteArray form = comparer.TextForm(method);
        if (std::find(baseForms.begin(), baseForms.end(), form) != baseForms.end()
            || std::find(yieldedForms.begin(), yieldedForms.end(), form) != yieldedForms.end())
            continue;
        yieldedForms.push_back(form);
        added.push_back(method);
    }
    return added;
}

} // namespace Quorbel::Extension::Attibute
