#include "SubsystemInstalls.h"

#include "ShopCategoryIcons.h"
#include "api/client/Merovant.h"
#include "api/records/IShopItemDownloads.h"
#include "api/records/IShopItemsManager.h"
#include "api/records/IShopPromotionSource.h"
#include "controls/categories/CategoryChooserControl.h"
#include "controls/panels/IPatternSource.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/catalogue/ShopPromotionSource.h"
#include "shop/packages/ShopItemDownloads.h"
#include "shop/packages/ShopPatternSource.h"
#include "shop/packages/ShopResourceFiles.h"
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopCategoryPage.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopHotItemsPage.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopPage.h"
#include "shop/ui/ShopSearchPage.h"
#include "shop/ui/ShopThemePage.h"

namespace Quorbel {

void InstallShop()
{
    // The shop's catalogue and package downloads, which records and choosers
    // reach through their interfaces; a sign-in change refreshes the
    // catalogue.
    IShopItemsManager::SetCurrent(Shop::ShopItemsManager::Instance());
    // The explore list's promoted shop packages and the option panels' pattern list.
    IShopPromotionSource::SetCurrent(std::make_shared<Shop::ShopPromotionSource>(
        Merovant::Instance().shared_from_this(), Shop::ShopItemsManager::Instance(),
        [] { return Shop::ShopController::Instance()->GetItemsAsync(); }));
    Controls::IPatternSource::SetCurrent(std::make_shared<Shop::ShopPatternSource>());
    IShopItemDownloads::SetCurrent(std::make_shared<Shop::ShopItemDownloads>());
    Shop::ShopController::AttachToSignIn(Merovant::Instance());
    // QUORBEL_STATIC_BASE points a development run's packages and shop
    // pictures at another host, as QUORBEL_API_BASE does the service: https,
    // or http to this machine.
    if (const QString base = qEnvironmentVariable("QUORBEL_STATIC_BASE");
        !base.isEmpty() && Merovant::IsAcceptableBaseAddress(base)) {
        const QString folder = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        ShopItem::SetDefaultStaticContentBase(folder);
        ShopItem::SetStaticImageBase(folder + QStringLiteral("shop/"));
    }
    // Every opener of a shop item (the home page, its links, the choosers)
    // gets the shop's item popup; the bundle page opens by its type name.
    Shop::ShopClient::Set(Merovant::Instance().shared_from_this());
    IShopItemPopup::SetFactory([]() -> IShopItemPopup* { return new Shop::ShopItemPopup; });
    Shop::ShopBundlePage::RegisterPageType();
    Shop::ShopPage::RegisterPageType();
    Shop::ShopCategoryPage::RegisterPageType();
    Shop::ShopHotItemsPage::RegisterPageType();
    Shop::ShopSearchPage::RegisterPageType();
    Shop::ShopThemePage::RegisterPageType();
    // The resource records reach installed packages, their icons and the
    // package downloader through one adapter over the shop.
    const auto shopFiles = std::make_shared<Shop::ShopResourceFiles>();
    Resources::IShopPackageIcons::SetCurrent(shopFiles);
    Resources::IShopResourceFiles::SetCurrent(shopFiles);
    Controls::CategoryChooserControl::SetShopCategoryIcons(std::make_shared<ShopCategoryIcons>());
}

} // namespace Quorbel
