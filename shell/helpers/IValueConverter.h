#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Quorbel {

// Converts a bound value to the type of its target and back.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual QVariant Convert(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                             const QString& language) const = 0;
    virtual QVariant ConvertBack(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                                 const QString& language) const = 0;
};

} // namespace Quorbel
