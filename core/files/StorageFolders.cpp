#include "core/files/StorageFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Quorbel::IO {
namespace {

QString Home() { return qEnvironmentVariable("QUORBEL_HOME"); }

StorageFolder UnderHomeOr(const QString& homeName, const QString& fallback)
{
    const QString home = Home();
    if (!home.isEmpty())
        return StorageFolder(QDir::cleanPath(home + u'/' + homeName));
    return StorageFolder(QDir::cleanPath(fallback));
}

} // namespace

StorageFolder StorageFolders::LocalFolder()
{
    return UnderHomeOr(QStringLiteral("local"), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

StorageFolder StorageFolders::TemporaryFolder()
{
    return UnderHomeOr(QStringLiteral("temp"),
                       QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp"));
}

StorageFolder StorageFolders::PicturesLibrary()
{
    return UnderHomeOr(QStringLiteral("pictures"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

StorageFolder StorageFolders::RuntimeFolder()
{
    // Only asked for when no QUORBEL_HOME is set: without XDG_RUNTIME_DIR, Qt
    // warns and falls back to a folder of its own.
    const QString home = Home();
    if (!home.isEmpty())
        return StorageFolder(QDir::cleanPath(home + QStringLiteral("/run")));
    return StorageFolder(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
}

StorageFolder StorageFolders::PackageFolder()
{
    const QString assets = qEnvironmentVariable("QUORBEL_ASSETS");
    if (!assets.isEmpty())
        return StorageFolder(QDir::cleanPath(assets), true);
    // QUORBEL_HOME holds what the program writes; its files come with the
    // program. A home that holds a package folder of its own still lends it.
    const QString home = Home();
    if (!home.isEmpty() && QFileInfo(home + QStringLiteral("/assets")).isDir())
        return StorageFolder(QDir::cleanPath(home + QStringLiteral("/assets")), true);
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        programDir + QStringLiteral("/assets"),
        programDir + QStringLiteral("/../assets"),
        programDir + QStringLiteral("/../share/quorbel/assets"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return StorageFolder(QDir::cleanPath(candidate), true);
    }
    return StorageFolder(QDir::cleanPath(candidates[0]), true);
}

} // namespace Quorbel::IO
