#include "controls/banners/MainBannerControl.h"

#include "controls/layout/TileColumns.h"

#include "shell/window/AppModel.h"

#include <QVBoxLayout>

#include <cmath>

namespace Quorbel {

MainBannerControl::MainBannerControl(QWidget* parent, ICarouselClock* clock) : BannerStrip(12000, clock, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BannersPanel, 0, Qt::AlignLeft);
    SetBannerWidth(320);
}

void MainBannerControl::MainBannerControl_SizeChanged(double width, double windowWidth)
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    if (SizeType() == BannerSizeType::Single) {
        SetBannerWidth(width);
        SetBannerHeight(phone ? 240 : 400);
        SetBannerListPosition(static_cast<int>(std::trunc(width)));
        return;
    }
    double card = 0;
    if (SizeType() == BannerSizeType::Medium) {
        if (phone || width < 600 || windowWidth < 600)
            card = 320;
        else
            card = width >= 1200 ? 530 : 365;
    } else if (width < 365 || windowWidth < 360) {
        card = 320;
    } else if (width < 800) {
        card = 365;
    } else {
        // As many cards of about 530 as the strip holds, sharing its width:
        // banners grow with a wide window instead of standing at the left.
        // Whole pixels, so that the cards stand edge to edge.
        card = std::floor(TileColumns::TileWidth(width, 530, 0));
    }
    SetBannerWidth(card);
    if (m_maximumBannerHeight > 0 && card / 1.7 > m_maximumBannerHeight)
        SetBannerHeight(m_maximumBannerHeight);
    SetBannerListPosition(static_cast<int>(card));
}

} // namespace Quorbel
