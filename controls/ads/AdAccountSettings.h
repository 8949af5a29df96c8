#pragma once

#include "controls/ads/AdsEnums.h"

#include <QString>

#include <map>

namespace Quorbel {

// The identifiers of the ad account: the application id and one ad unit per
// placement. They are the operator's configuration; the program ships none,
// and without an advertising service they only label the requests.
struct AdAccountSettings {
    QString AdsAppID;
    QString videoAdUnitID;
    std::map<AdUnitEnum, QString> BannerUnits;
    QString NativePopupUnitID;
    std::map<NativeAdsEnumByUnitID, QString> NativeUnits;

    // The account the program is set up with.
    static AdAccountSettings& Current();
};

} // namespace Quorbel
