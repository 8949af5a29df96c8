#include "core/files/WFileJson.h"

#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"
#include "core/files/WholeFile.h"

#include <QSaveFile>

namespace Quorbel::IO {

QByteArray WFileJson::ReadAllBytes(const WFile& file)
{
    const auto stream = Detail::OpenDiskFile(Detail::ResolveTarget(file), FileMode::Open, FileAccess::Read);
    QByteArray bytes = stream->readAll();
    if (stream->error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(stream->fileName(), stream->errorString()),
                          stream->fileName());
    return bytes;
}

QCoro::Task<void> WFileJson::WriteTextAsync(WFile file, QByteArray text)
{
    const Detail::DiskTarget target = Detail::ResolveTarget(file);
    if (target.readOnly)
        throw UnauthorizedAccessException(QStringLiteral("package files are read-only"), target.path);
    Detail::EnsureParentFolder(target.path);
    QSaveFile output(target.path);
    if (!output.open(QIODevice::WriteOnly))
        Detail::ThrowOpenFailure(output, target.path, true);
    if (output.write(text) != text.size())
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(target.path, output.errorString()), target.path);
    if (const WriteOutcome written = WholeFile::Commit(output); !written.Ok())
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(target.path, written.reason), target.path);
    co_return;
}

} // namespace Quorbel::IO
