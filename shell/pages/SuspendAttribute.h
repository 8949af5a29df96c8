#pragma once

#include <QStringList>
#include <QVariantMap>

class QMetaObject;
class QObject;

namespace Quorbel {

// The page members that are saved with the page state and filled from
// same-named navigation parameters. A page marks them by naming its
// properties in a class info:
//
//     Q_PROPERTY(QString ImagePath MEMBER ImagePath)
//     Q_CLASSINFO("SuspendAttribute", "ImagePath")
//
// Several names are separated by commas; base classes' markers count too.
class SuspendAttribute final {
public:
    SuspendAttribute() = delete;

    static constexpr const char* ClassInfoName = "SuspendAttribute";

    static QStringList MarkedProperties(const QMetaObject& type);
    // Each function answers the failures, one text per member, having done
    // what it could with the others.
    static QStringList SaveRuntimeProperties(const QObject& thisObject, QVariantMap& state);
    static QStringList LoadRuntimeProperties(QObject& thisObject, const QVariantMap& state);
};

} // namespace Quorbel
