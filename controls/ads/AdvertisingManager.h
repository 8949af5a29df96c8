#pragma once

#include "controls/ads/AdAccountSettings.h"
#include "controls/ads/AdsEnums.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class MerovantSettings;

namespace Platform {
class AdControl;
class InterstitialAd;
} // namespace Platform

// The program's one entry to ads: banner slots for the pages and the one
// full-screen video ad, shown at the moments the service's ad settings allow.
class AdvertisingManager final : public QObject {
    Q_OBJECT

public:
    using SettingsSource = std::function<std::shared_ptr<const MerovantSettings>()>;
    using Clock = std::function<QDateTime()>;

    // Created on first use (which already asks for a video ad), with the
    // client's downloaded settings and the system clock.
    static AdvertisingManager& Instance();
    AdvertisingManager(SettingsSource settings, Clock clock, QObject* parent = nullptr);
    ~AdvertisingManager() override;

    // A new, visible banner slot of the format's size for the placement's ad
    // unit; the caller places it.
    Platform::AdControl* GetAdControl(AdsBannerEnum getFor, AdUnitEnum adUnit) const;

    // Whether the video ad is shown at this moment: true when it is being
    // shown, false when it was due but an ad error keeps it from being ready
    // (a new ad is asked for), nothing when no ad is due now.
    std::optional<bool> ShowVideoAd(AdsEnum type, qint64 count);

    bool IsErrorOccured = false;
    bool AllowVideoAds = false;
    QDateTime LastVideoShowTime() const { return m_lastVideoShowTime; }
    Platform::InterstitialAd& Interstitial() const { return *m_interstitialAd; }

private:
    void RequestVideoAd();

    SettingsSource m_settings;
    Clock m_clock;
    QDateTime m_lastVideoShowTime;
    Platform::InterstitialAd* m_interstitialAd;
};

} // namespace Quorbel
