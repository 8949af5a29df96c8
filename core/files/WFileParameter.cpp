#include "core/files/WFileParameter.h"

#include <QVariantMap>

#include <stdexcept>

namespace Quorbel::IO {

QVariant WFileParameter::ToParameter(const WFile& file)
{
    QVariantMap map{{QStringLiteral("FilePath"), file.FilePath()},
                    {QStringLiteral("OriginSources"), file.OriginSources},
                    {QStringLiteral("IsSticker"), file.IsSticker}};
    // A file of a folder of its own (a download's copy, a picture opened from
    // the disk) lies there, not below the folder its path would choose.
    if (const std::optional<StorageFolder>& folder = file.Folder()) {
        map.insert(QStringLiteral("Folder"), folder->Path());
        map.insert(QStringLiteral("FolderReadOnly"), folder->IsReadOnly());
    }
    return map;
}

WFile WFileParameter::FromParameter(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return WFile(value.toString());
    if (value.metaType() != QMetaType::fromType<QVariantMap>())
        throw std::invalid_argument("SourceImageFile: a file or a path is needed");
    const QVariantMap map = value.toMap();
    const QString path = map.value(QStringLiteral("FilePath")).toString();
    const QString origins = map.value(QStringLiteral("OriginSources")).toString();
    WFile file = map.contains(QStringLiteral("Folder"))
                     ? WFile(path,
                             StorageFolder(map.value(QStringLiteral("Folder")).toString(),
                                           map.value(QStringLiteral("FolderReadOnly")).toBool()),
                             origins)
                     : WFile(path, origins);
    file.IsSticker = map.value(QStringLiteral("IsSticker")).toBool();
    return file;
}

} // namespace Quorbel::IO
