#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaMethod>

#include <cstddef>

namespace Quorbel::Extension::Attibute {

// Compares methods by their text form, return type, name and parameter
// types, so that overloads differ and a redeclared method equals its base.
struct MethodInfoEqualityComparer {
    static QByteArray TextForm(const QMetaMethod& method);

    bool operator()(const QMetaMethod& x, const QMetaMethod& y) const { return TextForm(x) == TextForm(y); }
    std::size_t Hash(const QMetaMethod& obj) const { return qHash(TextForm(obj)); }
};

} // namespace Quorbel::Extension::Attibute
