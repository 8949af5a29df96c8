/*
 * Measures the free space of the volume behind a path, with an awaitable form that does so on a
 * pool thread, and formats byte counts as text.
 */
#include "foundation/info/StorageItemExtensions.h"

#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace Quorbel {

quint64 StorageItemExtensions::FreeSpaceOf(const QString& path)
{
    QFileInfo existing(path);
    // Climbs until something exists: for /data/a/b with only /data present, /data is asked. The
    // root check ends the climb.
    while (!existing.exists() && !existing.isRoot() && existing.absoluteFilePath() != existing.absolutePath())
        existing = QFileInfo(existing.absolutePath());
    const QStorageInfo volume(existing.absoluteFilePath());
    // QStorageInfo reports -1 when it has no figure, which the cast below would turn into a huge
    // free space.
    if (!volume.isValid() || !volume.isReady() || volume.bytesAvailable() < 0)
        throw IO::IOException(QStringLiteral("No volume answers for %1").arg(path), path);
    return quint64(volume.bytesAvailable());
}

QCoro::Task<quint64> StorageItemExtensions::GetFreeSpace(QString path)
{
    auto measuring = IO::Detail::RunOnPoolAsync([path] { return FreeSpaceOf(path); });
    co_return co_await measuring;
}

QString StorageItemExtensions::GetSizeString(quint64 sizeInB, double promoteLimit, double decimalLimit,
                                             const QString& separator)
{
    double v = double(sizeInB);
    if (v < promoteLimit)
        return QString::number(sizeInB) + separator + QStringLiteral("B");
    // Without this option, 1010 KB could be shown with a thousands separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto format = [&](const char* unit) {
        return locale.toString(v, 'f', v < decimalLimit ? 1 : 0) + separator + QLatin1String(unit);
    };
    // The division comes before the test: with limits 1024 and 10, 1536 bytes become 1.5 and stop
    // at KB with one decimal.
    for (const char* unit : {"KB", "MB", "GB"}) {
        v /= 1024;
        if (v < promoteLimit)
            return format(unit);
    }
    // TB is the last unit, so larger values stay in it however many digits they take.
    v /= 1024;
    return format("TB");
}

} // namespace Quorbel
