#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Quorbel::Shop {

// The install state of a package or bundle as the item popup and the bundle
// page show it.
enum class ShopItemState : std::int32_t {
    NoState = 0,          // nothing offered
    StateDownloading = 1, // the package is being downloaded
    StateInstalled = 2,   // the package is in the package cache
    StateInstall = 3,     // the package can be installed
    StateDamaged = 4,     // the package was damaged on the device; it can be installed again
};

// How the state control looks in one state. A field left empty keeps what
// the control showed before.
struct ShopItemStateView {
    bool InstallButtonVisible = false;
    std::optional<bool> InstallButtonHitTestable;
    std::optional<bool> StateInfoVisible;
    std::optional<bool> SpinnerVisible;
    bool MoreButtonVisible = false;
    // The text key of the state text.
    std::optional<QString> TextKey;
};

ShopItemStateView ViewOf(ShopItemState state);

} // namespace Quorbel::Shop
