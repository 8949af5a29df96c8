#include "foundation/settings/DebugSettingsManager.h"

#include "foundation/settings/LocalStorageManager.h"

namespace Quorbel {

DebugSettingsManager& DebugSettingsManager::Instance()
{
    static DebugSettingsManager instance;
    return instance;
}

bool DebugSettingsManager::IsSignInRequired() const
{
    bool required = false;
    // A value of another type (written by hand) counts as off.
    try {
        LocalStorageManager::TryGetValue(RequiredSignInKey, required);
    } catch (const std::exception&) {
        return false;
    }
    return required;
}

void DebugSettingsManager::SetIsSignInRequired(bool value)
{
    LocalStorageManager::SetValue(RequiredSignInKey, SettingValue(value));
}

} // namespace Quorbel
