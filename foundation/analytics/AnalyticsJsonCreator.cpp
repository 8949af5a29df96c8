/*
 * Assembles the analytics batch by joining pieces of text instead of building a JSON tree.
 * ConvertEventToJson makes one object per event, CreateAnalyticsEventsJson joins such objects into
 * an events member, and CreateAnalyticsJson sets that member between the attributes and the header
 * in a list of one record. The three members have no outer braces, so they are not JSON documents
 * until the batch wraps them. Device details are read anew on each call unless the caller passes a
 * Device, while the time zone is kept from construction.
 */
#include "foundation/analytics/AnalyticsJsonCreator.h"

#include "foundation/info/SessionInfo.h"
#include "foundation/info/AppInfo.h"
#include "foundation/info/CultureCodes.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <cmath>

namespace Quorbel {

namespace {

QString JsonString(const QString& text)
{
    // The library does the quoting and escaping, so a quote or line break in the text cannot end
    // the hand-joined string early: a"b becomes "a\"b".
    return QString::fromStdString(
        nlohmann::json(text.toStdString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

QString JsonNumber(double value)
{
    // JSON has no form for NaN or infinity. Among finite values, 0.1 + 0.2 comes out as 0.3 and
    // 1e20 as 1e+20.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    // Fifteen significant digits, exponent form at the extremes; QString::number
    // ignores the locale, so the separator is always a point.
    return QString::number(value, 'g', 15);
}

QString ValueText(const AnalyticsValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return JsonString(*text);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* whole = std::get_if<qint64>(&value))
        return QString::number(*whole);
    if (const auto* real = std::get_if<double>(&value))
        return JsonNumber(*real);
    // Only the empty state gets this far. ConvertEventToJson filters it out beforehand, as a key
    // with nothing after its colon would be invalid JSON.
    return QString();
}

} // namespace

AnalyticsJsonCreator::AnalyticsJsonCreator() { InitTimeZone(); }

AnalyticsJsonCreator& AnalyticsJsonCreator::Instance()
{
    static AnalyticsJsonCreator instance;
    return instance;
}

void AnalyticsJsonCreator::InitTimeZone()
{
    // The identifier is kept in the member, so headers go on using it after a change of the
    // system's zone until this runs again.
    m_timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QString AnalyticsJsonCreator::ConvertEventToJson(const AnalyticsData& data)
{
    // An event named open with time stamp 1700 and a true flag called first gives
    // {"event_type":"open","timestamp":1700,"data":{"first":true}}.
    QString text = QStringLiteral("{\"event_type\":") + JsonString(data.EventName);
    // The time stamp goes unquoted; anything but digits would break the batch.
    bool digits = !data.Timestamp.isEmpty();
    // A single other character spoils the whole stamp: "12a" and "-5" are both written as 0, and
    // so is an empty one.
    for (const QChar c : data.Timestamp)
        digits = digits && c.isDigit();
    text += QStringLiteral(",\"timestamp\":") + (digits ? data.Timestamp : QStringLiteral("0"));
    text += QStringLiteral(",\"data\":{");
    QStringList members;
    // Unset attributes and attributes that hold only empty-state values both give "data":{}. A key
    // that was added twice is written twice.
    if (data.Data)
        for (const auto& [key, value] : data.Data->Entries())
            if (!std::holds_alternative<std::monostate>(value))
                members << JsonString(key) + QLatin1Char(':') + ValueText(value);
    return text + members.join(QLatin1Char(',')) + QStringLiteral("}}");
}

QString AnalyticsJsonCreator::CreateAnalyticsEventsJson(const std::optional<QStringList>& eventsList)
{
    // Having no events gives a null text, not "events":[]. AnalyticsFileManager depends on this:
    // its take regards an empty stored text as nothing to send.
    if (!eventsList || eventsList->isEmpty())
        return QString();
    return QStringLiteral("\"events\":[") + eventsList->join(QLatin1Char(',')) + QLatin1Char(']');
}

AnalyticsJsonCreator::Device AnalyticsJsonCreator::CurrentDevice()
{
    Device device;
    // Without the application model there is no header: the send cycle
    // records that as a failed cycle.
    device.IsPhone = SessionInfo::IsPhone();
    const QVariantMap& infos = SessionInfo::OtherInfos();
    // Without the key UserId stays unset and the header has no user_id; a key with an empty value
    // still writes an empty one.
    if (infos.contains(QStringLiteral("user_Id")))
        device.UserId = infos.value(QStringLiteral("user_Id")).toString();
    // AppInfo::Current() is asked only once it is initialised; until then InstanceId and Version
    // keep the defaults of Device.
    if (AppInfo::IsInitialized()) {
        device.InstanceId = AppInfo::Current().AppInctanceId();
        device.Version = AppInfo::Current().GetApplicationVersion();
    }
    device.CountryCode = CultureCodes::CountryCode();
    device.LanguageCode = CultureCodes::LanguageCode();
    return device;
}

QString AnalyticsJsonCreator::CreateAttributesJson() const { return CreateAttributesJson(CurrentDevice()); }

QString AnalyticsJsonCreator::CreateAttributesJson(const Device& device) const
{
    // The header makes the same choice of platform, so a change here needs the same change in
    // CreateAnalyticsHeaderJson if the two are to agree.
    return QStringLiteral("\"attributes\":[{\"name\":\"platform\",\"type\":\"$overwrite\",\"value\":")
        + JsonString(device.IsPhone ? QStringLiteral("windows") : QStringLiteral("windows_store"))
        + QStringLiteral("}]");
}

QString AnalyticsJsonCreator::CreateAnalyticsHeaderJson(const QString& sessionId) const
{
    return CreateAnalyticsHeaderJson(sessionId, CurrentDevice());
}

QString AnalyticsJsonCreator::CreateAnalyticsHeaderJson(const QString& sessionId, const Device& device) const
{
    QString text = QStringLiteral("\"header\":{\"market\":")
        + JsonString(device.IsPhone ? QStringLiteral("microsoft_phone") : QStringLiteral("microsoft_store"));
    text += QStringLiteral(",\"platform\":")
        + JsonString(device.IsPhone ? QStringLiteral("windows") : QStringLiteral("windows_store"));
    // An empty advertising identifier counts as none. CurrentDevice does not set one, so it comes
    // from a Device that the caller fills in.
    const bool hasAdvertisingId = device.AdvertisingId && !device.AdvertisingId->isEmpty();
    if (hasAdvertisingId)
        text += QStringLiteral(",\"advertising_id\":") + JsonString(*device.AdvertisingId);
    if (device.UserId)
        text += QStringLiteral(",\"user_id\":") + JsonString(*device.UserId);
    // The advertising identifier wins and is written as it stands; otherwise the instance
    // identifier goes out in lower case, AB12 as ab12. With neither, device_id is left out.
    if (hasAdvertisingId)
        text += QStringLiteral(",\"device_id\":") + JsonString(*device.AdvertisingId);
    else if (device.InstanceId)
        text += QStringLiteral(",\"device_id\":") + JsonString(device.InstanceId->toLower());
    text += QStringLiteral(",\"timezone\":") + JsonString(m_timeZone);
    text += QStringLiteral(",\"country_code\":") + JsonString(device.CountryCode);
    text += QStringLiteral(",\"language_code\":") + JsonString(device.LanguageCode);
    text += QStringLiteral(",\"debug\":false");
    text += QStringLiteral(",\"session_id\":") + JsonString(sessionId);
    text += QStringLiteral(",\"version\":") + JsonString(device.Version);
    text += QStringLiteral(",\"v\":\"1.4\"}");
    return text;
}

QString AnalyticsJsonCreator::CreateAnalyticsJson(const QString& data, const QString& sid) const
{
    return CreateAnalyticsJson(data, sid, CurrentDevice());
}

QString AnalyticsJsonCreator::CreateAnalyticsJson(const QString& data, const QString& sid, const Device& device) const
{
    // data goes in as it is between two commas, so it must be a non-empty member such as
    // "events":[...]; an empty text would leave two commas in a row and break the batch. The one
    // device serves both attributes and header, which keeps their platform the same.
    return QStringLiteral("[{") + CreateAttributesJson(device) + QLatin1Char(',') + data + QLatin1Char(',')
        + CreateAnalyticsHeaderJson(sid, device) + QStringLiteral("}]");
}

} // namespace Quorbel
