/*
 * Converts between QDateTime and text, trying the "/Date(…)/" form first and ISO 8601 for
 * everything else.
 */
#include "core/json/QDateTimeJson.h"

#include <QRegularExpression>

#include <stdexcept>

namespace Quorbel::Json {

std::string DateTimeToText(const QDateTime& time)
{
    return time.toString(Qt::ISODateWithMs).toStdString();
}

QDateTime DateTimeFromText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    static const QRegularExpression dataContract(QStringLiteral(R"(^/Date\((-?\d+)(?:([+-])(\d{2})(\d{2}))?\)/$)"));
    if (const auto match = dataContract.match(value); match.hasMatch()) {
        const qint64 milliseconds = match.captured(1).toLongLong();
        if (match.hasCaptured(2)) {
            const int sign = match.captured(2) == u"-" ? -1 : 1;
            // The sign covers hours and minutes alike: "+0200" gives 7200 seconds and "-0130"
            // gives -5400. The offset sets only the clock time shown, not the instant, so
            // 1714558830123 with "+0200" is 12:20:30.123, which is 10:20:30.123 UTC.
            const int offset = sign * (match.captured(3).toInt() * 3600 + match.captured(4).toInt() * 60);
            return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::OffsetFromUTC, offset);
        }
        return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
    }
    const QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw std::invalid_argument("not a date and time: " + text);
    return parsed;
}

} // namespace Quorbel::Json
