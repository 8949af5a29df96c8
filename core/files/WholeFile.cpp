#include "core/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Quorbel::IO {
namespace {

// The nearest folder of path that exists, for asking its file system.
QString ExistingFolderOf(const QString& path)
{
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

WriteOutcome Classified(const QString& path, QFileDevice::FileError error, const QString& reason)
{
    if (error == QFileDevice::ResourceError)
        return {WriteFailure::DiskFull, reason};
    const QStorageInfo storage(ExistingFolderOf(path));
    if (storage.isValid() && storage.isReadOnly())
        return {WriteFailure::ReadOnly, reason};
    // Some file systems answer a full disk with a plain write error; a disk
    // with nothing left says which it was.
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return {WriteFailure::DiskFull, reason};
    return {WriteFailure::Other, reason};
}

} // namespace

WriteOutcome WholeFile::FailureAt(const QString& path, const QString& reason)
{
    return Classified(path, QFileDevice::WriteError, reason);
}

WriteOutcome WholeFile::FailureOf(const QFileDevice& file)
{
    return Classified(file.fileName(), file.error(), file.errorString());
}

WriteOutcome WholeFile::Commit(QSaveFile& file)
{
    if (!file.isOpen())
        return FailureOf(file);
    // QSaveFile keeps the first error of a write in its own state, but a
    // failed flush inside commit() is not one of them: flush here, where
    // its answer counts.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const WriteOutcome failure = FailureOf(file);
        file.cancelWriting();
        file.commit();
        return failure;
    }
    // A file system that allocates late (or a network one) may refuse the
    // bytes only when they go to the disk.
    if (const int handle = file.handle(); handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL) {
        const int code = errno;
        const WriteOutcome failure = Classified(file.fileName(),
                                                code == ENOSPC || code == EDQUOT ? QFileDevice::ResourceError
                                                                                 : QFileDevice::WriteError,
                                                QString::fromLocal8Bit(strerror(code)));
        file.cancelWriting();
        file.commit();
        return failure;
    }
    if (!file.commit())
        return FailureOf(file);
    return {};
}

WriteOutcome WholeFile::Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FailureOf(file);
    if (file.write(bytes) != bytes.size()) {
        const WriteOutcome failure = FailureOf(file);
        file.cancelWriting();
        file.commit();
        return failure;
    }
    return Commit(file);
}

} // namespace Quorbel::IO
