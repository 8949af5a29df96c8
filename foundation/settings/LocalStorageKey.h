/*
 * Holds the fixed names under which data is found again between runs; changing a value cuts the
 * program off from what was stored under the old one.
 */
#pragma once

#include <QString>

namespace Quorbel {

// Names of storage places that several parts of the program share.
struct LocalStorageKey {
    static inline const QString QuorbelContainerKey = QStringLiteral("QuorbelContainer");
    static inline const QString RateUsContainer = QStringLiteral("RateUsQB");
    static inline const QString QuorbelPrefix = QStringLiteral("QB");
    static inline const QString SessionStateFilename = QStringLiteral("_sessionStateQB.xml");
    // The doubled backslash is an escape: the value holds a single one, the Windows path
    // separator.
    static inline const QString CacheStorageKey = QStringLiteral("cache\\storageFiles");
    static inline const QString UserTagsIsolatedStorageKey = QStringLiteral("userTagsIsolatedStorageKey");
    static inline const QString UserDataFolderPath = QStringLiteral("QBuser_data\\user.json");
};

} // namespace Quorbel
