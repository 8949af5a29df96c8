#include "api/client/ClientDefaults.h"

#include "api/requests/RequestSettings.h"
#include "foundation/settings/LocalStorageManager.h"

#include <optional>

namespace Quorbel {

namespace {

std::optional<QUrl> StoredAddress(const SettingsContainer& container, const QString& key)
{
    const std::optional<SettingValue> stored = container.Find(key);
    if (!stored || !std::holds_alternative<QString>(*stored))
        return std::nullopt;
    const QUrl url(std::get<QString>(*stored), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

std::optional<ClientDefaults>& Loaded()
{
    static std::optional<ClientDefaults> defaults;
    return defaults;
}

} // namespace

ClientDefaults ClientDefaults::FromLocalSettings()
{
    const SettingsContainer container = LocalStorageManager::Container();
    ClientDefaults defaults;
    defaults.MainApiAddress = RequestSettings::Current().DefaultBaseAddress;
    if (const auto url = StoredAddress(container, UploadAddressKey))
        defaults.UploadAddress = *url;
    if (const auto url = StoredAddress(container, ResourceAddressKey))
        defaults.ResourceAddress = *url;
    if (const auto url = StoredAddress(container, DefaultAvatarKey))
        defaults.DefaultAvatar = url->toString();
    if (const auto url = StoredAddress(container, SecondDefaultAvatarKey))
        defaults.SecondDefaultAvatar = url->toString();
    return defaults;
}

const ClientDefaults& ClientDefaults::Current()
{
    std::optional<ClientDefaults>& defaults = Loaded();
    if (!defaults)
        defaults = FromLocalSettings();
    return *defaults;
}

void ClientDefaults::SetCurrent(ClientDefaults defaults)
{
    Loaded() = std::move(defaults);
}

} // namespace Quorbel
