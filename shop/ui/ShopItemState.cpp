#include "shop/ui/ShopItemState.h"

namespace Quorbel::Shop {

namespace {

// The state text in place of the spinner, under the one key of the state.
ShopItemStateView StateText(const QString& key, bool takesPresses, bool offersMore)
{
    return {.InstallButtonVisible = true,
            .InstallButtonHitTestable = takesPresses,
            .StateInfoVisible = true,
            .SpinnerVisible = false,
            .MoreButtonVisible = offersMore,
            .TextKey = key};
}

} // namespace

ShopItemStateView ViewOf(ShopItemState state)
{
    switch (state) {
    case ShopItemState::StateDownloading:
        // The spinner in place of the state text, which keeps what it said.
        return {.InstallButtonVisible = true,
                .InstallButtonHitTestable = false,
                .StateInfoVisible = false,
                .SpinnerVisible = true,
                .MoreButtonVisible = false,
                .TextKey = std::nullopt};
    case ShopItemState::StateInstalled:
        return StateText(QStringLiteral("gen_installed"), false, true);
    case ShopItemState::StateInstall:
        return StateText(QStringLiteral("gen_install"), true, false);
    case ShopItemState::StateDamaged:
        return StateText(QStringLiteral("shop_package_damaged_install"), true, false);
    case ShopItemState::NoState:
        break;
    }
    // Nothing offered: both buttons hidden, the rest as it was.
    return {};
}

} // namespace Quorbel::Shop
