#include "api/requests/RequestSettings.h"

#include "foundation/settings/LocalStorageManager.h"
#include "foundation/settings/PositiveSetting.h"

#include <QHostAddress>

#include <optional>

namespace Quorbel {

namespace {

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
    if (url.isValid() && !url.host().isEmpty() && url.scheme() == QLatin1String("https"))
        settings.DefaultBaseAddress = url;
    // QUORBEL_API_BASE points a development or test run at another service:
    // https, or plain http to this machine.
    if (qEnvironmentVariableIsSet("QUORBEL_API_BASE")) {
        const QUrl override(qEnvironmentVariable("QUORBEL_API_BASE"), QUrl::StrictMode);
        const QHostAddress host(override.host());
        const bool loopback = override.scheme() == QLatin1String("http")
            && (override.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback()));
        if (override.isValid() && !override.host().isEmpty()
            && (override.scheme() == QLatin1String("https") || loopback))
            settings.DefaultBaseAddress = override;
    }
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
    std::optional<RequestSettings>& settings = Loaded();
    if (!settings)
        settings = FromLocalSettings();
    return *settings;
}

void RequestSettings::SetCurrent(RequestSettings settings) { Loaded() = std::move(settings); }

} // namespace Quorbel
