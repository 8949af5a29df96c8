/*
 * Fills two fixed-width frames with banners and decides when they are seen. The room on the page
 * and the ad state of each banner end in the same visibility test, so they may become known in
 * either order.
 */
#include "social/feed/SideAdSlots.h"

#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/window/AppModel.h"

#include <QFrame>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QFrame* Slot(const QString& name)
{
    auto* const slot = new QFrame;
    slot->setObjectName(name);
    slot->setFixedWidth(SideAdSlots::Width);
    slot->setVisible(false);
    auto* const layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

bool IsPhone()
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

} // namespace

SideAdSlots::SideAdSlots()
    : adSectionLeft(Slot(QStringLiteral("adSectionLeft"))), adSectionRight(Slot(QStringLiteral("adSectionRight")))
{
}

void SideAdSlots::Reset() const
{
    for (QFrame* const slot : {adSectionLeft, adSectionRight}) {
        // Direct children only: the old banner takes its own child widgets with it, whereas a
        // recursive list would name those too and qDeleteAll would delete them twice.
        qDeleteAll(slot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        if (IsPhone())
            continue;
        if (Platform::AdControl* const ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600,
                                                                             AdUnitEnum::homePages)) {
            slot->layout()->addWidget(ad);
            QObject::connect(ad, &Platform::AdControl::AdRefreshed, slot, [this] { Show(); });
            QObject::connect(ad, &Platform::AdControl::ErrorOccurred, slot, [this] { Show(); });
        }
    }
    Show();
}

void SideAdSlots::FitWidth(int pageWidth) const
{
    // Strictly wider: a page of exactly 1344 stays without slots, one of 1345 has room.
    m_fits = !IsPhone() && pageWidth > ShownAbove;
    Show();
}

void SideAdSlots::Show() const
{
    for (QFrame* const slot : {adSectionLeft, adSectionRight})
        slot->setVisible(m_fits && Platform::AdControl::HoldsAd(*slot));
}

} // namespace Quorbel
