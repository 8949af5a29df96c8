#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace Quorbel {

// Storage sizes: the free space of a volume and readable size texts.
class StorageItemExtensions {
public:
    // Free bytes (for this user) of the volume that holds the path; the path
    // need not exist yet, its nearest existing folder is asked. Fails with
    // IO::IOException when no volume answers.
    static QCoro::Task<quint64> GetFreeSpace(QString path);
    static quint64 FreeSpaceOf(const QString& path);

    // "512 B", "1.5 KB", "20 KB", ... "3 TB": bytes below promoteLimit as they
    // are, then each unit of 1024 of the one before; one decimal below
    // decimalLimit, none from there to promoteLimit.
    static QString GetSizeString(quint64 sizeInB, double promoteLimit, double decimalLimit, const QString& separator);

    static double GetFreeSizeInKB(quint64 bytes) { return double(bytes) / 1024; }
    static double GetFreeSizeInMB(quint64 bytes) { return double(bytes) / 1024 / 1024; }
};

} // namespace Quorbel
