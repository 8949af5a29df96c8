#include "core/files/WFileParameter.h"

#include <QVariantMap>

#include <stdexcept>

namespace Quorbel::IO {

QVariant WFileParameter::ToParameter(const WFile& file)
{
    return QVariantMap{{QStringLiteral("FilePath"), file.FilePath()},
                       {QStringLiteral("OriginSources"), file.OriginSources},
                       {QStringLiteral("IsSticker"), file.IsSticker}};
}

WFile WFileParameter::FromParameter(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return WFile(value.toString());
    if (value.metaType() != QMetaType::fromType<QVariantMap>())
        throw std::invalid_argument("SourceImageFile: a file or a path is needed");
    const QVariantMap map = value.toMap();
    WFile file(map.value(QStringLiteral("FilePath")).toString(), map.value(QStringLiteral("OriginSources")).toString());
    file.IsSticker = map.value(QStringLiteral("IsSticker")).toBool();
    return file;
}

} // namespace Quorbel::IO
