#pragma once

#include "controls/ads/AdsEnums.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QLabel;
class QWidget;

namespace Quorbel {

class ImageControl;

namespace Platform {
class NativeAdsManager;
struct NativeAd;
} // namespace Platform

// Fills the named parts of a panel that a page shows (the images
// "AdIconImage" and "MainImageImage", the labels "TitleTextBlock" and
// "SponsoredByTextBlock"; a part of another kind stays empty) with one native
// ad, and after AutoHideInterval milliseconds (when positive) lets the panel
// shrink away over two seconds. Lives as long as its panel.
class NativeAdManager final : public QObject {
    Q_OBJECT

public:
    // Fails with std::out_of_range for a placement without an ad unit.
    static NativeAdManager* RequestNativeAdFor(NativeAdsEnumByUnitID requestFor, QWidget* container,
                                               int autoHideInterval);
    NativeAdManager(QString unitID, QWidget* container, int autoHideInterval);

    const QString nativeAdUnitID;
    const int AutoHideInterval;
    QPointer<QWidget> AdContainer;
    QPointer<ImageControl> AdIconImage;
    QPointer<QLabel> TitleTextBlock;
    QPointer<ImageControl> MainImageImage;
    QPointer<QLabel> SponsoredByTextBlock;

private:
    void InitChilds();
    void ClearChilds();
    void Instance_AdReady(const std::shared_ptr<Platform::NativeAd>& ad);
    void HideAnimation();

    Platform::NativeAdsManager* Instance;
};

} // namespace Quorbel
