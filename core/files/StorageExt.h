#pragma once

#include "core/files/StorageFolder.h"
#include "core/files/StorageItem.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace Quorbel::IO {

// Looks items up in a storage folder without failing on a missing one.
class StorageExt {
public:
    // The file or folder at the relative name (either separator) inside
    // storageFolder, or nothing when there is none.
    static QCoro::Task<std::optional<StorageItem>> TryGetItemAsync(StorageFolder storageFolder, QString name);
    // The same; every failure of the lookup (a name that leaves the folder, a
    // null name) also gives nothing.
    static QCoro::Task<std::optional<StorageItem>> TryCatchAsNullGetItemAsync(StorageFolder storageFolder,
                                                                             QString name);
};

} // namespace Quorbel::IO
