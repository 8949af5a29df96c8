/*
 * Holds the shop's popup factory and works out how large its popup may be.
 */
#include "controls/popups/IShopItemPopup.h"

#include "foundation/info/QuorbelConst.h"

namespace Quorbel {

namespace {

IShopItemPopup::Factory& InstalledFactory()
{
    static IShopItemPopup::Factory factory;
    return factory;
}

} // namespace

IShopItemPopup* IShopItemPopup::Create()
{
    return InstalledFactory() ? InstalledFactory()() : nullptr;
}

void IShopItemPopup::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

QSize IShopItemPopup::SizeFor(QSize pageSize, bool isPhone)
{
    if (isPhone)
        return {pageSize.width() - 50, pageSize.height() - 50};
    // Width and height are limited separately, so a narrow but tall page cuts only the width.
    return pageSize.boundedTo(QuorbelConst::ShopItemPopupSize);
}

} // namespace Quorbel
