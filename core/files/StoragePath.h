#pragma once

#include <QString>

namespace Quorbel::IO {

// The text rules of the program's relative paths. A relative path is written
// with backslashes between its parts ("Cache\ImageQB\x.chxx"); on disk the
// parts are joined with "/". A path that starts with "ms-appx:///" names a
// file of the program's package; a path that starts with "/" is absolute and
// is used as it stands: there a backslash is a character of a name, as Linux
// allows, never a separator.
class StoragePath {
public:
    static inline const QString PackageScheme = QStringLiteral("ms-appx:///");

    // first and second with a backslash between them, unless first is empty or
    // already ends in a separator.
    static QString Combine(const QString& first, const QString& second);

    static bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }
    // Index of the last separator, or -1: "\" or "/" in a relative path,
    // only "/" in an absolute one.
    static qsizetype LastSeparator(const QString& path);
    static bool IsPackagePath(const QString& path) { return path.startsWith(PackageScheme); }
    static bool IsRooted(const QString& path) { return path.startsWith(u'/'); }
    // path without the separators it ends with.
    static QString TrimTrailingSeparators(const QString& path);

    // Where the relative path lies below folderPath on disk. Throws
    // std::invalid_argument for a path that climbs out of the folder ("..")
    // or holds a NUL character; an absolute path is returned cleaned.
    static QString ToDiskPath(const QString& folderPath, const QString& relativePath);
};

} // namespace Quorbel::IO
