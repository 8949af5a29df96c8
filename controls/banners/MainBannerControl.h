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
};

} // namespace Quorbel
