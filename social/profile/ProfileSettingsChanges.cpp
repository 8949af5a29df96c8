#include "social/profile/ProfileSettingsChanges.h"

namespace Quorbel {

ProfileSettingsChanges& ProfileSettingsChanges::Instance()
{
    static ProfileSettingsChanges instance;
    return instance;
}

} // namespace Quorbel
