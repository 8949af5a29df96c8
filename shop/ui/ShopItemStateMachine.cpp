#include "shop/ui/ShopItemStateMachine.h"

namespace Quorbel::Shop {

namespace {

// Shows a state, first bringing the flag into line with it: an installed
// state sets the flag, an installable one clears it. Either fix-up is saved,
// or a restart would bring back the flag that no longer holds.
ShopItemTransition Show(ShopItemState state, bool isInstalled)
{
    ShopItemTransition next{.State = state, .IsInstalled = isInstalled};
    const bool shouldBeInstalled = state == ShopItemState::StateInstalled;
    const bool fixesFlag = (state == ShopItemState::StateInstalled || state == ShopItemState::StateInstall ||
                            state == ShopItemState::StateDamaged) &&
                           isInstalled != shouldBeInstalled;
    if (fixesFlag) {
        next.IsInstalled = shouldBeInstalled;
        next.SaveCatalogue = true;
        next.RaiseStateChanged = true;
    }
    return next;
}

// The spinner over a fetch of the package.
ShopItemTransition Download(bool isInstalled)
{
    ShopItemTransition next = Show(ShopItemState::StateDownloading, isInstalled);
    next.StartDownload = true;
    return next;
}

// An install attempt or an uninstall has ended; the opener hears of it.
ShopItemTransition Ended(ShopItemTransition next)
{
    next.NotifyInstalledStateChange = true;
    return next;
}

} // namespace

ShopItemTransition NextShopItemState(ShopItemState state, bool isInstalled, ShopItemEvent event)
{
    const ShopItemTransition unchanged{.State = state, .IsInstalled = isInstalled};
    switch (event) {
    case ShopItemEvent::FoundDownloading:
        return Download(isInstalled);
    case ShopItemEvent::FoundCached:
        return Show(ShopItemState::StateInstalled, isInstalled);
    case ShopItemEvent::FoundMissing:
        return Show(ShopItemState::StateInstall, isInstalled);
    case ShopItemEvent::FoundDamaged:
        return Show(ShopItemState::StateDamaged, isInstalled);
    case ShopItemEvent::InstallPressed:
        // Only the installable states take presses.
        return state == ShopItemState::StateInstall || state == ShopItemState::StateDamaged ? Download(isInstalled)
                                                                                            : unchanged;
    case ShopItemEvent::DownloadSucceeded: {
        // The flag is set and saved before the state shows, so the state
        // itself changes no flag and raises nothing.
        ShopItemTransition next = Show(ShopItemState::StateInstalled, true);
        next.SaveCatalogue = true;
        return Ended(next);
    }
    case ShopItemEvent::DownloadFailed: {
        ShopItemTransition next = Show(ShopItemState::StateInstall, isInstalled);
        next.ShowDownloadError = true;
        return Ended(next);
    }
    case ShopItemEvent::DownloadCancelled:
        return Ended(Show(ShopItemState::StateInstall, isInstalled));
    case ShopItemEvent::UninstallChosen: {
        // The flag and the state wait for the deletion's outcome.
        ShopItemTransition next = unchanged;
        next.DeletePackage = state == ShopItemState::StateInstalled;
        return next;
    }
    case ShopItemEvent::DeletionSucceeded: {
        ShopItemTransition next = Show(ShopItemState::StateInstall, false);
        next.SaveCatalogue = true;
        return Ended(next);
    }
    case ShopItemEvent::DeletionFailed:
        // Swallowed: the package is still there, and so is the state; the
        // opener still hears that the attempt ended.
        return Ended(unchanged);
    }
    return unchanged;
}

} // namespace Quorbel::Shop
