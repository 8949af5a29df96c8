#pragma once

#include <QString>
#include <QtGlobal>

namespace Quorbel {

// A number of bytes as the user reads it, in the active language: "512 KB"
// below a megabyte, "12.5 MB" below a gigabyte, "20.0 GB" from there (units
// of 1024).
struct DataSizeText {
    static QString Of(qint64 bytes);
};

} // namespace Quorbel
