#pragma once

#include "core/files/StorageFolder.h"

namespace Quorbel::IO {

// The storage folders of the program. With QUORBEL_HOME set the folders it
// writes lie in that folder ("local", "temp", "pictures"), so that tests never
// see the user's files. Otherwise:
// - local folder: QStandardPaths::AppLocalDataLocation;
// - temporary folder: "temp" under QStandardPaths::CacheLocation (per user);
// - package folder ("ms-appx:///"): QUORBEL_ASSETS, else "assets" next to the
//   executable, one level up, or in ../share/quorbel; read-only;
// - Pictures library: QStandardPaths::PicturesLocation;
// - runtime folder (the lock and the socket of the running copy): "run" under
//   QUORBEL_HOME, else XDG_RUNTIME_DIR when it is private to the user
//   (PrivateFolder), else "run" in the local folder.
// The package folder is the program's own wherever QUORBEL_HOME points; only
// an "assets" folder that QUORBEL_HOME holds stands in for it, and
// QUORBEL_ASSETS wins over both. Nothing is
// cached and nothing is created here: the folders are made when a file is
// first created in them.
class StorageFolders {
public:
    static StorageFolder LocalFolder();
    static StorageFolder TemporaryFolder();
    static StorageFolder PackageFolder();
    static StorageFolder PicturesLibrary();
    static StorageFolder RuntimeFolder();
};

} // namespace Quorbel::IO
