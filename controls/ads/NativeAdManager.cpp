/*
 * Ties one native ad to widgets that a page has already laid out. The constructor looks the named
 * parts up once, connects to the ad client and only then asks for an ad; after that the client's
 * two signals drive the rest. A ready ad fills the parts and shows the panel, an error empties
 * them, and a positive interval starts the delayed shrinking. Panel and parts are held as
 * QPointer, so a widget that the page deletes meanwhile reads as null.
 */
#include "controls/ads/NativeAdManager.h"

#include "controls/ads/AdAccountSettings.h"
#include "platform/ads/NativeAdsManager.h"
#include "shell/widgets/ImageControl.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

#include <stdexcept>

namespace Quorbel {

NativeAdManager* NativeAdManager::RequestNativeAdFor(NativeAdsEnumByUnitID requestFor, QWidget* container,
                                                     int autoHideInterval)
{
    const QString unit = AdAccountSettings::Current().NativeUnits.at(requestFor);
    return new NativeAdManager(unit, container, autoHideInterval);
}

// The client gets the member, because the parameter has been moved from by then. This relies on
// Instance being declared after nativeAdUnitID: members are initialised in the order of their
// declaration.
NativeAdManager::NativeAdManager(QString unitID, QWidget* container, int autoHideInterval)
    : QObject(container), nativeAdUnitID(std::move(unitID)), AutoHideInterval(autoHideInterval),
      AdContainer(container),
      Instance(new Platform::NativeAdsManager(AdAccountSettings::Current().AdsAppID, nativeAdUnitID, this))
{
    InitChilds();
    connect(Instance, &Platform::NativeAdsManager::AdReady, this, &NativeAdManager::Instance_AdReady);
    connect(Instance, &Platform::NativeAdsManager::ErrorOccurred, this, &NativeAdManager::ClearChilds);
    Instance->RequestAd();
}

void NativeAdManager::InitChilds()
{
    if (!AdContainer)
        return;
    // The first element of each name; one of another kind gives nothing.
    const auto find = [this]<typename T>(const char* name, T*) {
        // The lookup goes by name alone and the cast follows it; the null argument serves only to
        // tell the lambda the type T.
        return qobject_cast<T*>(
            AdContainer->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindChildrenRecursively));
    };
    AdIconImage = find("AdIconImage", static_cast<ImageControl*>(nullptr));
    TitleTextBlock = find("TitleTextBlock", static_cast<QLabel*>(nullptr));
    MainImageImage = find("MainImageImage", static_cast<ImageControl*>(nullptr));
    SponsoredByTextBlock = find("SponsoredByTextBlock", static_cast<QLabel*>(nullptr));
}

void NativeAdManager::ClearChilds()
{
    if (AdIconImage)
        AdIconImage->SetUrl(QVariant());
    if (TitleTextBlock)
        TitleTextBlock->clear();
    if (MainImageImage)
        MainImageImage->SetUrl(QVariant());
}

void NativeAdManager::Instance_AdReady(const std::shared_ptr<Platform::NativeAd>& ad)
{
    if (!ad || !AdContainer)
        return;
    if (TitleTextBlock)
        TitleTextBlock->setText(ad->Title);
    if (!ad->MainImages.isEmpty() && MainImageImage) {
        MainImageImage->SetUrl(ad->MainImages.first().Url);
        MainImageImage->setVisible(true);
    }
    if (!ad->SponsoredBy.isEmpty() && SponsoredByTextBlock) {
        SponsoredByTextBlock->setText(ad->SponsoredBy);
        SponsoredByTextBlock->setVisible(true);
    }
    ad->RegisterAdContainer(AdContainer);
    AdContainer->setVisible(true);
    if (AutoHideInterval > 0)
        HideAnimation();
}

void NativeAdManager::HideAnimation()
{
    // With this as its context the timer is dropped if the manager is destroyed first.
    QTimer::singleShot(AutoHideInterval, this, [this] {
        if (!AdContainer)
            return;
        auto* shrink = new QPropertyAnimation(AdContainer, "maximumHeight", this);
        shrink->setDuration(2000);
        // Starts from the height at this moment, so that the shrinking is visible at once: a panel
        // 120 high is limited to 60 after one second and to 0 after two.
        shrink->setStartValue(AdContainer->height());
        shrink->setEndValue(0);
        shrink->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

} // namespace Quorbel
