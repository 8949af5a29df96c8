#include "core/files/StorageFolders.h"

#include "core/files/PrivateFolder.h"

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
    // Names in it (the running copy's lock and socket) must be out of other
    // users' reach: the user's own runtime folder when the session has a
    // private one, else a folder of the program's own (made private where
    // it is used, PrivateFolder).
    const QString home = Home();
    if (!home.isEmpty())
        return StorageFolder(QDir::cleanPath(home + QStringLiteral("/run")));
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && PrivateFolder::IsPrivate(session))
        return StorageFolder(QDir::cleanPath(session));
    return StorageFolder(QDir::cleanPath(LocalFolder().Path() + QStringLiteral("/run")));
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
