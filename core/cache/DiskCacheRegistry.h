#pragma once

#include "core/cache/DiskCache.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Quorbel::IO {

// Hands out the one DiskCache of each folder. Every user of a folder gets the
// same object for as long as anyone holds it (its own operations included),
// so the folder is loaded once and no user's load deletes another's files.
// Folders are told apart by where they lie on disk ("cache\x" and
// "cache\x\" are one folder). Thread-safe.
class DiskCacheRegistry {
public:
    DiskCacheRegistry() = delete;

    // The folder's cache; a new one starts loading at once, and operations
    // issued meanwhile wait for the load. A cache asked for with a larger
    // maxItemCount keeps the larger one, so no user loses entries it was
    // promised. A negative count fails with std::invalid_argument.
    static std::shared_ptr<DiskCache> GetDiskCache(const QString& cacheDirectory, std::int32_t maxItemCount);
};

} // namespace Quorbel::IO
