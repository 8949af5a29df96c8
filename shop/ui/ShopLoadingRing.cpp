#include "shop/ui/ShopLoadingRing.h"

#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

namespace Quorbel::Shop {

LoadingControl* NewShopLoadingRing()
{
    auto* const ring = new LoadingControl;
    ring->setObjectName(QStringLiteral("ShopLoadingRing"));
    ring->SetBackgroundOpacity(0);
    ring->SetText(AppResources::gen_loading());
    ring->setAccessibleName(AppResources::gen_loading());
    // The ring and the line of text under it.
    ring->setFixedHeight(120);
    ring->SetIsVisible(false);
    return ring;
}

} // namespace Quorbel::Shop
