/*
 * Checks or makes a folder closed to group and others, reading its owner and mode through lstat so
 * that a link is judged as a link and not by its target.
 */
#include "core/files/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace Quorbel::IO {
namespace {

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

bool PrivateFolder::IsPrivate(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

bool PrivateFolder::Ensure(const QString& path, QString* reason)
{
    const QByteArray native = QFile::encodeName(path);
    errno = 0;
    // EIO stands in when mkpath fails without setting errno, so the reason never reads as success.
    if (!QDir().mkpath(path)) {
        if (reason)
            *reason = QStringLiteral("cannot make %1: %2").arg(path, Reason(errno ? errno : EIO));
        return false;
    }
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        if (reason)
            *reason = QStringLiteral("%1 is not a folder of this user's own").arg(path);
        return false;
    }
    // Ownership is settled before the mode is touched. Mode 0755 has 055 in the outside bits and
    // becomes 0700; 0700 has none and skips chmod.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), info.st_mode & 0700) != 0) {
        if (reason)
            *reason = QStringLiteral("cannot make %1 private: %2").arg(path, Reason(errno));
        return false;
    }
    return true;
}

} // namespace Quorbel::IO
