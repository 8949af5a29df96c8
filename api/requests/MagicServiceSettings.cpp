#include "api/requests/MagicServiceSettings.h"

#include "api/client/Merovant.h"
#include "foundation/settings/LocalStorageManager.h"

#include <optional>

namespace Quorbel {

namespace {

QString StoredText(const SettingsContainer& container, const QString& key)
{
    const std::optional<SettingValue> stored = container.Find(key);
    return stored && std::holds_alternative<QString>(*stored) ? std::get<QString>(*stored) : QString();
}

} // namespace

MagicServiceSettings MagicServiceSettings::FromLocalSettings()
{
    const SettingsContainer container = LocalStorageManager::Container();
    MagicServiceSettings settings;
    const QString address = StoredText(container, BaseAddressKey).trimmed();
    // The photo and the token go there, so the same rule as the community
    // service's own address.
    if (Merovant::IsAcceptableBaseAddress(address))
        settings.BaseAddress = QUrl(address, QUrl::StrictMode);
    const QString constant = StoredText(container, TokenConstantKey);
    if (constant.size() == TokenConstantLength)
        settings.TokenConstant = constant;
    return settings;
}

} // namespace Quorbel
