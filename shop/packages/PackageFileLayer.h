#pragma once

#include "core/files/WFile.h"

#include <QFile>

#include <memory>

namespace Quorbel::Shop {

// The file layer under every read of a package file and of the entries cut
// out of it: the disk, unless another layer has been put in its place (a test
// that needs a disk which fails now and then does).
class PackageFileLayer {
public:
    virtual ~PackageFileLayer() = default;

    // Opens the file for reading; one that cannot be opened raises
    // IOException naming it.
    virtual std::unique_ptr<QFile> OpenForReading(const IO::WFile& file) const;

    // Thread-safe: packages are read on the thread pool.
    static std::shared_ptr<const PackageFileLayer> Current();
    // Null puts the disk back.
    static void SetCurrent(std::shared_ptr<const PackageFileLayer> layer);
};

} // namespace Quorbel::Shop
