/*
 * Turns the service's time texts into QDateTime by trying readers in turn until one accepts the
 * text. Parse starts with the shared JSON reader, goes on to Qt's ISO reader and ends with a list
 * of fixed patterns, returning nothing if all refuse. ParseOrThrow wraps it and raises an error
 * instead, for empty text too.
 */
#include "api/records/community/ServerTime.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "core/json/QDateTimeJson.h"
#include "foundation/helpers/FormatException.h"

#include <QLocale>
#include <QTimeZone>

#include <array>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcServerTimeCaught, "quorbel.api.records.community")
} // namespace

namespace Quorbel {

std::optional<QDateTime> ServerTime::Parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    try {
        return Json::DateTimeFromText(trimmed.toStdString());
    } catch (const std::invalid_argument& error) {
        // Only std::invalid_argument means "try the next form"; other exceptions leave Parse.
        qCInfo(lcServerTimeCaught) << "ServerTime::Parse carried on after"
                                   << Quorbel::Diagnostics::ExceptionText(error);
    }
    // Works on a copy, because "05/01/2024 10:20:30" also has a space at index 10 and the patterns
    // below need it unchanged.
    QString iso = trimmed;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    if (const QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs); time.isValid())
        return time;
    const QLocale invariant = QLocale::c();
    // Tried in order, and the slash forms that end in the year put the month first: "5/1/2024
    // 10:20:30" is 1 May.
    static const std::array<const char*, 7> forms{
        "yyyy-MM-dd",        "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm",
        "M/d/yyyy h:mm AP",  "M/d/yyyy",         "yyyy/M/d H:mm:ss",
    };
    for (const char* form : forms) {
        const QString format = QString::fromLatin1(form);
        // A pattern without an hour is read as a date and gives midnight local time.
        if (!format.contains(QLatin1Char('H')) && !format.contains(QLatin1Char('h'))) {
            if (const QDate date = invariant.toDate(trimmed, format); date.isValid())
                return QDateTime(date, QTime(0, 0));
            continue;
        }
        if (const QDateTime time = invariant.toDateTime(trimmed, format); time.isValid())
            return time;
    }
    return std::nullopt;
}

QDateTime ServerTime::ParseOrThrow(const QString& text)
{
    if (auto time = Parse(text))
        return *time;
    throw FormatException(QStringLiteral("String was not recognized as a valid DateTime: ") + text);
}

} // namespace Quorbel
