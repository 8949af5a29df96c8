#include "platform/ads/NeverFillingAdProvider.h"

#include "platform/ads/AdControl.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeAdsManager.h"

#include <QPointer>
#include <QTimer>

namespace Quorbel::Platform {

namespace {

NeverFillingAdProvider& NeverFilling()
{
    static NeverFillingAdProvider provider;
    return provider;
}

IAdProvider*& Installed()
{
    static IAdProvider* provider = nullptr;
    return provider;
}

// Reports on the next turn of the loop, unless the object has gone.
template <typename T>
void Later(T& target)
{
    QTimer::singleShot(0, &target, [object = QPointer<T>(&target)] {
        if (object)
            object->ReportError(AdErrorCode::NoAdAvailable);
    });
}

} // namespace

IAdProvider& IAdProvider::Current()
{
    return Installed() ? *Installed() : NeverFilling();
}

void IAdProvider::SetCurrent(IAdProvider* provider)
{
    Installed() = provider;
}

void NeverFillingAdProvider::RequestBanner(AdControl& control)
{
    Later(control);
}

void NeverFillingAdProvider::RequestInterstitial(InterstitialAd& ad)
{
    Later(ad);
}

void NeverFillingAdProvider::ShowInterstitial(InterstitialAd&)
{
    // Nothing is ever ready, so nothing is shown.
}

void NeverFillingAdProvider::RequestNative(NativeAdsManager& manager)
{
    Later(manager);
}

} // namespace Quorbel::Platform
