#pragma once

#include "shell/runtime/IRuntimeMembers.h"
#include "shell/runtime/MemberFilters.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>


namespace Quorbel::Extension::Attibute {

// Copies the marked fields and properties of an object into a dictionary
// keyed by their bare names and back: page state and the page parameters
// travel this way. Each save or load answers the failures of single members
// (a value of the wrong type, a failing accessor) and goes on with the next;
// nothing is rolled back.
class AttibuteSuspender final {
public:
    AttibuteSuspender() = delete;

    using Failures = std::vector<std::exception_ptr>;

    template<typename T>
    static Failures SaveRuntimeFeilds(const IRuntimeMembers* thisObject, QVariantMap& dictionary)
    {
        return Save(thisObject, dictionary, &MemberFilters::FieldFilter<T>);
    }
    template<typename T>
    static Failures SaveRuntimeProperties(const IRuntimeMembers* thisObject, QVariantMap& dictionary)
    {
        return Save(thisObject, dictionary, &MemberFilters::PropertyFilter<T>);
    }
    template<typename T>
    static Failures LoadRuntimeFields(IRuntimeMembers* thisObject, const QVariantMap& dictionary)
    {
        return Load(thisObject, dictionary, &MemberFilters::FieldFilter<T>);
    }
    template<typename T>
    static Failures LoadRuntimeProperties(IRuntimeMembers* thisObject, const QVariantMap& dictionary)
    {
        return Load(thisObject, dictionary, &MemberFilters::PropertyFilter<T>);
    }

    // The methods type declares over its base class, each text form once, in
    // declaration order; a redeclared base method drops out. A type without
    // a base class fails with std::invalid_argument.
    static std::vector<QMetaMethod> GetTypeRuntimeMethods(const QMetaObject* type);

    // The class marker of kind T on element, or null; more than one fails
    // with std::logic_error.
    template<typename T>
    static std::shared_ptr<const T> FirstAttribute(const IRuntimeMembers* element)
    {
        if (!element)
            return nullptr;
        std::shared_ptr<const T> found;
        for (const auto& marker : element->ClassAttributes()) {
            if (auto typed = std::dynamic_pointer_cast<const T>(marker)) {
                if (found)
                    throw std::logic_error("FirstAttribute: more than one marker of the kind");
                found = std::move(typed);
            }
        }
        return found;
    }

private:
    using Filter = bool (*)(const MemberInfo&);
    static Failures Save(const IRuntimeMembers* thisObject, QVariantMap& dictionary, Filter filter);
    static Failures Load(IRuntimeMembers* thisObject, const QVariantMap& dictionary, Filter filter);
};

} // namespace Quorbel::Extension::Attibute
