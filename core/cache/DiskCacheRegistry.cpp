/*
 * Keeps a process-wide table of weak references to caches, keyed by resolved folder path, so a
 * folder's cache is shared while someone holds it and built anew once it has gone. A request works
 * out its key before it takes the lock, then looks up, creates and registers under it.
 */
#include "core/cache/DiskCacheRegistry.h"

#include "core/files/StoragePath.h"

#include <QDir>
#include <QHash>

#include <mutex>
#include <stdexcept>

namespace Quorbel::IO {
namespace {

std::mutex RegistryLock;
QHash<QString, std::weak_ptr<DiskCache>> Caches;

QString FolderKey(const QString& cacheDirectory)
{
    try {
        return QDir::cleanPath(WFile(StoragePath::TrimTrailingSeparators(cacheDirectory)).FileFullPath());
    } catch (const std::invalid_argument&) {
        // A folder that does not resolve: its cache fails each operation on
        // its own, loudly.
        return QStringLiteral("unresolved:") + cacheDirectory;
    }
}

} // namespace

std::shared_ptr<DiskCache> DiskCacheRegistry::GetDiskCache(const QString& cacheDirectory, std::int32_t maxItemCount)
{
    if (cacheDirectory.isNull())
        throw std::invalid_argument("cacheDirectory: a disk cache needs a folder");
    const QString key = FolderKey(cacheDirectory);
    const std::lock_guard lock(RegistryLock);
    if (auto existing = Caches.value(key).lock()) {
        if (maxItemCount < 0)
            throw std::invalid_argument("maxItemCount: an entry count is never negative");
        existing->RaiseMaxItemCount(maxItemCount);
        return existing;
    }
    auto cache = std::make_shared<DiskCache>(DiskCache::Construction(), cacheDirectory, maxItemCount);
    // An expired cache leaves its key behind, so each creation clears such keys and the table does
    // not keep growing.
    Caches.removeIf([](const auto& entry) { return entry.value().expired(); });
    Caches.insert(key, cache);
    // Still under the lock, so no other caller can get this cache from the table before Init has
    // been called.
    cache->Init();
    return cache;
}

} // namespace Quorbel::IO
