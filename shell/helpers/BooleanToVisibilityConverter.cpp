#include "shell/helpers/BooleanToVisibilityConverter.h"

#include "platform/ui/Visibility.h"

namespace Quorbel {

using Platform::Visibility;

QVariant BooleanToVisibilityConverter::Convert(const QVariant& value, QMetaType, const QVariant&, const QString&) const
{
    const bool visible = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return QVariant::fromValue(Platform::ToVisibility(visible));
}

QVariant BooleanToVisibilityConverter::ConvertBack(const QVariant& value, QMetaType, const QVariant&,
                                                   const QString&) const
{
    return value.metaType() == QMetaType::fromType<Visibility>() && value.value<Visibility>() == Visibility::Visible;
}

} // namespace Quorbel
