#include "platform/ads/NativeAdsManager.h"

#include "platform/ads/IAdProvider.h"

namespace Quorbel::Platform {

NativeAdsManager::NativeAdsManager(QString applicationId, QString adUnitId, QObject* parent)
    : QObject(parent), ApplicationId(std::move(applicationId)), AdUnitId(std::move(adUnitId))
{
}

void NativeAdsManager::RequestAd()
{
    IAdProvider::Current().RequestNative(*this);
}

void NativeAdsManager::ReportAd(std::shared_ptr<NativeAd> ad)
{
    emit AdReady(std::move(ad));
}

void NativeAdsManager::ReportError(AdErrorCode code)
{
    emit ErrorOccurred(code);
}

} // namespace Quorbel::Platform
