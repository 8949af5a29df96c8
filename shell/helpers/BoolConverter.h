#pragma once

#include "shell/helpers/IValueConverter.h"

namespace Quorbel {

// Between booleans and visibility, both ways, inverted on request: a null value
// reads as false. Other value or target types fail with std::invalid_argument.
class BoolConverter : public IValueConverter {
public:
    bool IsInvert = false;

    QVariant Convert(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                     const QString& language) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                         const QString& language) const override;
};

} // namespace Quorbel
