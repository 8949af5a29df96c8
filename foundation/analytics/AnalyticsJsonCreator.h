#pragma once

#include "foundation/analytics/AnalyticsData.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Quorbel {

// The texts that go to the analytics server: an event, the events member,
// the attributes and header members, and a whole batch
// ([{"attributes":…,"events":[…],"header":{…}}]). Members come in a fixed
// order with no white space; every text value is written as a JSON string,
// so no quote or backslash in it can break a batch, and numbers are written
// with a decimal point whatever the user's culture.
class AnalyticsJsonCreator {
public:
    static AnalyticsJsonCreator& Instance();

    static QString ConvertEventToJson(const AnalyticsData& data);
    // "\"events\":[e1,e2]"; the empty text for no events.
    static QString CreateAnalyticsEventsJson(const std::optional<QStringList>& eventsList);
    QString CreateAttributesJson() const;
    QString CreateAnalyticsHeaderJson(const QString& sessionId) const;
    QString CreateAnalyticsJson(const QString& data, const QString& sid) const;

    const QString& TimeZone() const { return m_timeZone; }

    // What the header says of the device; the program's state by default,
    // replaceable by tests.
    struct Device {
        bool IsPhone = false;
        std::optional<QString> AdvertisingId; // desktops have none
        std::optional<QString> UserId;
        std::optional<QString> InstanceId;
        QString CountryCode;
        QString LanguageCode;
        QString Version;
    };
    static Device CurrentDevice();

    QString CreateAttributesJson(const Device& device) const;
    QString CreateAnalyticsHeaderJson(const QString& sessionId, const Device& device) const;
    QString CreateAnalyticsJson(const QString& data, const QString& sid, const Device& device) const;

private:
    AnalyticsJsonCreator();
    void InitTimeZone();

    QString m_timeZone;
};

} // namespace Quorbel
