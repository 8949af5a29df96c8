/*
 * Writes a small block into a folder, forces it to disk, removes it again and sorts the first
 * error met into a state.
 */
#include "core/files/FolderWriteProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Quorbel::IO {
namespace {

// A block's worth: a disk with a few bytes left still takes a smaller write.
constexpr qsizetype ProbeSize = 4096;

FolderWriteProbe::State FromError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FolderWriteProbe::State::Full;
    case EROFS:
        return FolderWriteProbe::State::ReadOnly;
    default:
        return FolderWriteProbe::State::Refused;
    }
}

} // namespace

FolderWriteProbe::State FolderWriteProbe::Probe(const QString& folder)
{
    // Cleared because mkpath returns only a bool: a stale ENOSPC would read as Full, while 0 falls
    // to Refused.
    errno = 0;
    if (!QDir().mkpath(folder))
        return FromError(errno);
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".write-probe-%1").arg(::getpid())));
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return FromError(errno);
    const QByteArray block(ProbeSize, '\0');
    errno = 0;
    int error = 0;
    // A short write can leave errno at 0 and is then counted as a full disk. The sync matters
    // because some file systems report lack of space only when data reaches the disk.
    if (::write(descriptor, block.constData(), static_cast<size_t>(block.size())) != block.size()
        || ::fdatasync(descriptor) != 0)
        error = errno ? errno : ENOSPC;
    // An earlier error is kept, since it is the cause.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    ::unlink(path.constData());
    return error == 0 ? State::Writable : FromError(error);
}

} // namespace Quorbel::IO
