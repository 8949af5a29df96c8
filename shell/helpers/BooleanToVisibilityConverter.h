#pragma once

#include "shell/helpers/IValueConverter.h"

namespace Quorbel {

// Only a boolean true is visible; back, only visible is true.
class BooleanToVisibilityConverter : public IValueConverter {
public:
    QVariant Convert(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                     const QString& language) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                         const QString& language) const override;
};

} // namespace Quorbel
