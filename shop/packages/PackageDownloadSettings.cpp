/*
 * Builds the download bounds from the struct's defaults and the local settings.
 */
#include "shop/packages/PackageDownloadSettings.h"

#include "foundation/settings/LocalStorageManager.h"
#include "foundation/settings/PositiveSetting.h"

namespace Quorbel::Shop {

PackageDownloadSettings PackageDownloadSettings::FromLocalSettings()
{
    const SettingsContainer container = LocalStorageManager::Container();
    PackageDownloadSettings settings;
    // The field goes in holding its default, which stands when the setting is absent or not above
    // zero.
    ReadPositiveSetting(container, MaxPackageBytesKey, settings.MaxPackageBytes);
    ReadPositiveSetting(container, DeadlineKey, settings.DeadlineMs);
    return settings;
}

} // namespace Quorbel::Shop
