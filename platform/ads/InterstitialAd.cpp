#include "platform/ads/InterstitialAd.h"

#include "platform/ads/IAdProvider.h"

namespace Quorbel::Platform {

void InterstitialAd::RequestAd(AdType type, const QString& applicationId, const QString& adUnitId)
{
    m_type = type;
    m_applicationId = applicationId;
    m_adUnitId = adUnitId;
    m_state = State::NotReady;
    IAdProvider::Current().RequestInterstitial(*this);
}

void InterstitialAd::Show()
{
    if (m_state != State::Ready)
        return;
    m_state = State::Showing;
    IAdProvider::Current().ShowInterstitial(*this);
}

void InterstitialAd::ReportReady()
{
    m_state = State::Ready;
    emit AdReady();
}

void InterstitialAd::ReportError(AdErrorCode code)
{
    m_state = State::NotReady;
    emit ErrorOccurred(code);
}

void InterstitialAd::ReportCancelled()
{
    m_state = State::Closed;
    emit Cancelled();
}

void InterstitialAd::ReportCompleted()
{
    m_state = State::Closed;
    emit Completed();
}

} // namespace Quorbel::Platform
