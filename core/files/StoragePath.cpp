/*
 * Joins, splits and resolves the program's paths as text alone, without looking at the disk;
 * whether a path is rooted decides if a backslash separates.
 */
#include "core/files/StoragePath.h"

#include <QDir>

#include <stdexcept>

namespace Quorbel::IO {

QString StoragePath::Combine(const QString& first, const QString& second)
{
    if (first.isEmpty() || IsSeparator(first.back()))
        return first + second;
    return first + u'\\' + second;
}

// In "a/b\c" the result is 3, the backslash; in "/a\b/c" it is 4, the last slash.
qsizetype StoragePath::LastSeparator(const QString& path)
{
    if (IsRooted(path))
        return path.lastIndexOf(u'/');
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString StoragePath::TrimTrailingSeparators(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && IsSeparator(path.at(end - 1)))
        --end;
    return path.left(end);
}

QString StoragePath::ToDiskPath(const QString& folderPath, const QString& relativePath)
{
    if (relativePath.contains(QChar(0)))
        throw std::invalid_argument("a path may not hold a NUL character");
    if (IsRooted(relativePath))
        return QDir::cleanPath(relativePath);
    QString slashed = relativePath;
    slashed.replace(u'\\', u'/');
    // A reference of ours that starts with a separator still lies below the
    // folder.
    while (slashed.startsWith(u'/'))
        slashed.remove(0, 1);
    // Cleaning folds inner ".." parts first, so checking the start is enough: "a/../b" becomes "b"
    // and passes, "a/../../b" becomes "../b" and throws, and a name such as "..a" is still
    // allowed.
    const QString cleaned = QDir::cleanPath(slashed);
    if (cleaned == u".." || cleaned.startsWith(QStringLiteral("../")))
        throw std::invalid_argument(
            QStringLiteral("the path \"%1\" leaves its storage folder").arg(relativePath).toStdString());
    if (cleaned.isEmpty() || cleaned == u".")
        return folderPath;
    return folderPath + u'/' + cleaned;
}

} // namespace Quorbel::IO
