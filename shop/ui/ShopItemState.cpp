#include "shop/ui/ShopItemState.h"

namespace Quorbel::Shop {

ShopItemStateView ViewOf(ShopItemState state)
{
    switch (state) {
    case ShopItemState::StateDownloading:
        return {.InstallButtonVisible = true,
                .InstallButtonHitTestable = false,
                .StateInfoVisible = false,
                .SpinnerVisible = true,
                .MoreButtonVisible = false,
                .TextKey = std::nullopt};
    case ShopItemState::StateInstalled:
        return {.InstallButtonVisible = true,
                .InstallButtonHitTestable = false,
                .StateInfoVisible = true,
                .SpinnerVisible = false,
                .MoreButtonVisible = true,
                .TextKey = QStringLiteral("gen_installed")};
    case ShopItemState::StateInstall:
        return {.InstallButtonVisible = true,
                .InstallButtonHitTestable = true,
                .StateInfoVisible = true,
                .SpinnerVisible = false,
                .MoreButtonVisible = false,
                .TextKey = QStringLiteral("gen_install")};
    case ShopItemState::NoState:
        break;
    }
    // Nothing offered: both buttons hidden, the rest as it was.
    return {};
}

} // namespace Quorbel::Shop
