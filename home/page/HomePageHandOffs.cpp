// What the home page hands on: shop items to the shop's item popup, the
// start of on-boarding to the find-friends page.
#include "home/page/HomePage.h"

#include "api/records/shop/ShopItem.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/window/AppModel.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "controls/popups/IShopItemPopup.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelHomeHandOffs, "quorbel.home.handoffs")

namespace Quorbel {

namespace {

constexpr const char* FindFriendsPageType = "FindFriendsPage";

} // namespace

// --- shop items --------------------------------------------------------------

void HomePage::HookManager_OpenShopItem(const QString& shopItemUId)
{
    // One shop item popup at a time; a further request is dropped.
    if (shopItemPopup)
        return;
    if (AnalyticsSessionIds::Shop_sid().isEmpty())
        AnalyticsSessionIds::set_Shop_sid(DateTimeUtils::GetTimestamp());
    IShopItemPopup* const popup = IShopItemPopup::Create();
    if (!popup) {
        qCWarning(QuorbelHomeHandOffs) << "no shop to show the item" << shopItemUId << "in";
        return;
    }
    // The popup loads the item and logs its opening itself.
    popup->SetShopItemUId(shopItemUId);
    popup->SetShopItemOpenSource(QStringLiteral("banner"));
    ShowShopItemPopup(popup);
}

void HomePage::OpenShopItem(std::shared_ptr<ShopItem> item, bool isSimilar)
{
    if (shopItemPopup || !item)
        return;
    IShopItemPopup* const popup = IShopItemPopup::Create();
    if (!popup) {
        qCWarning(QuorbelHomeHandOffs) << "no shop to show an item in";
        return;
    }
    popup->SetItem(item);
    ShowShopItemPopup(popup);
    const std::shared_ptr<ShopItemData>& data = item->data();
    AnalyticsLogger::Instance().ShopPackageOpen(isSimilar ? QStringLiteral("similar_packages")
                                                          : QStringLiteral("explore_card"),
                                                AnalyticsSessionIds::Shop_sid(), item->tags, data->price.value_or(0),
                                                data->shop_item_uid, data->name, QString());
}

void HomePage::ShowShopItemPopup(IShopItemPopup* popup)
{
    shopItemPopup = popup;
    popup->SetPopupSize(ShopItemPopupSize());
    const QPointer<HomePage> self(this);
    popup->Show([self] {
        if (self)
            self->ShopItemPopup_OnClose();
    });
}

QSize HomePage::ShopItemPopupSize() const
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    return IShopItemPopup::SizeFor(m_pageSize.isValid() ? m_pageSize : size(), phone);
}

void HomePage::ShopItemPopup_OnClose()
{
    if (!shopItemPopup)
        return;
    const std::shared_ptr<ShopItem> similar = shopItemPopup->SelectedSimilarItem();
    shopItemPopup = nullptr;
    if (similar)
        OpenShopItem(similar, true);
}

// --- on-boarding -------------------------------------------------------------

void HomePage::Instance_StartOnBoarding()
{
    // A page answers only the first request.
    disconnect(m_onBoardingConnection);
    Platform::Frame* const frame = get_Frame() ? get_Frame() : get_PageFrame();
    const QString type = QString::fromLatin1(FindFriendsPageType);
    if (!frame || !Platform::PageRegistry::IsRegistered(type)) {
        qCWarning(QuorbelHomeHandOffs) << "no on-boarding page to show";
        return;
    }
    frame->Navigate(type);
}

} // namespace Quorbel
