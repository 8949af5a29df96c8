/*
 * Builds the popup's widgets up front with the ad area hidden, and asks for an ad on the first
 * show event. The ad client then decides how it goes on: a ready ad fills the parts it has data
 * for and reveals the area, while an error closes the popup without animation. The picture's
 * proportions choose between the stacked layout and the one with the title laid over the picture.
 */
#include "controls/ads/NativeAdPopup.h"

#include "controls/ads/AdAccountSettings.h"
#include "platform/ads/NativeAdsManager.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ImageControl.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

// BorderTitle has to be declared before TitleTextBlock, which is created as its child. The parts
// made here without a parent get one, and with it an owner, when the layouts below take them in.
NativeAdPopup::NativeAdPopup(NativeAdsEnumByUnitID requestFor)
    : RequestFor(requestFor), NativeAdContainer(new QWidget(Content())), SponsoredByTextBlock(new QLabel),
      gridTexts(new QWidget), CallToActionButton(new QPushButton), BorderTitle(new QFrame),
      DescriptionTextBlock(new QLabel), TitleTextBlock(new QLabel(BorderTitle)), MainImageImage(new ImageControl),
      CloseButton(new QPushButton(QStringLiteral("×")))
{
    setObjectName(QStringLiteral("NativeAdPopup"));
    // The ad's texts come from the ad network: text, never markup.
    for (QLabel* label : {SponsoredByTextBlock, DescriptionTextBlock, TitleTextBlock})
        label->setTextFormat(Qt::PlainText);
    auto* outer = new QVBoxLayout(Content());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(CloseButton, 0, Qt::AlignRight);
    outer->addWidget(NativeAdContainer);
    auto* ad = new QVBoxLayout(NativeAdContainer);
    ad->addWidget(MainImageImage);
    ad->addWidget(gridTexts);
    auto* texts = new QVBoxLayout(gridTexts);
    auto* title = new QVBoxLayout(BorderTitle);
    title->addWidget(TitleTextBlock);
    texts->addWidget(BorderTitle);
    texts->addWidget(DescriptionTextBlock);
    texts->addWidget(SponsoredByTextBlock);
    texts->addWidget(CallToActionButton);
    // Hidden parts take no room in a layout, so whatever the ad does not supply leaves no gap.
    // Instance_AdReady shows the ones it fills; the title needs no entry here, as it lies inside
    // the hidden container.
    for (QWidget* part : {static_cast<QWidget*>(NativeAdContainer), static_cast<QWidget*>(SponsoredByTextBlock),
                          static_cast<QWidget*>(CallToActionButton), static_cast<QWidget*>(DescriptionTextBlock),
                          static_cast<QWidget*>(MainImageImage)})
        part->setVisible(false);
    connect(CloseButton, &QPushButton::clicked, this, [this] { Close(); });
}

NativeAdPopup* NativeAdPopup::Show(NativeAdsEnumByUnitID requestFor)
{
    auto* popup = new NativeAdPopup(requestFor);
    popup->ShowOnRoot(AppModel::CurrentModel().IsPhone(), HorizontalAlignment::Center, VerticalAlignment::Center,
                      false);
    return popup;
}

// Asks once: a popup that is shown again keeps its client and its ad. If creating the client
// threw, Instance is still null and the next show event tries again.
void NativeAdPopup::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    if (!Instance)
        InitManager();
}

void NativeAdPopup::InitManager()
{
    try {
        const AdAccountSettings& account = AdAccountSettings::Current();
        Instance = new Platform::NativeAdsManager(account.AdsAppID, account.NativePopupUnitID, this);
        // Both signals are connected before the request, so that an answer given during the call
        // is not missed.
        connect(Instance, &Platform::NativeAdsManager::AdReady, this, &NativeAdPopup::Instance_AdReady);
        connect(Instance, &Platform::NativeAdsManager::ErrorOccurred, this, [this] {
            closeWithoutAnimation = true;
            Close();
        });
        Instance->RequestAd();
    } catch (...) {
        // Without an ad client the popup stays empty until the user closes it.
    }
}

void NativeAdPopup::Instance_AdReady(const std::shared_ptr<Platform::NativeAd>& ad)
{
    if (!ad)
        return;
    TitleTextBlock->setText(ad->Title);
    if (!ad->Description.isEmpty()) {
        DescriptionTextBlock->setText(ad->Description);
        DescriptionTextBlock->setVisible(true);
    }
    // Without a picture both stay 0, which counts as not wide and keeps the stacked layout.
    int width = 0;
    int height = 0;
    if (!ad->MainImages.isEmpty()) {
        const Platform::NativeAd::Image& image = ad->MainImages.first();
        MainImageImage->SetUrl(image.Url);
        MainImageImage->setVisible(true);
        width = image.Width;
        height = image.Height;
    }
    if (!ad->CallToActionText.isEmpty()) {
        CallToActionButton->setText(ad->CallToActionText);
        CallToActionButton->setVisible(true);
    }
    if (!ad->SponsoredBy.isEmpty()) {
        SponsoredByTextBlock->setText(ad->SponsoredBy);
        SponsoredByTextBlock->setVisible(true);
    }
    // Only a picture wider than high gets here, so 640 by 360 does and 500 by 500 does not. With a
    // popup 720 high the picture becomes 632 high; the lower bound of 0 covers popups of less than
    // 88.
    if (width > height) {
        // A wide picture takes the height; the title lies over its top.
        MainImageImage->setFixedHeight(std::max(0, PopupSize().height() - 88));
        // Has to come after the description was filled above, since that step shows it.
        DescriptionTextBlock->setVisible(false);
        // The title leaves its layout first, or the layout would go on placing it and override the
        // geometry set below.
        gridTexts->layout()->removeWidget(BorderTitle);
        BorderTitle->setParent(NativeAdContainer);
        BorderTitle->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 128); border-radius: 0;"));
        BorderTitle->setGeometry(0, 0, PopupSize().width(), BorderTitle->sizeHint().height());
        // Changing the parent hides a widget, so it must be shown again; raising it then puts it
        // above the picture.
        BorderTitle->show();
        BorderTitle->raise();
        TitleTextBlock->setStyleSheet(QStringLiteral("color: black; padding: 10px 20px;"));
        TitleTextBlock->setAlignment(Qt::AlignHCenter);
    }
    NativeAdContainer->setVisible(true);
    ad->RegisterAdContainer(NativeAdContainer);
}

// Away from phones the popup is capped at 480 by 720 and shrinks with its own widget's size: 400
// by 900 gives 400 by 720. On a phone the base class decides.
void NativeAdPopup::PopupControl_VisibleBoundsChanged()
{
    if (!AppModel::CurrentModel().IsPhone()) {
        const QSize window = size();
        SetPopupSize({std::min(480, window.width()), std::min(720, window.height())});
        return;
    }
    PopupControl::PopupControl_VisibleBoundsChanged();
}

} // namespace Quorbel
