/*
 * Adds an ad slot on each side of the banner strip and decides which of the three are visible. A
 * resize picks the card width and whether ads fit beside the strip, the second timer flips between
 * ads and banners, and an ad error can rule the ads out. All three paths end in
 * CheckBannersVisibility, which alone sets the visibility from the flags they leave.
 */
#include "controls/banners/BannerControlWithAds.h"

#include "controls/ads/AdAccountSettings.h"
#include "controls/layout/TileColumns.h"
#include "platform/ads/AdControl.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

// An ad slot: a tap on it reaches the carousel's tap, without a banner.
class AdBlock final : public QWidget {
public:
    AdBlock(BannerStrip* strip, QWidget* parent) : QWidget(parent), m_strip(strip) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        m_strip->CardBorder_Tapped(this);
    }

private:
    BannerStrip* m_strip;
};

// The fixed width of 300 matters elsewhere: two slots make up the 600 that
// MainBannerControl_SizeChanged subtracts from the width.
Platform::AdControl* AdSlot(QWidget* block)
{
    auto* control = new Platform::AdControl(block);
    const AdAccountSettings& account = AdAccountSettings::Current();
    control->ApplicationId = account.AdsAppID;
    control->AdUnitId = account.BannerUnits.at(AdUnitEnum::defaultUnit);
    control->setFixedSize(300, 250);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    return control;
}

} // namespace

// The blocks must be declared before the ad controls, because AdSlot builds each control inside
// its block.
BannerControlWithAds::BannerControlWithAds(QWidget* parent, ICarouselClock* clock)
    : BannerStrip(7000, clock, parent), Ad1Block(new AdBlock(this, this)), Ad2Block(new AdBlock(this, this)),
      BannersViewContainer(new QWidget(this)), Ad1Ctrl(AdSlot(Ad1Block)), Ad2Ctrl(AdSlot(Ad2Block)),
      bannerOrAdTimer(new CarouselTimer(10000, clock, this))
{
    auto* strip = new QVBoxLayout(BannersViewContainer);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(BannersPanel, 0, Qt::AlignLeft);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Ad1Block);
    layout->addWidget(BannersViewContainer, 1);
    layout->addWidget(Ad2Block);
    for (Platform::AdControl* ad : {Ad1Ctrl, Ad2Ctrl})
        connect(ad, &Platform::AdControl::ErrorOccurred, this, &BannerControlWithAds::AdControl_ErrorOccurred);
    connect(bannerOrAdTimer, &CarouselTimer::Tick, this, &BannerControlWithAds::BannerOrAdTimer_Tick);
    SetBannerWidth(320);
}

void BannerControlWithAds::MainBannerControl_SizeChanged(double width, double windowWidth)
{
    double card = 0;
    if (width < 800) {
        // The 365 card needs both widths: a control of 700 in a window of 720 gets it, a control
        // of 340 gets 320.
        card = width >= 365 && windowWidth >= 360 ? 365 : 320;
        isAdCanBeShownWithBanner = false;
    } else if (isAdAvilable) {
        // The two cases meet without a jump: 800 leaves 200 for the card, 900 leaves 300 and 1000
        // leaves 400.
        card = width >= 1000 ? 400 : std::trunc(width - 600);
        isAdCanBeShownWithBanner = true;
    } else {
        // Without ads beside it the strip has the width to itself: as many
        // cards of about 400 as it holds, and no more than it spans, share
        // it edge to edge, so a wide window is not left empty at the right.
        isAdCanBeShownWithBanner = false;
        int columns = TileColumns::Count(width, 400);
        // Without banners SpannedCards() is 0; taking it as the minimum would make the division
        // below infinite. With one banner it is 1, and that card gets the whole width.
        if (SpannedCards() > 0)
            columns = std::min(columns, SpannedCards());
        card = std::floor(width / columns);
    }
    // The card width goes first and the panel width, a multiple of it, second; visibility comes
    // last because it reads the flag set above.
    SetBannerWidth(card);
    SetBannerListPosition(static_cast<int>(card));
    CheckBannersVisibility();
}

// One slot reporting that no ad is available turns off both, since they share the flag, and
// nothing here sets it again. Other errors change nothing.
void BannerControlWithAds::AdControl_ErrorOccurred(Platform::AdErrorCode code)
{
    if (code != Platform::AdErrorCode::NoAdAvailable)
        return;
    isAdAvilable = false;
    // The cards take the room the ads leave.
    MainBannerControl_SizeChanged(width(), WindowWidth());
}

// The order of the tests is the priority: no ads means the strip alone, room for both shows both,
// and only in a narrow layout does isAdMode choose. In the remaining case the initial values stand
// and the strip shows alone.
void BannerControlWithAds::CheckBannersVisibility()
{
    bool ads = false;
    bool strip = true;
    if (!isAdAvilable) {
        ads = false;
    } else if (isAdCanBeShownWithBanner) {
        ads = true;
    } else if (isAdMode) {
        ads = true;
        strip = false;
    }
    Ad1Block->setVisible(ads);
    Ad2Block->setVisible(ads);
    BannersViewContainer->setVisible(strip);
}

void BannerControlWithAds::Loaded()
{
    isAdMode = true;
    bannerOrAdTimer->Start();
    BannerStrip::Loaded();
}

void BannerControlWithAds::Unloaded()
{
    bannerOrAdTimer->Stop();
    BannerStrip::Unloaded();
}

// Flips in every layout; where ads and strip show together, or no ad is available, the flag has no
// visible effect.
void BannerControlWithAds::BannerOrAdTimer_Tick()
{
    isAdMode = !isAdMode;
    CheckBannersVisibility();
}

} // namespace Quorbel
