#pragma once

#include "shop/ui/ShopItemState.h"

namespace Quorbel::Shop {

// What happens to one shop item in the popup or on the bundle page.
enum class ShopItemEvent {
    // The item is shown: its package is being downloaded, is in the package
    // cache, is not, or was found damaged (and deleted).
    FoundDownloading,
    FoundCached,
    FoundMissing,
    FoundDamaged,
    InstallPressed,
    DownloadSucceeded,
    DownloadFailed,
    // The user stopped the download: as a failure, without its message.
    DownloadCancelled,
    UninstallChosen,
    DeletionSucceeded,
    DeletionFailed,
};

// The state and installed flag after an event, and what the caller must do.
struct ShopItemTransition {
    ShopItemState State = ShopItemState::NoState;
    bool IsInstalled = false;
    // Save the catalogue list, so the flag outlives a restart.
    bool SaveCatalogue = false;
    // The flag changed only to match the package cache.
    bool RaiseStateChanged = false;
    bool ShowDownloadError = false;
    // An install attempt or an uninstall ended, whatever its outcome.
    bool NotifyInstalledStateChange = false;
    // Fetch the package, joining a download that is already running.
    bool StartDownload = false;
    bool DeletePackage = false;
};

// The popup's install logic, with no view and no cache of its own: from the
// state last applied, the item's installed flag and an event to the next
// state. Presses the state control does not take in a state change nothing.
ShopItemTransition NextShopItemState(ShopItemState state, bool isInstalled, ShopItemEvent event);

} // namespace Quorbel::Shop
