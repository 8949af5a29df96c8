/*
 * Holds one ad account record for the whole process, created on first use and handed out by
 * modifiable reference.
 */
#include "controls/ads/AdAccountSettings.h"

namespace Quorbel {

AdAccountSettings& AdAccountSettings::Current()
{
    // Values follow the field order; both maps start with empty ids.
    static AdAccountSettings settings{
        {}, {},
        {{AdUnitEnum::defaultUnit, {}}, {AdUnitEnum::editor, {}}, {AdUnitEnum::shop, {}},
         {AdUnitEnum::editorComponent, {}}, {AdUnitEnum::homePages, {}}, {AdUnitEnum::other, {}}},
        {},
        {{NativeAdsEnumByUnitID::editor, {}}, {NativeAdsEnumByUnitID::network, {}}},
    };
    return settings;
}

} // namespace Quorbel
