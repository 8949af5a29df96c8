#pragma once

#include "core/files/WFile.h"

#include <QFile>

#include <memory>

namespace Quorbel::Shop {

// Opens a package file or an entry cut out of one for reading, through the
// current PackageFileLayer; a file that cannot be opened raises IOException
// naming it.
std::unique_ptr<QFile> OpenPackageFile(const IO::WFile& file);

} // namespace Quorbel::Shop
