/*
 * Builds the request settings by laying stored values over the defaults of the struct, and keeps
 * one set for the whole process. Current loads that set on its first call and SetCurrent replaces
 * it, so a later change in local storage does not show in a set already loaded.
 */
#include "api/requests/RequestSettings.h"

#include "api/urls/StandInAddress.h"
#include "foundation/settings/LocalStorageManager.h"
#include "foundation/settings/PositiveSetting.h"

#include <optional>

namespace Quorbel {

namespace {

// Changes value only for a non-empty text. The type is tested before std::get, which would throw
// on a setting stored with another type.
void ReadText(const SettingsContainer& container, const QString& key, QString& value)
{
    const std::optional<SettingValue> stored = container.Find(key);
    if (stored && std::holds_alternative<QString>(*stored) && !std::get<QString>(*stored).isEmpty())
        value = std::get<QString>(*stored);
}

std::optional<RequestSettings>& Loaded()
{
    static std::optional<RequestSettings> settings;
    return settings;
}

} // namespace

RequestSettings RequestSettings::FromLocalSettings()
{
    const SettingsContainer container = LocalStorageManager::Container();
    RequestSettings settings;
    QString address;
    ReadText(container, DefaultBaseAddressKey, address);
    const QUrl url(address, QUrl::StrictMode);
    // A stored http address, or one without a host, fails here and leaves the default standing.
    if (url.isValid() && !url.host().isEmpty() && url.scheme() == QLatin1String("https"))
        settings.DefaultBaseAddress = url;
    // QUORBEL_API_BASE points a development or test run at another service:
    // https, or plain http to this machine.
    if (const std::optional<QUrl> override = StandInAddress("QUORBEL_API_BASE"))
        settings.DefaultBaseAddress = *override;
    ReadText(container, UserAgentKey, settings.UserAgent);
    ReadText(container, AppKey, settings.App);
    ReadText(container, AcceptKey, settings.Accept);
    ReadText(container, PlatformKey, settings.Platform);
    ReadText(container, MarketKey, settings.Market);
    ReadText(container, OsVersionKey, settings.OsVersion);
    ReadText(container, VersionCodeKey, settings.VersionCode);
    ReadPositiveSetting(container, TransferTimeoutKey, settings.TransferTimeoutMs);
    ReadPositiveSetting(container, RequestDeadlineKey, settings.RequestDeadlineMs);
    ReadPositiveSetting(container, MaxAnswerBytesKey, settings.MaxAnswerBytes);
    return settings;
}

const RequestSettings& RequestSettings::Current()
{
    // SetCurrent assigns into this same object, so a reference handed out earlier stays valid but
    // then reads the new values.
    std::optional<RequestSettings>& settings = Loaded();
    if (!settings)
        settings = FromLocalSettings();
    return *settings;
}

void RequestSettings::SetCurrent(RequestSettings settings) { Loaded() = std::move(settings); }

} // namespace Quorbel
