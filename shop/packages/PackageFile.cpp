#include "shop/packages/PackageFile.h"

#include "core/files/IOException.h"

namespace Quorbel::Shop {

std::unique_ptr<QFile> OpenPackageFile(const IO::WFile& file)
{
    const QString path = file.FileFullPath();
    auto stream = std::make_unique<QFile>(path);
    if (!stream->open(QIODevice::ReadOnly))
        throw IO::IOException(QStringLiteral("Cannot open package file %1: %2").arg(path, stream->errorString()), path);
    return stream;
}

} // namespace Quorbel::Shop
