#pragma once

namespace Quorbel::Platform {

class AdControl;
class InterstitialAd;
class NativeAdsManager;

// Where the ad objects get their ads from. A provider answers each request
// later, on the UI thread, through the requesting object's Report calls.
// The program has no advertising service: the current provider is the one
// that never fills unless another is installed.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    virtual void RequestBanner(AdControl& control) = 0;
    virtual void RequestInterstitial(InterstitialAd& ad) = 0;
    // The interstitial was shown; the provider reports its end later.
    virtual void ShowInterstitial(InterstitialAd& ad) = 0;
    virtual void RequestNative(NativeAdsManager& manager) = 0;

    static IAdProvider& Current();
    // The provider stays owned by the caller; null goes back to the one that
    // never fills.
    static void SetCurrent(IAdProvider* provider);
};

} // namespace Quorbel::Platform
