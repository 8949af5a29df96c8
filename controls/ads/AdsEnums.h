#pragma once

#include <QString>

namespace Quorbel {

// The format of a banner slot.
enum class AdsBannerEnum { Banner728_90 = 0, Banner160_600 = 1, Banner300_600 = 2, Banner300_250 = 3, Banner320_50 = 4 };

// Where a banner slot is placed.
enum class AdUnitEnum { defaultUnit = 0, editor = 1, shop = 2, editorComponent = 3, homePages = 4, other = 5 };

// The moments of a full-screen video ad; the name is the key of the
// service's ad settings.
enum class AdsEnum { editor = 0, quorbel_share = 1 };

// The placements that ask for a native ad.
enum class NativeAdsEnumByUnitID { editor = 0, network = 1 };

QString AdsEnumName(AdsEnum type);

} // namespace Quorbel
