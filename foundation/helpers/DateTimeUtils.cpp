/*
 * Produces and checks Unix timestamps held as decimal text. Each form without a clock passes the
 * current UTC time to its twin, which does the work, so a fixed time gives repeatable results.
 * Incoming text goes through ParseDecimal, which throws instead of returning a default.
 */
#include "foundation/helpers/DateTimeUtils.h"

#include "foundation/helpers/FormatException.h"

#include <random>

namespace Quorbel {

namespace {

// Parses as 64 bits first, then checks the range of Int: "3000000000" passes for qint64 but raises
// FormatException for qint32.
template <typename Int>
Int ParseDecimal(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        throw FormatException(QStringLiteral("\"%1\" is not a decimal timestamp").arg(text));
    return static_cast<Int>(value);
}

} // namespace

QString DateTimeUtils::GetTimestamp()
{
    return GetTimestamp(QDateTime::currentDateTimeUtc());
}

QString DateTimeUtils::GetTimestamp(const QDateTime& now)
{
    return QString::number(now.toMSecsSinceEpoch() / 1000);
}

QString DateTimeUtils::GetTimestampMs()
{
    return GetTimestampMs(QDateTime::currentDateTimeUtc());
}

QString DateTimeUtils::GetTimestampMs(const QDateTime& now)
{
    return QString::number(now.toMSecsSinceEpoch());
}

QString DateTimeUtils::GetNonce()
{
    std::random_device device;
    std::uniform_int_distribution<quint32> draw(0, 999'999'999);
    return QString::number(draw(device));
}

bool DateTimeUtils::IsTampstampValid(const QString& timestamp, int validTimeInSeconds)
{
    return IsTampstampValid(timestamp, validTimeInSeconds, QDateTime::currentDateTimeUtc());
}

bool DateTimeUtils::IsTampstampValid(const QString& timestamp, int validTimeInSeconds, const QDateTime& now)
{
    const qint64 current = ParseDecimal<qint32>(GetTimestamp(now));
    // The subtraction runs in 64 bits because current is qint64. With a limit of 60, an age of 60
    // still passes and 61 does not; a future timestamp gives a negative age and passes.
    return current - ParseDecimal<qint32>(timestamp) <= validTimeInSeconds;
}

qint64 DateTimeUtils::TampstampDifference(const QString& timestamp)
{
    return TampstampDifference(timestamp, QDateTime::currentDateTimeUtc());
}

qint64 DateTimeUtils::TampstampDifference(const QString& timestamp, const QDateTime& now)
{
    // Division truncates toward zero, so an age of 1999 ms gives 1 and -500 ms gives 0.
    return (now.toMSecsSinceEpoch() - ParseDecimal<qint64>(timestamp)) / 1000;
}

qint64 DateTimeUtils::TampstampDifferenceBySeconds(const QString& timestamp)
{
    return TampstampDifferenceBySeconds(timestamp, QDateTime::currentDateTimeUtc());
}

qint64 DateTimeUtils::TampstampDifferenceBySeconds(const QString& timestamp, const QDateTime& now)
{
    return ParseDecimal<qint64>(GetTimestamp(now)) - ParseDecimal<qint64>(timestamp);
}

} // namespace Quorbel
