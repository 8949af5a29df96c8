#pragma once

#include "platform/ads/IAdProvider.h"

namespace Quorbel::Platform {

// Answers every request, a moment later, with "no ad available".
class NeverFillingAdProvider final : public IAdProvider {
public:
    void RequestBanner(AdControl& control) override;
    void RequestInterstitial(InterstitialAd& ad) override;
    void ShowInterstitial(InterstitialAd& ad) override;
    void RequestNative(NativeAdsManager& manager) override;
};

} // namespace Quorbel::Platform
