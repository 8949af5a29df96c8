#pragma once

#include <QDateTime>
#include <QString>

namespace Quorbel {

// Unix timestamps as decimal text. The forms with `now` take the clock
// explicitly; the others read the system clock.
class DateTimeUtils {
public:
    // Whole seconds (milliseconds) since 1970-01-01 00:00 UTC.
    static QString GetTimestamp();
    static QString GetTimestamp(const QDateTime& now);
    static QString GetTimestampMs();
    static QString GetTimestampMs(const QDateTime& now);

    // A number in [0, 999999999] drawn from the system's random device, as
    // decimal text without leading zeros.
    static QString GetNonce();

    // Whether a timestamp in seconds is at most validTimeInSeconds old (future
    // ones are valid). Text that is no 32-bit decimal integer raises FormatException.
    static bool IsTampstampValid(const QString& timestamp, int validTimeInSeconds);
    static bool IsTampstampValid(const QString& timestamp, int validTimeInSeconds, const QDateTime& now);
    // The age in whole seconds of a timestamp in milliseconds.
    static qint64 TampstampDifference(const QString& timestamp);
    static qint64 TampstampDifference(const QString& timestamp, const QDateTime& now);
    // The age in seconds of a timestamp in seconds.
    static qint64 TampstampDifferenceBySeconds(const QString& timestamp);
    static qint64 TampstampDifferenceBySeconds(const QString& timestamp, const QDateTime& now);
};

} // namespace Quorbel
