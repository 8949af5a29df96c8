#include "shell/helpers/BoolConverter.h"

#include "platform/ui/Visibility.h"

#include <optional>
#include <stdexcept>

namespace Quorbel {

using Platform::Visibility;

namespace {

QString TypeName(QMetaType type)
{
    return QString::fromLatin1(type.isValid() ? type.name() : "null");
}

} // namespace

QVariant BoolConverter::Convert(const QVariant& value, QMetaType targetType, const QVariant&, const QString&) const
{
    bool b = false;
    if (value.isNull())
        b = false;
    else if (value.metaType() == QMetaType::fromType<bool>())
        b = value.toBool();
    else if (value.metaType() == QMetaType::fromType<Visibility>())
        b = value.value<Visibility>() == Visibility::Visible;
    else
        throw std::invalid_argument(
            QStringLiteral("BoolConverter %1 to %2").arg(TypeName(value.metaType()), TypeName(targetType)).toStdString());
    if (IsInvert)
        b = !b;
    if (targetType == QMetaType::fromType<bool>())
        return b;
    if (targetType == QMetaType::fromType<std::optional<bool>>())
        return QVariant::fromValue(std::optional<bool>(b));
    if (targetType == QMetaType::fromType<Visibility>())
        return QVariant::fromValue(Platform::ToVisibility(b));
    if (targetType == QMetaType::fromType<std::optional<Visibility>>())
        return QVariant::fromValue(std::optional<Visibility>(Platform::ToVisibility(b)));
    throw std::invalid_argument(QStringLiteral("BoolConverter bool to %1").arg(TypeName(targetType)).toStdString());
}

QVariant BoolConverter::ConvertBack(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                                    const QString& language) const
{
    return Convert(value, targetType, parameter, language);
}

} // namespace Quorbel
