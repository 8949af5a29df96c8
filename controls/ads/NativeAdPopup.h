#pragma once

#include "controls/ads/AdsEnums.h"
#include "controls/popups/PopupControl.h"

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace Quorbel {

class ImageControl;

namespace Platform {
class NativeAdsManager;
struct NativeAd;
} // namespace Platform

// A popup that asks for one native ad when it is first shown, lays it out
// (a wide picture gets its title as a strip over the top), and closes at once
// when no ad comes.
class NativeAdPopup final : public PopupControl {
    Q_OBJECT

public:
    explicit NativeAdPopup(NativeAdsEnumByUnitID requestFor);
    static NativeAdPopup* Show(NativeAdsEnumByUnitID requestFor);

    const NativeAdsEnumByUnitID RequestFor;

    QWidget* NativeAdContainer;
    QLabel* SponsoredByTextBlock;
    QWidget* gridTexts;
    QPushButton* CallToActionButton;
    QFrame* BorderTitle;
    QLabel* DescriptionTextBlock;
    QLabel* TitleTextBlock;
    ImageControl* MainImageImage;
    QPushButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;
    void PopupControl_VisibleBoundsChanged() override;

private:
    void InitManager();
    void Instance_AdReady(const std::shared_ptr<Platform::NativeAd>& ad);

    Platform::NativeAdsManager* Instance = nullptr;
};

} // namespace Quorbel
