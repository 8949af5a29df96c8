#pragma once

#include <QString>

namespace Quorbel::Net {

// "ms-appx:///" addresses: the program's own files in its package folder.
class PackageAddress {
public:
    static bool IsPackageAddress(const QString& address);
    // The file on disk that address names. It must lie inside the package
    // folder once every "..", symbolic link and percent escape is resolved:
    // anything else fails with NotSupportedException, and a file that is not
    // there with FileNotFoundException.
    static QString ResolveFile(const QString& address);
};

} // namespace Quorbel::Net
