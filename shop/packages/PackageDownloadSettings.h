#pragma once

#include <QString>
#include <QtGlobal>

namespace Quorbel::Shop {

// The bounds of a package download. Packages come by addresses from
// downloaded settings and catalogues, so both are enforced while the bytes
// arrive. Each has a local setting (the key beside it) that replaces the
// default when it is stored; they are read afresh for every download.
struct PackageDownloadSettings {
    static inline const QString MaxPackageBytesKey = QStringLiteral("Shop.MaxPackageBytes");
    static inline const QString DeadlineKey = QStringLiteral("Shop.PackageDeadlineMs");

    // The largest package accepted, announced or as it comes.
    qint64 MaxPackageBytes = 200LL * 1024 * 1024;
    // The whole download; packages are large, so far longer than an
    // answer's deadline.
    int DeadlineMs = 30 * 60 * 1000;

    // The defaults, each replaced by its stored setting when that is a
    // count above zero.
    static PackageDownloadSettings FromLocalSettings();
};

} // namespace Quorbel::Shop
