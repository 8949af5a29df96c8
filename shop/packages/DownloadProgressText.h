#pragma once

#include <QString>
#include <QtGlobal>

namespace Quorbel::Shop {

// What a running package download shows: the bytes received and, once the
// size is known, the size and the share received ("12.5 MB of 80.0 MB ·
// 15%"), in the active language.
struct DownloadProgressText {
    // total -1: the server has not said how large the package is.
    static QString Of(qint64 received, qint64 total);
    // "512 KB" below a megabyte, "12.5 MB" from there (DataSizeText).
    static QString Size(qint64 bytes);
};

} // namespace Quorbel::Shop
