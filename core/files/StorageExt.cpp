/*
 * Looks a name up directly on disk and completes without suspending; both methods share one
 * lookup, so both turn a failure into an empty result.
 */
#include "core/files/StorageExt.h"

#include "core/files/StoragePath.h"

#include <QFileInfo>

namespace Quorbel::IO {

QCoro::Task<std::optional<StorageItem>> StorageExt::TryGetItemAsync(StorageFolder storageFolder, QString name)
{
    return TryCatchAsNullGetItemAsync(std::move(storageFolder), std::move(name));
}

QCoro::Task<std::optional<StorageItem>> StorageExt::TryCatchAsNullGetItemAsync(StorageFolder storageFolder,
                                                                              QString name)
{
    std::optional<StorageItem> item;
    try {
        // A null folder has an empty path, and joining "a" to it would give "/a", a lookup at the
        // root of the disk.
        if (!name.isNull() && !storageFolder.IsNull()) {
            const QFileInfo info(StoragePath::ToDiskPath(storageFolder.Path(), name));
            if (info.exists())
                item.emplace(info.absoluteFilePath(), info.isDir() ? StorageItem::Kind::Folder : StorageItem::Kind::File);
        }
    } catch (...) {
        item.reset();
    }
    co_return item;
}

} // namespace Quorbel::IO
