/*
 * Fills the two side columns of a shop page with ad slots and shows a column only while the page
 * fits it and its slot reports an ad. Place, SetFits and the slots' signals all end in Show, so
 * they may come in any order.
 */
#include "shop/ui/ShopAdColumns.h"

#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/window/AppModel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Quorbel::Shop {

ShopAdColumns::ShopAdColumns(QWidget* left, QWidget* right, QObject* parent)
    : QObject(parent), m_left(left), m_right(right)
{
    for (QWidget* column : {m_left, m_right}) {
        column->setFixedWidth(160);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        column->setVisible(false);
    }
}

void ShopAdColumns::Place()
{
    if (AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone())
        return;
    for (auto [column, slot] : {std::pair{m_left, &m_adLeft}, std::pair{m_right, &m_adRight}}) {
        // Deleting the last slot also ends its connections and takes it out of the layout; on the
        // first call the pointer is null and nothing happens.
        delete slot->data();
        *slot = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, AdUnitEnum::other);
        column->layout()->addWidget(*slot);
        connect(*slot, &Platform::AdControl::AdRefreshed, this, &ShopAdColumns::Show);
        connect(*slot, &Platform::AdControl::ErrorOccurred, this, &ShopAdColumns::Show);
    }
    Show();
}

void ShopAdColumns::SetFits(bool fits)
{
    m_fits = fits;
    Show();
}

void ShopAdColumns::Show()
{
    m_left->setVisible(m_fits && m_adLeft && m_adLeft->HasAd());
    m_right->setVisible(m_fits && m_adRight && m_adRight->HasAd());
}

} // namespace Quorbel::Shop
