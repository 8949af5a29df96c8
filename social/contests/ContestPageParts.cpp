#include "social/contests/ContestPageParts.h"

#include "api/records/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/controls/ImageControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel::ContestPageParts {

bool SideAdsVisible(double pageWidth, bool isPhone)
{
    return !isPhone && pageWidth > 1344;
}

void ShowSideAds(std::initializer_list<QWidget*> places, double pageWidth, bool isPhone)
{
    for (QWidget* slot : places)
        slot->setVisible(SideAdsVisible(pageWidth, isPhone));
}

QWidget* SideAdSlot(QWidget* parent)
{
    auto* slot = new QWidget(parent);
    // The slot takes its banner's size, none when the banner gets no ad.
    slot->setLayout(new QVBoxLayout);
    slot->layout()->setContentsMargins(0, 0, 0, 0);
    slot->hide();
    return slot;
}

void FillSideAds(std::initializer_list<QWidget*> places, AdUnitEnum unit)
{
    for (QWidget* slot : places) {
        while (QLayoutItem* old = slot->layout()->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        if (Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, unit))
            slot->layout()->addWidget(ad);
    }
}

QWidget* PhotoCard(const std::shared_ptr<Photo>& photo)
{
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 4, 4, 4);
    auto* picture = new ImageControl(card);
    // Drawn through the card's scene, where a fading picture paints nothing.
    picture->SetAnimated(false);
    picture->SetStretch(Platform::Stretch::Uniform);
    picture->SetUrl(photo ? photo->urlR640x640x() : QString());
    column->addWidget(picture, 1);
    auto* caption = new QHBoxLayout;
    if (photo && photo->user())
        caption->addWidget(new QLabel(photo->user()->usernameShowXAml(), card));
    caption->addStretch();
    if (photo && photo->visisblePhotoWinPlace == Platform::Visibility::Visible && !photo->photWinPlace.isEmpty())
        caption->addWidget(new QLabel(photo->photWinPlace, card));
    column->addLayout(caption);
    return card;
}

} // namespace Quorbel::ContestPageParts
