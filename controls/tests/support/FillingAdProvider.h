/*
 * Answers banner, interstitial and native requests inside the request call itself, from public
 * fields the test sets beforehand, so a changed field affects only later requests. Showing an
 * interstitial is merely counted; nothing is reported back to the ad.
 */
#pragma once

#include "platform/ads/AdControl.h"
#include "platform/ads/IAdProvider.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeAdsManager.h"

#include <QPointer>

#include <memory>

namespace Quorbel::Testing {

// An ad provider that answers at once as the test says; installed while it
// lives.
class FillingAdProvider final : public Platform::IAdProvider {
public:
    FillingAdProvider() { SetCurrent(this); }
    // Leaves no current provider instead of restoring an earlier one.
    ~FillingAdProvider() override { SetCurrent(nullptr); }

    void RequestBanner(Platform::AdControl& control) override
    {
        if (BannersFill)
            control.ReportAd();
        else
            control.ReportError(Platform::AdErrorCode::NoAdAvailable);
    }
    void RequestInterstitial(Platform::InterstitialAd& ad) override
    {
        ++InterstitialRequests;
        // VideoError wins over VideoReady; with both false the request is counted but gets no
        // answer.
        if (VideoError)
            ad.ReportError(Platform::AdErrorCode::NetworkConnectionFailure);
        else if (VideoReady)
            ad.ReportReady();
    }
    void ShowInterstitial(Platform::InterstitialAd&) override { ++Shown; }
    void RequestNative(Platform::NativeAdsManager& manager) override
    {
        if (Native)
            manager.ReportAd(Native);
        else
            manager.ReportError(Platform::AdErrorCode::NoAdAvailable);
    }

    bool BannersFill = true;
    bool VideoReady = true;
    bool VideoError = false;
    // While null, native requests are answered with NoAdAvailable.
    std::shared_ptr<Platform::NativeAd> Native;
    int InterstitialRequests = 0;
    int Shown = 0;
};

} // namespace Quorbel::Testing
