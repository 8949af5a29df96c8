#pragma once

#include "controls/banners/BannerStrip.h"

namespace Quorbel {

// The banner carousel without ads: it turns every 12 seconds and sizes its
// cards by SizeType.
class MainBannerControl final : public BannerStrip {
    Q_OBJECT

public:
    explicit MainBannerControl(QWidget* parent = nullptr, ICarouselClock* clock = nullptr);

    void MainBannerControl_SizeChanged(double width, double windowWidth) override;

    // The tallest a card may be (0: no limit): a strip with little height to
    // spare shows wide cards, cut to fill, rather than cards cut off.
    void SetMaximumBannerHeight(double value) { m_maximumBannerHeight = value; }

private:
    double m_maximumBannerHeight = 0;
};

} // namespace Quorbel
