#pragma once

#include "controls/banners/BannerStrip.h"
#include "platform/ads/AdErrorCode.h"

namespace Quorbel {

namespace Platform {
class AdControl;
}

// The banner carousel with two ad slots: the strip turns every 7 seconds;
// in a narrow layout the ads and the strip take turns every 10 seconds (the
// ads first), from a width of 800 both show. Once the slots report that no
// ad is available they collapse for good and only the strip shows.
class BannerControlWithAds final : public BannerStrip {
    Q_OBJECT

public:
    explicit BannerControlWithAds(QWidget* parent = nullptr, ICarouselClock* clock = nullptr);

    void MainBannerControl_SizeChanged(double width, double windowWidth) override;
    void AdControl_ErrorOccurred(Platform::AdErrorCode code);
    void CheckBannersVisibility();

    bool IsAdAvailable() const { return isAdAvilable; }
    bool IsAdMode() const { return isAdMode; }
    CarouselTimer& BannerOrAdTimer() const { return *bannerOrAdTimer; }

    QWidget* Ad1Block;
    QWidget* Ad2Block;
    QWidget* BannersViewContainer;
    Platform::AdControl* Ad1Ctrl;
    Platform::AdControl* Ad2Ctrl;

protected:
    void Loaded() override;
    void Unloaded() override;

private:
    void BannerOrAdTimer_Tick();

    CarouselTimer* bannerOrAdTimer;
    bool isAdAvilable = true;
    bool isAdCanBeShownWithBanner = false;
    bool isAdMode = true;
};

} // namespace Quorbel
