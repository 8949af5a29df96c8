/*
 * Turns a package address into the path of an existing file in two stages: the text of the address
 * is checked first, then the path the file system reports for it, links followed, is held against
 * the package folder.
 */
#include "core/net/PackageAddress.h"

#include "core/files/IOException.h"
#include "core/files/NotSupportedException.h"
#include "core/files/StorageFolders.h"
#include "core/files/StoragePath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Quorbel::Net {

bool PackageAddress::IsPackageAddress(const QString& address) { return IO::StoragePath::IsPackagePath(address); }

QString PackageAddress::ResolveFile(const QString& address)
{
    const auto refuse = [&address] {
        return IO::NotSupportedException(QStringLiteral("Not a file of the program's package: %1").arg(address));
    };
    if (!IsPackageAddress(address))
        throw refuse();
    const QUrl url(address, QUrl::StrictMode);
    // Decoded first, so that an escaped slash or null character meets the checks below as itself.
    QString relative = url.path(QUrl::FullyDecoded);
    if (relative.startsWith(u'/'))
        relative.remove(0, 1);
    // A slash still in front would make the path absolute, and QDir::filePath returns such a path
    // without the folder.
    if (!url.isValid() || relative.isEmpty() || relative.startsWith(u'/') || relative.contains(QChar(0)))
        throw refuse();

    const QString root = QFileInfo(IO::StorageFolders::PackageFolder().Path()).canonicalFilePath();
    const QString candidate = QDir(IO::StorageFolders::PackageFolder().Path()).filePath(relative);
    const QFileInfo info(candidate);
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || root.isEmpty()) {
        // Missing: still refuse an address that points outside, so the
        // answer does not tell what exists there.
        if (!QDir::cleanPath(candidate).startsWith(QDir::cleanPath(IO::StorageFolders::PackageFolder().Path()) + u'/'))
            throw refuse();
        throw IO::FileNotFoundException(candidate);
    }
    // The added slash keeps out siblings: with root /app, /app2/x does not pass.
    if (!resolved.startsWith(root + u'/') || !info.isFile())
        throw refuse();
    return resolved;
}

} // namespace Quorbel::Net
