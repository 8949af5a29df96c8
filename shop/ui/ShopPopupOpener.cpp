/*
 * Keeps one item popup behind a single pointer, which decides what every method does. Open fills
 * it before showing the popup, and the close callback empties it and may start the next Open for a
 * similar package. Resizing and closing go through the same pointer, and do nothing when it is
 * null.
 */
#include "shop/ui/ShopPopupOpener.h"

#include "api/records/shop/ShopItem.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shop/ui/ShopItemPopup.h"

namespace Quorbel::Shop {

ShopPopupOpener::ShopPopupOpener(QString source, SizeRule size) : m_source(std::move(source)), m_size(std::move(size))
{
}

ShopPopupOpener::~ShopPopupOpener()
{
    // An open popup goes with its page.
    if (m_popup)
        m_popup->Close();
}

void ShopPopupOpener::Open(std::shared_ptr<ShopItem> item, bool isSimilar, const QString& shopUid)
{
    if (m_popup || (!item && shopUid.isEmpty()))
        return;
    auto* popup = new ShopItemPopup;
    if (item)
        popup->SetItem(item);
    else
        popup->SetShopItemUId(shopUid);
    m_popup = popup;
    popup->SetPopupSize(m_size());
    // The callback holds a weak handle rather than this, since the popup may close after the
    // opener is gone.
    const std::weak_ptr<ShopPopupOpener*> self = m_self;
    popup->Show([self, popup] {
        const auto opener = self.lock();
        if (!opener)
            return;
        const std::shared_ptr<ShopItem> similar = popup->SelectedSimilarItem();
        (*opener)->m_popup = nullptr;
        // The pointer had to be cleared first: Open returns at once while it is still set.
        if (similar)
            (*opener)->Open(similar, true);
    });
    if (!item)
        return;
    const ShopItemData& data = *item->data();
    // A package without a price is logged with 0.
    AnalyticsLogger::Instance().ShopPackageOpen(isSimilar ? QStringLiteral("similar_packages") : m_source,
                                                AnalyticsSessionIds::Shop_sid(), item->tags, data.price.value_or(0),
                                                data.shop_item_uid, data.name, QString());
}

ShopItemPopup* ShopPopupOpener::Popup() const { return m_popup; }

bool ShopPopupOpener::CloseIfOpen()
{
    if (!m_popup)
        return false;
    m_popup->Close();
    return true;
}

void ShopPopupOpener::Resize()
{
    if (m_popup)
        m_popup->SetPopupSize(m_size());
}

} // namespace Quorbel::Shop
