/*
 * Reads and writes the chosen language as one string, keeping "never stored" (nullopt) apart from
 * "stored as empty".
 */
#include "foundation/settings/LocalCultureSetting.h"

#include "foundation/settings/LocalStorageManager.h"

namespace Quorbel {

std::optional<QString> LocalCultureSetting::CultureString() const
{
    QString culture;
    if (!LocalStorageManager::TryGetValue(CultureStringKey, culture))
        return std::nullopt;
    // A stored value may come back as a null string; it is made empty but not null, so callers see
    // a choice that was made.
    return culture.isNull() ? QString(QLatin1String("")) : culture;
}

void LocalCultureSetting::SetCultureString(const std::optional<QString>& culture)
{
    const QString value = culture && !culture->isNull() ? *culture : QString(QLatin1String(""));
    LocalStorageManager::SetValue(CultureStringKey, SettingValue(value));
}

} // namespace Quorbel
