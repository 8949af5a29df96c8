#pragma once

#include "controls/banners/BannerCollection.h"
#include "controls/banners/BannerSizeType.h"
#include "controls/banners/CarouselTimer.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QHBoxLayout;

namespace Quorbel {

class BannerCard;

// What both banner carousels share: a strip of cards over a banner list that
// turns by rotating the list (the first banner to the end, or the last to the
// front), on a timer and on swipes of more than 100 pixels, and always spans
// an odd number of cards.
class BannerStrip : public QWidget {
    Q_OBJECT

public:
    // Any value the host wants the tap to carry (the explore page puts its
    // section here).
    QVariant Tag;

    double BannerContainerWidth() const { return m_containerWidth; }
    void SetBannerContainerWidth(double value);
    double BannerWidth() const { return m_bannerWidth; }
    // The card height follows at width / 1.7, whole pixels.
    void SetBannerWidth(double value);
    double BannerHeight() const { return m_bannerHeight; }
    void SetBannerHeight(double value);
    BannerSizeType SizeType() const { return m_sizeType; }
    void SetSizeType(BannerSizeType value) { m_sizeType = value; }
    const std::shared_ptr<BannerCollection>& Banners() const { return m_banners; }
    // Prepares the list at once: fewer than two banners stop the strip for
    // good, two to four are repeated whole until there are at least six.
    void SetBanners(std::shared_ptr<BannerCollection> banners);

    void SetBannerListPosition(int width);
    // The cards the strip spans: the banners, one fewer when they are even.
    int SpannedCards() const;
    void MovePanel(bool moveToRight, bool isResetTimer);
    bool CanMoveBanners() const { return canMoveBanners; }
    CarouselTimer& BannerTimer() const { return *bannerTimer; }

    // The card interactions, as the cards report them.
    void Border_ManipulationStarted(double x) { startPosition = x; }
    void StackPanel_ManipulationCompleted(double x);
    void CardBorder_Tapped(QObject* sender);

    // The cards now shown, in strip order.
    QList<BannerCard*> Cards() const;

    // Sizes the cards for a control width and a window width.
    virtual void MainBannerControl_SizeChanged(double width, double windowWidth) = 0;

signals:
    // sender: the tapped element, whose Tag is its banner; tag: the
    // control's own Tag.
    void BannerItemClicked(QObject* sender, const QVariant& tag);

protected:
    BannerStrip(int turnMs, ICarouselClock* clock, QWidget* parent);

    void CheckBanners();
    void BannerTimer_Tick();
    virtual void Loaded();
    virtual void Unloaded();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    double WindowWidth() const;

    QWidget* BannersPanel;
    CarouselTimer* bannerTimer;
    bool canMoveBanners = true;
    double oldWidth = 0;
    double startPosition = 0;

private:
    void RebuildCards();

    // The cards side by side at their own size, inside BannersPanel, which
    // cuts off those past its width rather than squeezing them.
    QWidget* m_row;
    QHBoxLayout* m_cards;
    std::shared_ptr<BannerCollection> m_banners;
    QList<QMetaObject::Connection> m_bannerConnections;
    double m_containerWidth = 0;
    double m_bannerWidth = 0;
    double m_bannerHeight = 0;
    BannerSizeType m_sizeType = BannerSizeType::None;
    bool m_loaded = false;
};

} // namespace Quorbel
