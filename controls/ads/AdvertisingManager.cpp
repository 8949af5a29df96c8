/*
 * Keeps a full-screen video ad requested in advance, decides when it may appear, and creates
 * banner controls from the account ids. The ad's signals maintain the error flag and request a
 * successor once an ad ends. ShowVideoAd combines that state with the service settings, the time
 * of the last ad and the caller's count.
 */
#include "controls/ads/AdvertisingManager.h"

#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "platform/ads/AdControl.h"
#include "platform/ads/InterstitialAd.h"

namespace Quorbel {

namespace {

// The least time between two video ads.
constexpr double PauseMinutes = 10.0;

// A value outside the enumerators gives an invalid size, and GetAdControl then leaves the
// control's size unfixed.
QSize BannerSize(AdsBannerEnum format)
{
    switch (format) {
    case AdsBannerEnum::Banner728_90: return {728, 90};
    case AdsBannerEnum::Banner160_600: return {160, 600};
    case AdsBannerEnum::Banner300_600: return {300, 600};
    case AdsBannerEnum::Banner300_250: return {300, 250};
    case AdsBannerEnum::Banner320_50: return {320, 50};
    }
    return {};
}

} // namespace

AdvertisingManager& AdvertisingManager::Instance()
{
    // Never deleted, so its destructor does not run during static destruction at exit.
    static AdvertisingManager* manager = new AdvertisingManager(
        [] { return Merovant::Instance().SettingsItem(); }, [] { return QDateTime::currentDateTime(); });
    return *manager;
}

AdvertisingManager::AdvertisingManager(SettingsSource settings, Clock clock, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_clock(std::move(clock)),
      m_interstitialAd(new Platform::InterstitialAd(this))
{
    using Platform::InterstitialAd;
    connect(m_interstitialAd, &InterstitialAd::AdReady, this, [this] { IsErrorOccured = false; });
    connect(m_interstitialAd, &InterstitialAd::ErrorOccurred, this, [this] { IsErrorOccured = true; });
    // A finished ad, watched to its end or not, makes room for the next one.
    connect(m_interstitialAd, &InterstitialAd::Cancelled, this, &AdvertisingManager::RequestVideoAd);
    connect(m_interstitialAd, &InterstitialAd::Completed, this, &AdvertisingManager::RequestVideoAd);
    // Comes after the connections, so a signal raised during the first request is not missed.
    RequestVideoAd();
}

AdvertisingManager::~AdvertisingManager() = default;

void AdvertisingManager::RequestVideoAd()
{
    const AdAccountSettings& account = AdAccountSettings::Current();
    m_interstitialAd->RequestAd(Platform::InterstitialAd::AdType::Video, account.AdsAppID, account.videoAdUnitID);
}

Platform::AdControl* AdvertisingManager::GetAdControl(AdsBannerEnum getFor, AdUnitEnum adUnit) const
{
    const AdAccountSettings& account = AdAccountSettings::Current();
    // Created without a parent, so ownership passes to the caller.
    auto* control = new Platform::AdControl;
    // A slot that a page collapsed shows again once an ad comes.
    connect(control, &Platform::AdControl::AdRefreshed, control, [control] {
        if (control->isHidden())
            control->setVisible(true);
    });
    control->ApplicationId = account.AdsAppID;
    const auto unit = account.BannerUnits.find(adUnit);
    control->AdUnitId = unit == account.BannerUnits.end() ? QString() : unit->second;
    control->setVisible(true);
    const QSize size = BannerSize(getFor);
    if (size.isValid())
        control->setFixedSize(size);
    return control;
}

// Returns true when an ad was shown, false when one was due but the last report was an error, and
// nullopt in the remaining cases, including an exception.
std::optional<bool> AdvertisingManager::ShowVideoAd(AdsEnum type, qint64 count)
{
    try {
        const std::shared_ptr<const MerovantSettings> settings = m_settings ? m_settings() : nullptr;
        if (!settings || !settings->windows_ads)
            return std::nullopt;
        const QString name = AdsEnumName(type);
        const auto& ads = *settings->windows_ads;
        const auto entry = std::find_if(ads.begin(), ads.end(), [&](const AdsConfig& c) { return c.name == name; });
        if (entry == ads.end() || !entry->enabled)
            return std::nullopt;
        const QDateTime now = m_clock();
        // The time is invalid until the first ad is shown, so that one need not wait. After an ad
        // at 12:00, a call at 12:09 is refused and one at 12:10 passes.
        if (m_lastVideoShowTime.isValid() && m_lastVideoShowTime.msecsTo(now) / 60000.0 < PauseMinutes)
            return std::nullopt;
        // An interval of 0 has no period: no ad.
        if (entry->interval == 0)
            return std::nullopt;
        // With interval 3, counts 1, 4 and 7 are due.
        AllowVideoAds = count % static_cast<qint64>(entry->interval) == 1;
        if (AllowVideoAds && m_interstitialAd->GetState() == Platform::InterstitialAd::State::Ready) {
            m_interstitialAd->Show();
            AllowVideoAds = false;
            m_lastVideoShowTime = now;
            return true;
        }
        // Read before the new request, whose signals may change the flag.
        const bool failed = AllowVideoAds && IsErrorOccured;
        RequestVideoAd();
        if (failed)
            return false;
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace Quorbel
