#pragma once

#include <QString>

namespace Quorbel::Shop {

// Entry names come from downloaded descriptors. Inside a package a name is
// only a lookup key (names with folders are normal); "^" and NUL are refused
// everywhere, and a name that becomes a file name is cut to its last part.
class PackageEntryName {
public:
    PackageEntryName() = delete;

    static bool IsAllowed(const QString& name);
    // Throws PackageFormatException for a name IsAllowed refuses.
    static void Check(const QString& name);
    // The bare file name of an entry name: the part after its last "/" or
    // "\", without NUL, never "." or "..", at most 255 bytes of UTF-8 (a
    // longer stem is cut, its suffix kept); empty when nothing usable is left.
    static QString ToFileName(const QString& name);
};

} // namespace Quorbel::Shop
