#include "api/files/JsonFilePath.h"

#include "core/files/StorageFolders.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quorbel {

std::optional<QString> JsonFilePath::Resolve(const QString& relativePath)
{
    QString path = relativePath;
    path.replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/') || QDir::isAbsolutePath(path))
        return std::nullopt;
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    for (const QString& segment : segments)
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    return IO::StorageFolders::LocalFolder().Path() + u'/' + segments.join(u'/');
}

std::optional<QByteArray> JsonFilePath::ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool JsonFilePath::WriteAll(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const IO::WriteOutcome written = IO::WholeFile::Write(path, bytes); // the old file stays on a failure
    IO::WriteFailures::Instance().Report(written);
    return written.Ok();
}

} // namespace Quorbel
